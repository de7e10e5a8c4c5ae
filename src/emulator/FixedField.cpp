#include "emulator/FixedField.h"

namespace fw::emulator {

namespace {

// Appends at most `room` characters of `value` to `out`; returns how many it appended.
std::size_t appendCharacters(std::string& out, std::string_view value, std::size_t room) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < value.size() && characters < room) {
        ++end;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    out.append(value.substr(0, end));
    return characters;
}

} // namespace

void FixedField::store(std::string_view value) { store({}, value); }

void FixedField::store(std::string_view prefix, std::string_view value) {
    text_.clear();
    std::size_t characters = appendCharacters(text_, prefix, width_);
    characters += appendCharacters(text_, value, width_ - characters);
    text_.append(width_ - characters, ' ');
}

} // namespace fw::emulator
