#pragma once

#include "app/LocationChecks.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QLineEdit;
class QWidget;

namespace fw::ui {

class Announcer;
class PathWatcher;

// Draws the markers of the path boxes: an icon at the right end inside the
// box, with its own tooltip and accessible description; nothing while the
// box's check has nothing to say; a box reached with the keyboard shows its
// marker's tooltip. A marker that appears or changes while its box or the
// row's Browse button has the focus is said to assistive tools. It also carries the checks' answers from
// their threads back to the user-interface thread.
class PathMarkers : public QObject, public app::LocationChecks::Host {
public:
    PathMarkers(QWidget& window, app::LocationChecks& checks);
    ~PathMarkers() override;

    // Gives a marker to each path box that has been built since the last call.
    void attachBoxes();
    // The marker of a box, once the box exists.
    QAction* marker(std::size_t box) const { return actions_.at(box); }
    // What the markers say to assistive tools.
    Announcer& announcer() const { return *announcer_; }
    // What keeps the markers true to the disk.
    PathWatcher& watcher() const { return *watcher_; }

    void wake() override;
    void wakeAfter(std::chrono::milliseconds delay) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(std::size_t box, bool announce);
    void hideTip();

    QWidget& window_;
    app::LocationChecks& checks_;
    std::unique_ptr<Announcer> announcer_;
    PathWatcher* watcher_ = nullptr;
    std::array<QPointer<QLineEdit>, app::kLocationBoxCount> boxes_;
    std::array<QAction*, app::kLocationBoxCount> actions_{};
    forms::ObserverList<std::size_t>::Id subscription_;
    // A box has just taken the focus from the keyboard; its tooltip follows.
    bool tipPending_ = false;
    // The box whose marker's tooltip shows because the keyboard reached it.
    QPointer<QLineEdit> tipBox_;
};

} // namespace fw::ui
