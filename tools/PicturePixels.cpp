// Build-time tool: turns the window's PNG pictures into C++ arrays of ready
// pixels, so that the program shows them without a PNG decoder.
//
//     picture_pixels OUTPUT.cpp PICTURE.png...
//
// Each picture is decoded by Qt's PNG reader and converted to
// QImage::Format_ARGB32_Premultiplied, the form QPixmap::fromImage gives a
// picture with transparent pixels; an opaque one it shows as Format_RGB32,
// whose pixels are the same words. A picture is named by its file name
// without ".png". The pixels are written as 32-bit words 0xAARRGGBB, so the
// compiler lays them out in the target's byte order.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>

#include <cstdio>

namespace {

QByteArray pictureArray(const QString& name, const QImage& image) {
    QByteArray text = "alignas(16) constexpr std::uint32_t k_" + name.toLatin1() + "[] = {";
    char word[16];
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (x % 8 == 0) text += "\n   ";
            std::snprintf(word, sizeof word, " 0x%08xu,", static_cast<unsigned>(line[x]));
            text += word;
        }
    }
    text += "\n};\n\n";
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.png...\n", argv[0]);
        return 2;
    }
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    QByteArray arrays, table;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QString name = QFileInfo(path).completeBaseName();
        if (!identifier.match(name).hasMatch()) {
            std::fprintf(stderr, "%s: the name \"%s\" must be letters, digits and _ only\n", argv[0],
                         qPrintable(name));
            return 1;
        }
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage decoded = reader.read();
        if (decoded.isNull()) {
            std::fprintf(stderr, "%s: cannot read %s as PNG: %s\n", argv[0], qPrintable(path),
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        arrays += pictureArray(name, image);
        table += QStringLiteral("    {\"%1\", %2, %3, k_%1},\n")
                     .arg(name)
                     .arg(image.width())
                     .arg(image.height())
                     .toLatin1();
    }

    const QByteArray source =
        "// Made at build time by tools/PicturePixels.cpp from the PNG files in resources/.\n"
        "#include \"ui/widgets/PicturePixels.h\"\n\n"
        "namespace fw::ui {\n\nnamespace {\n\n" +
        arrays + "constexpr PicturePixels kPictures[] = {\n" + table +
        "};\n\n} // namespace\n\n"
        "std::span<const PicturePixels> picturePixels() { return kPictures; }\n\n"
        "} // namespace fw::ui\n";

    const QString output = QString::fromLocal8Bit(argv[1]);
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(source) != source.size() ||
        !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], qPrintable(output),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
