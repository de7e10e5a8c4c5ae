#include "emulator/FixedField.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace fw::emulator {

namespace {

// Appends at most `room` characters of `value` to `out`; returns how many it appended.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Number of UTF-8 characters: bytes minus continuation bytes (10xxxxxx),
// eight bytes at a time; pure ASCII words are skipped at once.
std::size_t countCharacters(std::string_view value) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t continuations = 0;
    std::size_t i = 0;
    for (; i + 8 <= value.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, value.data() + i, 8);
        const std::uint64_t high = word & kHighBits;
        if (high == 0) continue;
        continuations += static_cast<std::size_t>(std::popcount(high & ~(word << 1)));
    }
    for (; i < value.size(); ++i)
        continuations += isContinuation(value[i]) ? 1 : 0;
    return value.size() - continuations;
}

std::size_t appendCharacters(std::string& out, std::string_view value, std::size_t room) {
    if (value.size() <= room) { // fits whole: no character can be cut
        out.append(value);
        return countCharacters(value);
    }
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < value.size() && characters < room) {
        ++end;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (end < value.size() && isContinuation(value[end]))
            ++end;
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
