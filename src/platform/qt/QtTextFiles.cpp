#include "platform/qt/QtTextFiles.h"

#include "platform/FileDialog.h"
#include "platform/FileFailures.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringConverter>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

Outcome notRegular(const std::string& path, const std::string& kind) {
    return Outcome::failure(fileTitleOf(path) + " is not a regular file: it is " + kind);
}

Outcome tooLarge(const std::string& path) {
    return Outcome::failure(fileTitleOf(path) + " is larger than " + std::to_string(kMaxTextFileBytes >> 20) +
                            " MiB, too large to be a configuration file");
}

Outcome openFailure(const std::string& path, const std::string& systemReason) {
    if (auto target = symbolicLinkTarget(path); target && !QFileInfo::exists(QString::fromStdString(path)))
        return Outcome::failure(fileTitleOf(path) + " is a link to \"" + *target +
                                "\", which does not exist");
    return Outcome::failure(systemReason);
}

#ifndef Q_OS_WIN
// Reads through a descriptor opened without waiting, so that a named pipe or a
// device put in the file's place after the first look is seen for what it is
// before a byte is read, and never blocks.
Outcome readRegularFile(const std::string& path, QByteArray& bytes) {
    // A device is not even opened: opening one can act (a tape rewinds, a
    // serial line or a watchdog wakes up).
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return notRegular(path, kindOfSpecialFile(before.st_mode));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return openFailure(path, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Outcome::failure(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return notRegular(path, kindOfSpecialFile(st.st_mode));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > kMaxTextFileBytes) return tooLarge(path);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // The file may grow while it is read: never more than the limit.
    bytes.resize(static_cast<qsizetype>(size));
    std::uint64_t done = 0;
    for (;;) {
        if (done == static_cast<std::uint64_t>(bytes.size())) {
            if (done > kMaxTextFileBytes) return tooLarge(path);
            const std::uint64_t room = std::max<std::uint64_t>(done * 2, done + 4096);
            bytes.resize(static_cast<qsizetype>(std::min(room, kMaxTextFileBytes + 1)));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size()) - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Outcome::failure(std::strerror(errno));
        }
        if (got == 0) break;
        done += static_cast<std::uint64_t>(got);
    }
    bytes.resize(static_cast<qsizetype>(done));
    return Outcome::success();
}
#else
Outcome readRegularFile(const std::string& path, QByteArray& bytes) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) return notRegular(path, info.isDir() ? "a folder" : "a device");
    if (info.exists() && static_cast<std::uint64_t>(info.size()) > kMaxTextFileBytes) return tooLarge(path);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return openFailure(path, file.errorString().toStdString());
    bytes = file.read(static_cast<qint64>(kMaxTextFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) return Outcome::failure(file.errorString().toStdString());
    if (static_cast<std::uint64_t>(bytes.size()) > kMaxTextFileBytes) return tooLarge(path);
    return Outcome::success();
}
#endif

} // namespace

std::string toSystemEncoding(std::string_view utf8) {
    if (systemIsUtf8() && view(utf8).isValidUtf8()) return std::string(utf8);
    QStringDecoder fromUtf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QStringEncoder toSystem(QStringConverter::System);
    const QByteArray bytes = toSystem(QString(fromUtf8(view(utf8))));
    return bytes.toStdString();
}

std::string fromSystemEncoding(std::string_view bytes) {
    if (systemIsUtf8()) return std::string(bytes);
    QStringDecoder fromSystem(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
    return QString(fromSystem(view(bytes))).toStdString();
}

Outcome QtTextFiles::replace(const std::string& path, std::string_view text) {
    const std::string bytes = toSystemEncoding(text);
#ifndef Q_OS_WIN
    // A file that no one may write is refused by its mode, for root too (who
    // could write it): the user made it read-only. The replacement keeps the
    // old file's mode (and, where that may be done, its owner).
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed && (old.st_mode & 0222) == 0)
        return Outcome::failure(fileTitleOf(path) +
                                " is read-only; make it writable (chmod u+w) or delete it");
#endif
    // Never falls back to writing the target in place, so a failure cannot
    // leave a half-written file.
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every short write is seen here: a buffered QSaveFile
    // can commit a file cut short when the disk fills up part-way. The write
    // after a short one fails with the system's reason.
    // A failure is told in the user's terms where they can be found out.
    const auto failed = [&] {
        return Outcome::failure(writeFailureReason(path, file.errorString().toStdString()));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed();
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) {
            const auto outcome = failed();
            file.cancelWriting();
            return outcome;
        }
        done += static_cast<std::size_t>(written);
    }
#ifndef Q_OS_WIN
    if (existed) {
        if (::fchmod(file.handle(), old.st_mode & 07777) != 0) {
            const auto outcome = Outcome::failure(std::strerror(errno));
            file.cancelWriting();
            return outcome;
        }
        if (::geteuid() == 0) (void)::fchown(file.handle(), old.st_uid, old.st_gid);
    }
#endif
    if (!file.commit()) return failed();
    return Outcome::success();
}

Outcome QtTextFiles::read(const std::string& path, std::string& text) {
    QByteArray bytes;
    if (auto outcome = readRegularFile(path, bytes); !outcome) return outcome;
    text = fromSystemEncoding({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    return Outcome::success();
}

std::optional<std::string> QtTextFiles::linkTarget(const std::string& path) {
    return symbolicLinkTarget(path);
}

} // namespace fw::platform
