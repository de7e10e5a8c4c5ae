#pragma once

#include "platform/WindowState.h"

class QWidget;

namespace fw::ui {

// The main window's state as the commands change it.
class QtWindowState : public platform::WindowState {
public:
    explicit QtWindowState(QWidget& window) : window_(window) {}

    // Centres the window, border and caption included, on its screen.
    void centreOnScreen() override;
    void minimize() override;
    void restore() override;
    // Hides every window and leaves the event loop: nothing else runs.
    void quit() override;

private:
    QWidget& window_;
};

} // namespace fw::ui
