/*
 * Stores the text and keeps the order of calls: observers and change action first, then the
 * assigned observers, told even without a change.
 */
#include "forms/TextBox.h"

namespace fw::forms {

void TextBox::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        notify();
        if (change_) change_();
    }
    assigned_.notify();
}

void TextBox::edit(std::string text) {
    if (text != text_) {
        setText(std::move(text));
        return;
    }
    if (change_) change_();
    assigned_.notify();
}

} // namespace fw::forms
