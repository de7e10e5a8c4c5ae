#pragma once

class QAbstractButton;

namespace fw::ui {

// Enter (or keypad Enter) on the focused `button` presses it, as Space does.
// For windows without a default button, where Enter means nothing else; a
// held key presses once.
void pressOnEnter(QAbstractButton& button);

} // namespace fw::ui
