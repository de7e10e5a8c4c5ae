#include "ui/dialogs/FocusReturn.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTimer>
#include <QWindow>

namespace fw::ui {

FocusReturn::FocusReturn(QWidget* fallback) : opener_(QApplication::focusWidget()) {
    if (!opener_ && fallback) opener_ = fallback->window();
}

FocusReturn::~FocusReturn() {
    if (!opener_) return;
    restore(opener_);
    // The dialog's last events (its popups closing, the window system's
    // focus hand-over) come after it has returned; a control that took the
    // focus meanwhile keeps it.
    QTimer::singleShot(0, opener_.data(), [opener = opener_] {
        if (opener && (QApplication::activeWindow() != opener->window() || !QApplication::focusWidget()))
            restore(opener);
    });
}

void FocusReturn::restore(QWidget* opener) {
    if (!opener) return;
    QWidget* window = opener->window();
    if (!window->isVisible() || window->isMinimized()) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (QApplication::activeWindow() != window) {
        // The window system gave the window the focus and Qt did not take
        // it: Qt's own notion is set right. Otherwise the window asks for it.
        if (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle()) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(window);
            QT_WARNING_POP
        } else {
            window->activateWindow();
        }
    }
    if (opener != window && opener->isVisible() && opener->isEnabled() && opener->focusPolicy() != Qt::NoFocus)
        opener->setFocus(Qt::OtherFocusReason);
}

void closePopupsOf(QWidget& dialog) {
    // A completion list has no parent widget: it is known by its completer,
    // which belongs to the dialog.
    QList<QWidget*> completions;
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->widget()) completions.append(completer->popup());
    while (QWidget* popup = QApplication::activePopupWidget()) {
        bool ours = completions.contains(popup);
        for (QWidget* up = popup->parentWidget(); up && !ours; up = up->parentWidget())
            ours = up == &dialog;
        if (!ours) return;
        popup->close();
        if (QApplication::activePopupWidget() == popup) return; // it would not close
    }
}

} // namespace fw::ui
