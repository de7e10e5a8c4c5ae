#pragma once

#include "app/LocationChecks.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <set>

class QFileSystemWatcher;
class QWidget;

namespace fw::ui {

// Keeps the markers of the path boxes true to the disk while the window is
// shown: it watches the folder of each checked path (the nearest folder that
// exists) and the path itself, and checks a box again a short while after
// something changes there. Watches are set only once a box's check has
// answered, so a path that does not answer costs the window nothing; typing
// costs nothing either.
class PathWatcher : public QObject {
public:
    PathWatcher(QWidget& window, app::LocationChecks& checks);
    ~PathWatcher() override;

    // What is watched now, for tests.
    QStringList watched() const;

    // From a change on the disk to the new check of the boxes it touches.
    static constexpr int kQuiet = 200; // milliseconds

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(std::size_t box);
    void update();
    void changedOnDisk(const QString& path);
    void checkTouched();
    bool watching() const;

    QWidget& window_;
    app::LocationChecks& checks_;
    // Made with the first path to watch: a window with empty boxes needs none.
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer quiet_;
    std::array<QStringList, app::kLocationBoxCount> paths_; // what each box wants watched
    std::set<std::size_t> touched_;
    bool wasHidden_ = false;
    forms::ObserverList<std::size_t>::Id subscription_;
};

} // namespace fw::ui
