#include "platform/qt/QtFolderWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace fw::platform {

QtFolderWatcher::QtFolderWatcher(QObject* parent, int settleMs)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &QtFolderWatcher::tell);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &QtFolderWatcher::folderChanged);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &QtFolderWatcher::fileChanged);
}

QtFolderWatcher::~QtFolderWatcher() = default;

namespace {

QSet<QString> toSet(const std::vector<std::string>& paths) {
    QSet<QString> set;
    set.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& path : paths)
        set.insert(QString::fromStdString(path));
    return set;
}

// Brings what `watcher` watches of one kind in line with `wanted`.
void follow(QFileSystemWatcher& watcher, QSet<QString>& watched, const QSet<QString>& wanted) {
    QStringList gone, come;
    for (const QString& path : watched)
        if (!wanted.contains(path)) gone << path;
    for (const QString& path : wanted)
        if (!watched.contains(path)) come << path;
    if (!gone.isEmpty()) watcher.removePaths(gone);
    if (!come.isEmpty()) watcher.addPaths(come);
    watched = wanted;
}

} // namespace

void QtFolderWatcher::watch(const std::vector<std::string>& folders, const std::vector<std::string>& files) {
    follow(*watcher_, folders_, toSet(folders));
    follow(*watcher_, files_, toSet(files));
}

int QtFolderWatcher::watchedCount() const {
    return static_cast<int>(watcher_->directories().size() + watcher_->files().size());
}

void QtFolderWatcher::folderChanged(const QString& folder) {
    pending_.insert(folder);
    if (!settle_.isActive()) settle_.start();
}

void QtFolderWatcher::fileChanged(const QString& file) {
    // A file replaced by a rename (a safe save) is no longer watched under its
    // name: the next watch() adds the new one.
    folderChanged(QFileInfo(file).absolutePath());
    files_.remove(file);
    if (QFileInfo::exists(file)) {
        watcher_->addPath(file);
        files_.insert(file);
    }
}

void QtFolderWatcher::tell() {
    const QSet<QString> folders = std::exchange(pending_, {});
    if (!changed_) return;
    QStringList sorted(folders.begin(), folders.end());
    // Outer folders first: a subfolder that went with its parent is then gone already.
    std::sort(sorted.begin(), sorted.end());
    for (const QString& folder : sorted)
        changed_(folder.toStdString());
}

} // namespace fw::platform
