#include "ui/widgets/MnemonicStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QWidget>

namespace fw::ui {

MnemonicStyle::MnemonicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    // Alt is a key like any other for the widgets: it is watched for the whole program.
    if (qApp) qApp->installEventFilter(this);
}

int MnemonicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_UnderlineShortcut) return altHeld_ ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool MnemonicStyle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!watched->isWidgetType() && !watched->isWindowType()) break;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr)
            setAltHeld(event->type() == QEvent::KeyPress);
        else if (!(key->modifiers() & Qt::AltModifier))
            setAltHeld(false);
        break;
    }
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
        // Alt+Tab to another program: its release comes there.
        setAltHeld(false);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void MnemonicStyle::setAltHeld(bool held) {
    if (held == altHeld_) return;
    altHeld_ = held;
    // Each widget draws its own text: all that show are drawn again (one
    // paint per window, as updates gather).
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->isVisible()) widget->update();
}

QStyle* programStyle() { return new MnemonicStyle; }

} // namespace fw::ui
