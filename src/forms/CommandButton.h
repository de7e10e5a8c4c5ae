#pragma once

#include "forms/Control.h"

namespace fw::forms {

// A command button. click() is a press by the user: a disabled button does nothing.
class CommandButton : public Control {
public:
    using Control::Control;

    void setClickAction(Action action) { click_ = std::move(action); }
    void click() {
        if (enabled() && click_) click_();
    }

private:
    Action click_;
};

} // namespace fw::forms
