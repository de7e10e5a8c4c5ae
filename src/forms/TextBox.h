#pragma once

#include "forms/Control.h"

namespace fw::forms {

// A single-line text box. Its Change action runs on every edit by the user and
// on every program assignment of a text that differs from the current one.
class TextBox : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    // A program assignment: the change action runs only when the text differs.
    void setText(std::string text);
    // An edit by the user (a typed or deleted character, a paste): the change
    // action runs also when the edit leaves the text as it was, as when a
    // selected character is typed over with the same one.
    void edit(std::string text);

    void setChangeAction(Action action) { change_ = std::move(action); }

private:
    std::string text_;
    Action change_;
};

} // namespace fw::forms
