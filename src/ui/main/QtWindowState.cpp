#include "ui/main/QtWindowState.h"

#include "ui/main/WindowFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fw::ui {

namespace {

// Where the top left corner of a window of `outer` size lies when it is
// centred on `area`.
QPoint centredCorner(const QRect& area, QSize outer) {
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2};
}

// Where a window manager could not tell the frame before the first showing,
// the window is centred again by its outer size once the frame is known.
// It looks for a short time only, so that it never moves a window the user
// has moved.
class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget& window) : QObject(&window), window_(window) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &CentreWhenFramed::check);
        poll->start(20);
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

private:
    void check() {
        if (!window_.isVisible() || !window_.windowHandle()) return;
        const QRect outer = window_.frameGeometry();
        if (outer.size() == window_.size()) return; // no frame yet
        const QPoint centred = centredCorner(window_.screen()->geometry(), outer.size());
        // Placed by the client corner, which the window system takes as it is.
        const QPoint offset = window_.geometry().topLeft() - outer.topLeft();
        if ((outer.topLeft() - centred).manhattanLength() > 2)
            window_.windowHandle()->setPosition(centred + offset);
        deleteLater();
    }

    QWidget& window_;
};

} // namespace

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
    window_.move(centredCorner(area, outer) + QPoint(frame.left(), frame.top()));
    if (!shown && frame.isNull()) new CentreWhenFramed(window_);
}

void QtWindowState::minimize() { window_.showMinimized(); }

void QtWindowState::restore() {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

void QtWindowState::hide() {
    for (QWidget* top : QApplication::topLevelWidgets())
        top->hide();
}

void QtWindowState::showStatus(const std::string& text) {
    if (title_.isEmpty()) title_ = window_.windowTitle();
    window_.setWindowTitle(text.empty() ? title_
                                        : title_ + QStringLiteral(" - ") + QString::fromStdString(text));
}

void QtWindowState::quit() {
    for (QWidget* top : QApplication::topLevelWidgets())
        top->hide();
    QCoreApplication::exit(0);
}

} // namespace fw::ui
