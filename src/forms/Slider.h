#pragma once

#include "forms/Control.h"

#include <cstdint>

namespace fw::forms {

// A horizontal slider with a range and two step sizes.
//
// Change runs on every change of value by an assignment (keyboard, a click on
// the track and program assignments all come through setValue). During a drag
// the value follows the thumb and Scroll runs on every move; when the drag
// ends, Change runs once if the value moved.
class Slider : public Control {
public:
    struct Range {
        std::int32_t min;
        std::int32_t max;
        std::int32_t smallChange;
        std::int32_t largeChange;
    };

    Slider(std::string name, Range range, std::int32_t designValue);

    std::int32_t value() const { return value_; }
    std::int32_t min() const { return range_.min; }
    std::int32_t max() const { return range_.max; }
    std::int32_t smallChange() const { return range_.smallChange; }
    std::int32_t largeChange() const { return range_.largeChange; }
    bool inRange(long long value) const { return value >= range_.min && value <= range_.max; }

    // Throws ValueRefused when the value is outside the range.
    void setValue(std::int32_t value);

    void beginDrag();
    void dragTo(std::int32_t value);
    void endDrag();
    bool dragging() const { return dragging_; }

    void setChangeAction(Action action) { change_ = std::move(action); }
    void setScrollAction(Action action) { scroll_ = std::move(action); }

private:
    void checkRange(std::int32_t value) const;

    Range range_;
    std::int32_t value_;
    bool dragging_ = false;
    std::int32_t dragStart_ = 0;
    Action change_;
    Action scroll_;
};

} // namespace fw::forms
