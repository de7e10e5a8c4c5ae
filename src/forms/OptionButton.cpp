/*
 * Makes the buttons of a group exclude each other. Each button joins its group on construction;
 * selecting one first clears the others, which tell their observers but run no Click action, then
 * notifies and runs its own.
 */
#include "forms/OptionButton.h"

namespace fw::forms {

OptionButton* OptionGroup::selected() const {
    for (OptionButton* member : members_)
        if (member->value()) return member;
    return nullptr;
}

OptionButton::OptionButton(std::string name, OptionGroup& group) : Control(std::move(name)), group_(&group) {
    group.members_.push_back(this);
}

void OptionButton::clearSilently() {
    if (!value_) return;
    value_ = false;
    notify();
}

void OptionButton::setValue(bool value) {
    if (value == value_) return;
    if (!value) {
        clearSilently();
        return;
    }
    for (OptionButton* member : group_->members_)
        if (member != this) member->clearSilently();
    value_ = true;
    notify();
    if (click_) click_();
}

} // namespace fw::forms
