#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fw::emulator {

// A fixed-width text field: a stored value is left-justified, padded with
// spaces and cut to the width. The width counts characters (UTF-8 code
// points), so a cut never splits a multi-byte character.
class FixedField {
public:
    explicit FixedField(std::size_t width) : width_(width), text_(width, ' ') {}

    std::size_t width() const { return width_; }
    void store(std::string_view value);
    void store(std::string_view prefix, std::string_view value);
    // Exactly width() characters, trailing spaces included.
    const std::string& read() const { return text_; }

private:
    std::size_t width_;
    std::string text_;
};

} // namespace fw::emulator
