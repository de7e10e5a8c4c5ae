#pragma once

#include "platform/FolderWatcher.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QFileSystemWatcher;

namespace fw::platform {

// The folder watcher on QFileSystemWatcher (inotify on Linux). Changes are
// gathered for a short while (`settleMs`, 150 ms by default) and then told
// once per folder, on the thread that owns the watcher, so the list follows
// the disk well within a second even while a program writes many files.
class QtFolderWatcher final : public QObject, public FolderWatcher {
    Q_OBJECT
public:
    explicit QtFolderWatcher(QObject* parent = nullptr, int settleMs = 150);
    ~QtFolderWatcher() override;

    // Adds and removes only what differs from the paths watched so far.
    void watch(const std::vector<std::string>& folders, const std::vector<std::string>& files) override;
    void setChanged(Changed changed) override { changed_ = std::move(changed); }

    int watchedCount() const;

private:
    void folderChanged(const QString& folder);
    void fileChanged(const QString& file);
    void tell();

    QFileSystemWatcher* watcher_;
    QTimer settle_;
    QSet<QString> pending_;
    QSet<QString> folders_;
    QSet<QString> files_;
    Changed changed_;
};

} // namespace fw::platform
