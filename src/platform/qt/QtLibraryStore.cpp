/*
 * Keeps the library's folders, its per-file records and the last set-up path in QSettings. Each
 * operation on the file opens a QSettings object of its own; only the records are cached, in
 * `records_`, which the first read fills and writeRecords replaces. Every write ends in checked(),
 * which flushes it and leaves the result in `saveError_`. A call that finds nothing to change
 * returns before that, so the previous save's message stays.
 */
#include "platform/qt/QtLibraryStore.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fw::platform {

namespace {

const QString kFolders = QStringLiteral("library/folders");
const QString kLastSetUp = QStringLiteral("library/lastSetUp");
// A top-level group of its own: writeRecords removes it whole, which leaves the keys under
// "library/" untouched.
const QString kRecords = QStringLiteral("libraryRecords");
const QString kPath = QStringLiteral("path");
const QString kLastStarted = QStringLiteral("lastStarted");
const QString kFavourite = QStringLiteral("favourite");

QString q(const std::string& text) { return QString::fromStdString(text); }

// An INI file gives a bool back as text, so the words are compared as well. Spaces and case do not
// matter; anything else, a missing value included, is false.
bool flag(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString word = value.toString().trimmed().toLower();
    return word == QLatin1String("true") || word == QLatin1String("1");
}

} // namespace

QtLibraryStore::QtLibraryStore() = default;
QtLibraryStore::QtLibraryStore(std::string file) : file_(std::move(file)) {}
QtLibraryStore::~QtLibraryStore() = default;

std::unique_ptr<QSettings> QtLibraryStore::open() const {
    if (file_.empty())
        return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Fenwarde"),
                                           QStringLiteral("Fenwarde"));
    return std::make_unique<QSettings>(q(file_), QSettings::IniFormat);
}

void QtLibraryStore::checked(QSettings& settings) {
    // setValue alone may only change memory. The sync has to come before status() is asked, or a
    // failed write would go unnoticed.
    settings.sync();
    saveError_.clear();
    const std::string where = settings.fileName().toStdString();
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        saveError_ = "Could not save the library's settings to \"" + where +
                     "\": the file or its folder cannot be written. Check that you may write there.";
        break;
    case QSettings::FormatError:
        saveError_ = "Could not save the library's settings to \"" + where +
                     "\": the file is not a settings file. Move it away and try again.";
        break;
    }
}

std::optional<std::vector<std::string>> QtLibraryStore::folders() {
    const auto settings = open();
    // Folders that were never stored give nullopt, while a stored empty list gives an empty
    // vector, so a caller can tell the two apart.
    if (!settings->contains(kFolders)) return std::nullopt;
    std::vector<std::string> folders;
    const QVariant value = settings->value(kFolders);
    // One folder comes back as a text, several as a list; an empty list as
    // nothing at all, or as an empty text.
    for (const QString& folder : value.toStringList())
        if (!folder.isEmpty()) folders.push_back(folder.toStdString());
    return folders;
}

void QtLibraryStore::setFolders(const std::vector<std::string>& folders) {
    const auto settings = open();
    QStringList list;
    for (const std::string& folder : folders)
        list << q(folder);
    settings->setValue(kFolders, list);
    checked(*settings);
}

std::map<std::string, FileRecord> QtLibraryStore::records() {
    // Later calls get a copy of the cache, so changes made to the file from elsewhere are not seen
    // by this object.
    if (records_) return *records_;
    const auto settings = open();
    std::map<std::string, FileRecord> records;
    const int count = settings->beginReadArray(kRecords);
    for (int i = 0; i < count; ++i) {
        settings->setArrayIndex(i);
        const std::string path = settings->value(kPath).toString().toStdString();
        if (path.empty()) continue;
        FileRecord record;
        bool ok = false;
        const qlonglong started = settings->value(kLastStarted).toLongLong(&ok);
        // A missing, unreadable, zero or negative time leaves `lastStarted` unset.
        if (ok && started > 0) record.lastStarted = started;
        record.favourite = flag(settings->value(kFavourite));
        // Records that say nothing are dropped. If a path occurs twice, the later non-empty record
        // wins.
        if (!record.empty()) records[path] = record;
    }
    settings->endArray();
    records_ = records;
    return records;
}

void QtLibraryStore::writeRecords(const std::map<std::string, FileRecord>& records) {
    // The cache changes before the file does, so the new records hold for this object even when
    // saving fails.
    records_ = records;
    const auto settings = open();
    // Without this, going from three records to two would leave the third one's keys behind, and a
    // favourite switched off would keep its old "true", because only set values are written below.
    settings->remove(kRecords);
    settings->beginWriteArray(kRecords, static_cast<int>(records.size()));
    int i = 0;
    for (const auto& [path, record] : records) {
        settings->setArrayIndex(i++);
        settings->setValue(kPath, q(path));
        if (record.lastStarted) settings->setValue(kLastStarted, static_cast<qlonglong>(*record.lastStarted));
        if (record.favourite) settings->setValue(kFavourite, true);
    }
    settings->endArray();
    checked(*settings);
}

// An empty record means deletion. Removing an unknown path or storing an equal record returns
// early, which spares rewriting the whole array.
void QtLibraryStore::setRecord(const std::string& path, const FileRecord& record) {
    auto records = this->records();
    if (record.empty()) {
        if (records.erase(path) == 0) return;
    } else {
        if (const auto it = records.find(path); it != records.end() && it->second == record) return;
        records[path] = record;
    }
    writeRecords(records);
}

void QtLibraryStore::moveRecord(const std::string& from, const std::string& to) {
    auto records = this->records();
    const auto it = records.find(from);
    if (it == records.end()) return;
    // Copied first because erase invalidates `it`. Erasing before inserting also keeps the record
    // when `from` and `to` are equal. A record already under `to` is overwritten.
    const FileRecord record = it->second;
    records.erase(it);
    records[to] = record;
    writeRecords(records);
}

std::string QtLibraryStore::lastSetUp() { return open()->value(kLastSetUp).toString().toStdString(); }

void QtLibraryStore::setLastSetUp(const std::string& path) {
    const auto settings = open();
    // An unset value reads as empty text, so storing an empty path when none is set writes
    // nothing.
    if (settings->value(kLastSetUp).toString() == q(path)) return;
    settings->setValue(kLastSetUp, q(path));
    checked(*settings);
}

} // namespace fw::platform
