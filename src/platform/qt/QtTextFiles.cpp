#include "platform/qt/QtTextFiles.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringConverter>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace fw::platform {

namespace {

bool systemIsUtf8() {
#ifdef Q_OS_WIN
    return GetACP() == CP_UTF8;
#else
    return true; // Qt takes the locale's 8-bit encoding to be UTF-8 on these systems
#endif
}

QByteArrayView view(std::string_view bytes) { return {bytes.data(), static_cast<qsizetype>(bytes.size())}; }

// The characters of 0x80..0x9F in Windows-1252; the five bytes it leaves
// undefined keep their own code points, as Windows reads them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string windows1252ToUtf8(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte)));
    }
    return text.toStdString();
}

Outcome failure(const QFileDevice& file) { return Outcome::failure(file.errorString().toStdString()); }

} // namespace

std::string toSystemEncoding(std::string_view utf8) {
    if (systemIsUtf8() && view(utf8).isValidUtf8()) return std::string(utf8);
    QStringDecoder fromUtf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QStringEncoder toSystem(QStringConverter::System);
    const QByteArray bytes = toSystem(QString(fromUtf8(view(utf8))));
    return bytes.toStdString();
}

std::string fromSystemEncoding(std::string_view bytes) {
    if (systemIsUtf8()) return view(bytes).isValidUtf8() ? std::string(bytes) : windows1252ToUtf8(bytes);
    QStringDecoder fromSystem(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
    return QString(fromSystem(view(bytes))).toStdString();
}

Outcome QtTextFiles::replace(const std::string& path, std::string_view text) {
    const std::string bytes = toSystemEncoding(text);
    // Never falls back to writing the target in place, so a failure cannot
    // leave a half-written file.
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every short write is seen here: a buffered QSaveFile
    // can commit a file cut short when the disk fills up part-way. The write
    // after a short one fails with the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failure(file);
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) {
            const auto outcome = failure(file);
            file.cancelWriting();
            return outcome;
        }
        done += static_cast<std::size_t>(written);
    }
    if (!file.commit()) return failure(file);
    return Outcome::success();
}

Outcome QtTextFiles::read(const std::string& path, std::string& text) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return failure(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return failure(file);
    text = fromSystemEncoding({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    return Outcome::success();
}

} // namespace fw::platform
