#pragma once

#include "forms/Control.h"

namespace fw::forms {

// A label: a caption that only the program writes.
class Label : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) {
        if (caption == caption_) return;
        caption_ = std::move(caption);
        notify();
    }

private:
    std::string caption_;
};

} // namespace fw::forms
