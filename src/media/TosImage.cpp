/*
 * Reads the first bytes of a TOS image into a TosIdentity and puts the result into words.
 * identifyTos settles the byte order first, then the version, and fills in date, country and PAL
 * only when both hold; until then those fields keep their defaults. Callers therefore ask
 * identified() before they use them. The text functions work from the stored fields and do not
 * return to the bytes.
 */
#include "media/TosImage.h"

#include <array>

namespace fw::media {

namespace {

// Both bounds are inclusive and compared as raw BCD words, which sort in the same order as the
// numbers they spell.
constexpr std::uint16_t kFirstVersion = 0x0100;
constexpr std::uint16_t kLastVersion = 0x0206;
constexpr unsigned char kShortBranch = 0x60;

// The index is the country code from the header, so the order is fixed: an entry put in the middle
// would rename all countries after it.
constexpr std::array<std::string_view, 17> kCountries{"USA",
                                                      "Germany",
                                                      "France",
                                                      "UK",
                                                      "Spain",
                                                      "Italy",
                                                      "Sweden",
                                                      "Switzerland (French)",
                                                      "Switzerland (German)",
                                                      "Turkey",
                                                      "Finland",
                                                      "Norway",
                                                      "Denmark",
                                                      "Saudi Arabia",
                                                      "Netherlands",
                                                      "Czech Republic",
                                                      "Hungary"};

// Checks one hex digit at a time from the low end: 0x0106 passes, 0x010A fails, and 0 passes
// without entering the loop.
bool isBcd(unsigned value) {
    for (; value != 0; value >>= 4)
        if ((value & 0xF) > 9) return false;
    return true;
}

// Expects a value that isBcd accepts. 0x1989 becomes 9 + 80 + 900 + 1000 = 1989.
int fromBcd(unsigned value) {
    int result = 0, scale = 1;
    for (; value != 0; value >>= 4, scale *= 10)
        result += static_cast<int>(value & 0xF) * scale;
    return result;
}

// Keeps the last two digits only, padded with a zero: 4 gives "04".
std::string twoDigits(int value) {
    std::string text(2, '0');
    text[0] = static_cast<char>('0' + value / 10 % 10);
    text[1] = static_cast<char>('0' + value % 10);
    return text;
}

} // namespace

TosIdentity identifyTos(const unsigned char* head, std::size_t length, std::uintmax_t fileSize) {
    TosIdentity id;
    id.size = fileSize;
    // The byte order cannot be told from fewer than two bytes. With length 0, head is not read at
    // all.
    if (length < 2) {
        if (length == 1 && head[0] == kShortBranch) id.form = TosForm::TooShort;
        return id;
    }
    // When both bytes are 0x60 the image counts as being in the right order.
    const bool swapped = head[0] != kShortBranch && head[1] == kShortBranch;
    if (head[0] != kShortBranch && !swapped) return id;
    if (length < kTosHeaderBytes) {
        id.form = TosForm::TooShort;
        return id;
    }
    // For a swapped dump the low byte comes first: 04 01 at offset 2 reads as 0x0104.
    const auto word = [&](std::size_t at) -> unsigned {
        return swapped ? (head[at + 1] << 8 | head[at]) : (head[at] << 8 | head[at + 1]);
    };
    const unsigned version = word(0x02);
    // The range alone would let 0x010A through, hence the BCD test as well.
    if (version < kFirstVersion || version > kLastVersion || !isBcd(version)) return id;
    id.form = swapped ? TosForm::ByteSwapped : TosForm::Image;
    id.version = static_cast<std::uint16_t>(version);

    // 0x0406 and 0x1989 give 6 April 1989. An unusable date leaves `built` empty, but the image
    // still counts as identified.
    const unsigned monthDay = word(0x18), year = word(0x1A);
    if (isBcd(monthDay) && isBcd(year)) {
        const TosDate date{fromBcd(year), fromBcd(monthDay >> 8), fromBcd(monthDay & 0xFF)};
        if (date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) id.built = date;
    }
    // 0x0007 means PAL (bit 0) and country 3, the UK.
    const unsigned configuration = word(0x1C);
    id.pal = (configuration & 1) != 0;
    id.country = static_cast<std::uint16_t>(configuration >> 1);
    return id;
}

std::string TosIdentity::versionText() const {
    return std::to_string(version >> 8) + "." + twoDigits(fromBcd(version & 0xFF));
}

std::uintmax_t TosIdentity::expectedSize() const { return (version < 0x0106 ? 192 : 256) * 1024; }

// Without an identified header the defaults would read "TOS 0.00, USA, NTSC".
std::string TosIdentity::describe() const {
    std::string text = "TOS " + versionText() + ", " + tosCountryName(country) + (pal ? ", PAL" : ", NTSC");
    if (built)
        text += ", built " + std::to_string(built->year) + "-" + twoDigits(built->month) + "-" +
                twoDigits(built->day);
    return text;
}

std::string tosCountryName(std::uint16_t code) {
    if (code < kCountries.size()) return std::string(kCountries[code]);
    return "country " + std::to_string(code);
}

std::string sizeText(std::uintmax_t bytes) {
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    const std::string digits = std::to_string(bytes);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "1000" that
        // is before the second digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped + (bytes == 1 ? " byte" : " bytes");
}

} // namespace fw::media
