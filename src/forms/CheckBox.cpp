/*
 * Checks a new value before storing it, then tells the observers and last runs the Click action.
 */
#include "forms/CheckBox.h"

#include "forms/ValueRefused.h"

namespace fw::forms {

void CheckBox::setValue(int value) {
    if (!isValidValue(value)) throw ValueRefused(std::to_string(value) + " is not a check box value");
    if (value == value_) return;
    value_ = static_cast<std::int16_t>(value);
    notify();
    if (click_) click_();
}

} // namespace fw::forms
