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

    // Told of every assignment and edit, also one that leaves the text as it
    // was, after the change action: for views that look at what the text
    // names (a file chosen again may have changed on disk).
    ObserverId subscribeAssigned(Observer observer) { return assigned_.subscribe(std::move(observer)); }
    void unsubscribeAssigned(ObserverId id) { assigned_.unsubscribe(id); }

private:
    std::string text_;
    Action change_;
    ObserverList<> assigned_;
};

} // namespace fw::forms
