#include "ui/QtWindowState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw::ui {

void QtWindowState::centreOnScreen() {
    QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = window_.frameGeometry().size();
    window_.move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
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
