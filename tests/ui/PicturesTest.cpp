// The window's pictures, held as pixels made at build time: each is exactly
// its PNG file as Qt decodes and shows it, and showing the window decodes no
// PNG at all.
#include "WindowFixture.h"
#include "ui/widgets/PicturePixels.h"
#include "ui/widgets/Pictures.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QTest>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace fw;

namespace {

// Every PNG that Qt decodes starts with libpng's png_create_read_struct. The
// test program defines the function itself (and exports it), so that Qt's
// call comes here first; it counts and hands on to libpng's own.
std::atomic<int> pngReads{0};

} // namespace

extern "C" void* png_create_read_struct(const char* version, void* error, void* onError, void* onWarning) {
    ++pngReads;
    using Create = void* (*)(const char*, void*, void*, void*);
    static const auto libpng = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "png_create_read_struct"));
    return libpng ? libpng(version, error, onError, onWarning) : nullptr;
}

namespace {

// The PNG file of a picture, decoded as the program did before it kept pixels.
QImage decodedPng(const char* name) {
    QImageReader reader(QStringLiteral(FENWARDE_RESOURCES "/%1.png").arg(QLatin1String(name)), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) qWarning("%s.png: %s", name, qPrintable(reader.errorString()));
    return image;
}

// Where two images differ in size, form or pixels; empty when they do not.
// The decoded files also carry the gamma of the PNG as a colour space, which
// QImage's == compares; Qt draws without looking at it, and the held pictures
// have none.
QString difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 against %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    if (a.format() != b.format()) return QStringLiteral("format %1 against %2").arg(a.format()).arg(b.format());
    const auto rowBytes = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth()) / 8;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
        return QStringLiteral("row %1").arg(y);
    }
    return {};
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void eachPictureIsItsPngFile_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("banner (RGBA)") << QByteArray("banner") << QSize(196, 36);
        QTest::newRow("small (colour map, transparent colour)") << QByteArray("small") << QSize(38, 33);
        QTest::newRow("fenwarde32 (RGBA)") << QByteArray("fenwarde32") << QSize(32, 32);
    }

    void eachPictureIsItsPngFile() {
        QFETCH(QByteArray, name);
        QFETCH(QSize, size);
        const QImage png = decodedPng(name.constData());
        QCOMPARE(png.size(), size);
        const QImage held = ui::pictureImage(name.toStdString());
        // The same size, form and pixels as the decoded file converted to the
        // program's form: a stale or wrong conversion fails here.
        QCOMPARE(held.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(difference(held, png.convertToFormat(QImage::Format_ARGB32_Premultiplied)), QString());
        // And shown the same as the decoded file was.
        const QPixmap shown = ui::picture(name.toStdString());
        QCOMPARE(difference(shown.toImage(), QPixmap::fromImage(png).toImage()), QString());
        // The image lies over the program's own pixels, not a copy.
        const auto& all = ui::picturePixels();
        const auto entry = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.name == name.data(); });
        QVERIFY(entry != all.end());
        QCOMPARE(held.constBits(), reinterpret_cast<const uchar*>(entry->pixels));
    }

    void everyHeldPictureHasItsPngFile() {
        for (const ui::PicturePixels& p : ui::picturePixels()) {
            const QByteArray name(p.name.data(), static_cast<qsizetype>(p.name.size()));
            const QImage png = decodedPng(name.constData());
            QCOMPARE(difference(ui::pictureImage(p.name), png.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
                     QString());
        }
    }

    void anUnknownNameIsNoPicture() {
        QVERIFY(ui::pictureImage("banner.png").isNull());
        QVERIFY(ui::picture("").isNull());
        QVERIFY(ui::picture(":/fenwarde/banner.png").isNull());
    }

    void theWindowShowsItsPicturesWithoutDecodingPng() {
        // The counter sees Qt's PNG reader at work.
        pngReads = 0;
        QVERIFY(!decodedPng("small").isNull());
        QCOMPARE(pngReads.load(), 1);

        pngReads = 0;
        test::WindowFixture f; // every page built and shown
        QVERIFY(!f.window.grab().isNull());
        QCOMPARE(pngReads.load(), 0);

        // The window's icon, the cursor over "Go !" and the banners are the pictures.
        const QImage icon = QPixmap::fromImage(decodedPng("fenwarde32")).toImage();
        QCOMPARE(difference(f.window.windowIcon().pixmap(32, 32).toImage(), icon), QString());
        const QCursor cursor = f.widget("cmdGo")->cursor();
        QCOMPARE(difference(cursor.pixmap().toImage(), icon), QString());
        QCOMPARE(cursor.hotSpot(), QPoint(16, 16));
        const QImage banner = QPixmap::fromImage(decodedPng("banner")).toImage();
        for (const char* name : {"Banner0", "Banner7"})
            QCOMPARE(difference(f.widget<QLabel>(name)->pixmap().toImage(), banner), QString());
        const QImage small = QPixmap::fromImage(decodedPng("small")).toImage();
        for (const char* name : {"SmallPicture1", "SmallPicture2"})
            QCOMPARE(difference(f.widget<QLabel>(name)->pixmap().toImage(), small), QString());
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
