/*
 * Makes Enter click a focused button through an event filter, a small QObject that is the button's
 * child and is deleted with it.
 */
#include "ui/widgets/EnterPresses.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace fw::ui {

namespace {

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton& button) : QObject(&button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with Shift, Ctrl or Alt passes on untouched. The keypad flag is masked out because
        // keypad Enter carries it.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        // Shows the button pressed for a moment and clicks it afterwards, so this returns before
        // the click.
        button_.animateClick();
        return true;
    }

private:
    QAbstractButton& button_;
};

} // namespace

void pressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(button)); }

} // namespace fw::ui
