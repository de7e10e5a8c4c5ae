/*
 * Watches the paths behind the path boxes and asks for a new check when something changes there.
 * Each answered check leads to follow, which stores the box's paths, and update then brings the
 * file system watcher in line with what all boxes want. A change on the disk marks the boxes
 * concerned, and a single-shot timer later rechecks them together. While the window is hidden or
 * minimized nothing is watched, but the stored paths stay for its return.
 */
#include "ui/main/PathWatcher.h"

#include "app/LocationBoxes.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QWidget>

namespace fw::ui {

namespace {

// The path itself where it exists, and the nearest folder above it that
// exists: a file or folder made, removed or renamed there shows in it.
QStringList watchesFor(const std::string& checked) {
    if (checked.empty()) return {};
    const QString path = QDir::cleanPath(QFileInfo(QString::fromStdString(checked)).absoluteFilePath());
    QStringList paths;
    if (QFileInfo::exists(path)) paths << path;
    QString up = QFileInfo(path).path();
    // If only /a exists, /a/b/c climbs from /a/b to /a, and /a alone is watched. A root is its own
    // parent, which ends the climb where not even the root exists.
    while (!QFileInfo(up).isDir()) {
        const QString above = QFileInfo(up).path();
        if (above == up) return paths;
        up = above;
    }
    if (up != path) paths << up;
    return paths;
}

} // namespace

PathWatcher::PathWatcher(QWidget& window, app::LocationChecks& checks)
    : QObject(&window), window_(window), checks_(checks) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuiet);
    connect(&quiet_, &QTimer::timeout, this, &PathWatcher::checkTouched);
    subscription_ = checks_.subscribeAnswered([this](std::size_t box) { follow(box); });
    window.installEventFilter(this);
}

PathWatcher::~PathWatcher() { checks_.unsubscribeAnswered(subscription_); }

QStringList PathWatcher::watched() const {
    return watcher_ ? watcher_->directories() + watcher_->files() : QStringList();
}

bool PathWatcher::watching() const { return window_.isVisible() && !window_.isMinimized(); }

void PathWatcher::follow(std::size_t box) {
    // The check just reached this path: looking at it here does not hang.
    paths_.at(box) = watchesFor(checks_.checkedPath(box));
    update();
}

void PathWatcher::update() {
    std::set<QString> wanted;
    if (watching())
        for (const QStringList& paths : paths_)
            wanted.insert(paths.begin(), paths.end());
    QStringList gone;
    // Erasing what is already watched leaves only the new paths in the set: with A and B watched
    // and B and C wanted, A is removed and C added.
    for (const QString& path : watched())
        if (!wanted.erase(path)) gone << path;
    if (!gone.isEmpty()) watcher_->removePaths(gone);
    if (wanted.empty()) return;
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &PathWatcher::changedOnDisk);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, &PathWatcher::changedOnDisk);
    }
    watcher_->addPaths(QStringList(wanted.begin(), wanted.end()));
}

void PathWatcher::changedOnDisk(const QString& path) {
    for (std::size_t box = 0; box < paths_.size(); ++box)
        if (paths_[box].contains(path)) touched_.insert(box);
    // A running timer is not restarted, so a steady stream of changes cannot put the check off.
    if (!touched_.empty() && !quiet_.isActive()) quiet_.start();
}

void PathWatcher::checkTouched() {
    // Taken out before the loop, so that a change noted during a recheck starts a batch of its
    // own.
    const std::set<std::size_t> boxes = std::move(touched_);
    touched_.clear();
    for (const std::size_t box : boxes)
        checks_.recheck(box);
}

bool PathWatcher::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange: {
        // Read before update, which drops the watches of a hidden window. The flag then stays set
        // through further events until the window is back; a first showing, with nothing watched
        // before, causes no recheck.
        const bool before = !watched().isEmpty();
        update();
        // What changed while nothing was watched is checked once the window is back.
        if (!watching()) {
            wasHidden_ = wasHidden_ || before;
        } else if (wasHidden_) {
            wasHidden_ = false;
            for (std::size_t box = 0; box < paths_.size(); ++box)
                if (!paths_[box].isEmpty()) checks_.recheck(box);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace fw::ui
