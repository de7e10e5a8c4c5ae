#pragma once

#include <string_view>

namespace fw::forms {
class TextBox;
class OptionButton;
class CommandButton;
} // namespace fw::forms

namespace fw::settings {

// One TOS version with its path box, its Browse button and its default option.
struct TosSlot {
    std::string_view version; // "1.00", "1.02", ...
    forms::TextBox* path;
    forms::OptionButton* defaultOption;
    forms::CommandButton* browse;
};

} // namespace fw::settings
