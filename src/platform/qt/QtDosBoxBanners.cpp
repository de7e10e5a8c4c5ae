/*
 * Gets a program's version text by running it with --version and keeps the answer in the settings
 * under a hash of the program's path. A kept answer is used only while path, size and change time
 * still match; otherwise the program is run again, and the caller waits for it.
 */
#include "platform/qt/QtDosBoxBanners.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>

#include <memory>

namespace fw::platform {

namespace {

// Applies to the start and to the finish separately; after a kill, up to one more second is spent
// waiting for the end.
constexpr int kAnswerTime = 3000; // milliseconds

// The program file as it is now: a new build gets asked again.
QString stamp(const QFileInfo& file) {
    return QString::number(file.size()) + QLatin1Char(' ') +
           QString::number(file.lastModified().toMSecsSinceEpoch());
}

std::string ask(const QString& program) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input meets the end of it at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("--version")});
    if (!process.waitForStarted(kAnswerTime)) return {};
    if (!process.waitForFinished(kAnswerTime)) {
        process.kill();
        process.waitForFinished(1000);
    }
    // Whatever was printed before a kill still counts. The cut at 4096 bytes bounds what goes into
    // the settings.
    return process.readAll().left(4096).toStdString();
}

} // namespace

std::string QtDosBoxBanners::banner(const std::string& program) {
    const QFileInfo file(QString::fromStdString(program));
    // The canonical path resolves symbolic links, so all links to one program share an entry. It
    // is empty for a file that does not exist, hence the absolute path.
    const QString path =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    std::unique_ptr<QSettings> settings =
        file_.empty() ? std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Fenwarde"),
                                                    QStringLiteral("Fenwarde"))
                      : std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
    // A key of its own per program path (a path's "/" would make groups).
    const QString key =
        QStringLiteral("dosboxBanners/") +
        QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QStringList kept = settings->value(key).toStringList();
    // The size is tested first, since an absent or malformed entry has fewer elements to index.
    if (kept.size() == 3 && kept[0] == path && kept[1] == stamp(file)) return kept[2].toStdString();
    const std::string answer = ask(path);
    // With remembering off, a kept answer is still used above; only the writing is skipped.
    if (!remember_) return answer;
    settings->setValue(key, QStringList{path, stamp(file), QString::fromStdString(answer)});
    settings->sync();
    return answer;
}

} // namespace fw::platform
