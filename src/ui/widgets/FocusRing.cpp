/*
 * Draws a ring round the focused control on a see-through widget laid over the whole window. A
 * change of focus reaches follow, which moves the event filter to the new control; place then
 * works out the rectangle and repaints only if it changed. Resizes, moves and window activation
 * come in through the event filter and end in place too.
 */
#include "ui/widgets/FocusRing.h"

#include "ui/widgets/TabStrip.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace fw::ui {

FocusRing::FocusRing(QWidget& window) : QWidget(&window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window.rect());
    // Qt stacks children added to the window later above this one, so the ring should be made
    // after the controls.
    raise();
    window.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    // Picks up a focus that was set before the connection existed.
    follow(QApplication::focusWidget());
}

void FocusRing::follow(QWidget* focus) {
    // Focus in another window, such as a dialog, counts as no focus here.
    if (focus && focus->window() != parentWidget()) focus = nullptr;
    if (target_ == focus) return place();
    // The QPointer becomes null by itself when the control is deleted, and then there is nothing
    // to unhook.
    if (target_) {
        target_->removeEventFilter(this);
        if (auto* strip = qobject_cast<TabStrip*>(target_.data())) strip->disconnect(this);
    }
    target_ = focus;
    if (target_) {
        target_->installEventFilter(this);
        // On the tab strip the ring goes round the current tab.
        if (auto* strip = qobject_cast<TabStrip*>(target_.data()))
            connect(strip, &TabStrip::currentChanged, this, &FocusRing::place);
    }
    place();
}

void FocusRing::place() {
    QRect ring;
    QWidget* window = parentWidget();
    if (target_ && target_->isVisible() && window->isActiveWindow()) {
        QRect local = target_->rect();
        if (auto* strip = qobject_cast<TabStrip*>(target_.data())) local = strip->tabRect(strip->current());
        // The ring widget covers the window from its top-left corner, so window coordinates serve
        // as its own when painting.
        ring = QRect(target_->mapTo(window, local.topLeft()), local.size());
    }
    if (ring == ring_) return;
    // The old place is repainted to erase the ring and the new one to draw it.
    update(ring_);
    ring_ = ring;
    update(ring_);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        // The overlay must take the window's new size first, or a ring in the added area would be
        // cut off.
        if (watched == parentWidget()) setGeometry(parentWidget()->rect());
        place();
        break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ParentChange:
        place();
        break;
    default:
        break;
    }
    // The events are only watched: the base class returns false, so the control still receives
    // them.
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (ring_.isEmpty()) return;
    QPainter painter(this);
    QRect outer = ring_;
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1. For a
    // control of 100 by 30 the black outlines are 100 by 30 and 98 by 28, and the white one is 96
    // by 26.
    for (int i = 0; i < kWidth; ++i) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(outer.adjusted(0, 0, -1, -1));
        outer.adjust(1, 1, -1, -1);
    }
    // Round the current tab the strip's own selection bar lies just inside.
    if (!qobject_cast<TabStrip*>(target_.data())) {
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(outer.adjusted(0, 0, -1, -1));
    }
}

} // namespace fw::ui
