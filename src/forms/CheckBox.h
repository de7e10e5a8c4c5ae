#pragma once

#include "forms/Control.h"

#include <cstdint>

namespace fw::forms {

// A check box holding 0 (off), 1 (on) or 2 (greyed). Its Click action runs on
// every change of value; other values are refused with ValueRefused.
class CheckBox : public Control {
public:
    using Control::Control;

    std::int16_t value() const { return value_; }
    void setValue(int value);
    // A click by the user: off (0) turns on, on or greyed (1, 2) turns off.
    void toggle() { setValue(value_ == 0 ? 1 : 0); }

    static bool isValidValue(long long value) { return value >= 0 && value <= 2; }

    void setClickAction(Action action) { click_ = std::move(action); }

private:
    std::int16_t value_ = 0;
    Action click_;
};

} // namespace fw::forms
