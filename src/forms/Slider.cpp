/*
 * Changes a slider's value in two ways: an assignment runs Change at once, a drag runs Scroll on
 * each move and leaves Change to its end.
 */
#include "forms/Slider.h"

#include "forms/ValueRefused.h"

namespace fw::forms {

Slider::Slider(std::string name, Range range, std::int32_t designValue)
    : Control(std::move(name)), range_(range), value_(designValue) {
    checkRange(designValue);
}

void Slider::checkRange(std::int32_t value) const {
    if (!inRange(value))
        throw ValueRefused(std::to_string(value) + " is outside " + std::to_string(range_.min) + " to " +
                           std::to_string(range_.max));
}

void Slider::setValue(std::int32_t value) {
    checkRange(value);
    if (value == value_) return;
    value_ = value;
    notify();
    if (change_) change_();
}

void Slider::beginDrag() {
    dragging_ = true;
    dragStart_ = value_;
}

void Slider::dragTo(std::int32_t value) {
    checkRange(value);
    // A move without beginDrag starts the drag here, before the value changes, so that dragStart_
    // holds the old one.
    if (!dragging_) beginDrag();
    if (value != value_) {
        value_ = value;
        notify();
    }
    if (scroll_) scroll_();
}

void Slider::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // Only start and end count: a drag from 5 to 9 and back to 5 runs no Change.
    if (value_ != dragStart_ && change_) change_();
}

} // namespace fw::forms
