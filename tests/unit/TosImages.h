#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw::test {

// A made-up TOS ROM image: the header fields at their places, the rest a
// pattern. No real ROM content.
struct MadeUpTos {
    std::uint16_t version = 0x0104;
    std::uint32_t date = 0x04061989; // BCD $MMDDYYYY
    std::uint16_t configuration = 7; // UK, PAL
    std::size_t size = 0;            // 0: the size this version has
    bool swapped = false;
};

inline std::vector<unsigned char> makeTos(const MadeUpTos& image) {
    const std::size_t size = image.size ? image.size : (image.version < 0x0106 ? 192 : 256) * 1024;
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    const auto put = [&](std::size_t at, unsigned value) {
        if (at + 1 < size) {
            bytes[at] = static_cast<unsigned char>(value >> 8);
            bytes[at + 1] = static_cast<unsigned char>(value);
        }
    };
    put(0, 0x602E); // bra.s over the header
    put(2, image.version);
    put(0x18, image.date >> 16);
    put(0x1A, image.date & 0xFFFF);
    put(0x1C, image.configuration);
    if (image.swapped)
        for (std::size_t i = 0; i + 1 < size; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

} // namespace fw::test
