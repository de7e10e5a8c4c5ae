#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw::media {

// What the header of a TOS ROM image says. A TOS image begins with a 68000
// short branch (first byte 0x60); a dump with each pair of bytes the wrong way
// round has that byte second. The words read from it are big-endian:
//   offset 0x02  version, 0x0100 (1.00) to 0x0206 (2.06)
//   offset 0x18  build date, BCD, $MMDDYYYY
//   offset 0x1C  configuration: bit 0 set for PAL, the rest the country code
enum class TosForm {
    Image,       // a TOS header in the right byte order
    ByteSwapped, // a TOS header with each pair of bytes swapped
    TooShort,    // begins as a TOS image but ends before the header does
    NotTos,
};

struct TosDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const TosDate&) const = default;
};

struct TosIdentity {
    TosForm form = TosForm::NotTos;
    std::uint16_t version = 0; // 0x0104 for 1.04; set for Image and ByteSwapped
    std::optional<TosDate> built;
    std::uint16_t country = 0;
    bool pal = false;
    std::uintmax_t size = 0; // of the whole file

    bool identified() const { return form == TosForm::Image || form == TosForm::ByteSwapped; }
    // "1.04"
    std::string versionText() const;
    // 192 KiB up to 1.04, 256 KiB from 1.06 on.
    std::uintmax_t expectedSize() const;
    // "TOS 1.04, UK, PAL, built 1989-04-06"
    std::string describe() const;
};

// The header bytes needed: up to the end of the configuration word.
inline constexpr std::size_t kTosHeaderBytes = 0x1E;

// Reads the first `length` bytes of a file whose whole size is `fileSize`.
TosIdentity identifyTos(const unsigned char* head, std::size_t length, std::uintmax_t fileSize);

// "UK", "Switzerland (French)", ...; "country 23" for a code outside the table.
std::string tosCountryName(std::uint16_t code);

// "192 KiB", "1,000 bytes"
std::string sizeText(std::uintmax_t bytes);

} // namespace fw::media
