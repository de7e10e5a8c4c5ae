#include "ui/QtWindowState.h"

#include "ui/WindowFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw::ui {

void QtWindowState::centreOnScreen() {
    QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Before the first showing the frame is not there yet: the window
    // manager tells what it will be, and the window is placed by the client
    // corner (as it is once made), so it shows centred without moving.
    const bool shown = window_.isVisible();
    const QMargins frame = shown ? QMargins() : expectedFrame(window_);
    const QSize outer = window_.frameGeometry().size().grownBy(frame);
    window_.move(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                 area.y() + (area.height() - outer.height()) / 2 + frame.top());
}

void QtWindowState::minimize() { window_.showMinimized(); }

void QtWindowState::restore() {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

void QtWindowState::quit() {
    for (QWidget* top : QApplication::topLevelWidgets())
        top->hide();
    QCoreApplication::exit(0);
}

} // namespace fw::ui
