#pragma once

#include "platform/WindowState.h"

#include <QString>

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
    void hide() override;
    // In the window's title, after its own: "Fenwarde v0.2.4 - PaCifiST ended with error code 3".
    void showStatus(const std::string& text) override;

private:
    QWidget& window_;
    QString title_; // the window's own title, before any status
};

} // namespace fw::ui
