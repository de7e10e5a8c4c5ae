#pragma once

#include "forms/Control.h"

#include <vector>

namespace fw::forms {

class OptionButton;

// The exclusive group of the option buttons in one container.
class OptionGroup {
public:
    OptionGroup() = default;
    OptionGroup(const OptionGroup&) = delete;
    OptionGroup& operator=(const OptionGroup&) = delete;

    const std::vector<OptionButton*>& members() const { return members_; }
    // The selected member, or nullptr when none is.
    OptionButton* selected() const;

private:
    friend class OptionButton;
    std::vector<OptionButton*> members_;
};

// An option button. Setting it true clears the other members of its group
// silently and runs its Click action, only if it was not selected. Setting it
// false clears it and runs nothing.
class OptionButton : public Control {
public:
    OptionButton(std::string name, OptionGroup& group);

    bool value() const { return value_; }
    void setValue(bool value);

    OptionGroup& group() const { return *group_; }

    void setClickAction(Action action) { click_ = std::move(action); }

private:
    void clearSilently();

    OptionGroup* group_;
    bool value_ = false;
    Action click_;
};

} // namespace fw::forms
