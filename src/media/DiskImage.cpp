/*
 * Turns the first bytes of a disk image and its file size into one line of text for the user, with
 * a flag when something is off. diskFormatOf picks the format from the file name alone;
 * describeDisk then hands the bytes to the describer for that format. Each describer checks the
 * length before it reads a field, and the signature or the ranges before it calculates with one. A
 * header that fails gives only a warning text, while an ST image with odd but readable numbers
 * keeps its geometry and has the warnings appended.
 */
#include "media/DiskImage.h"

#include "media/TosImage.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <utility>

namespace fw::media {

namespace {

// Only the part after the last slash or backslash counts, so a dot in a folder name is no
// extension. "A.B.ST" gives ".st"; a name whose only dot comes first, such as ".st", gives
// nothing.
std::string lowerExtension(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return platform::asciiLowered(name.substr(dot));
}

// Bytes 00 02 give 512 here and 2 in be16. Neither checks a length, so callers do that first.
unsigned le16(const unsigned char* p) { return static_cast<unsigned>(p[0] | p[1] << 8); }
unsigned be16(const unsigned char* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

std::string plural(unsigned count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A `bytes` of 0 means the header gives no sector size, and the text leaves it out.
std::string geometry(unsigned sides, unsigned tracks, unsigned sectors, unsigned bytes) {
    std::string text = plural(sides, "side", "sides") + ", " + plural(tracks, "track", "tracks") + ", " +
                       std::to_string(sectors) + " sectors per track";
    if (bytes != 0) text += ", " + std::to_string(bytes) + " bytes per sector";
    return text;
}

// The volume label: the first root directory entry with the label attribute.
std::string volumeLabel(const unsigned char* head, std::size_t length, std::size_t root, unsigned entries) {
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t at = root + std::size_t{i} * 32;
        // The root directory may reach past the bytes at hand; the search then ends without a
        // label.
        if (at + 32 > length) break;
        const unsigned char first = head[at];
        if (first == 0) break;                            // no entries after this one
        if (first == 0xE5 || (head[at + 11] & 0x08) == 0) continue; // deleted, or not a label
        // 0x0F includes the label bit 0x08, so such an entry passes the test above and has to be
        // dropped here.
        if ((head[at + 11] & 0x0F) == 0x0F) continue;     // a long-name entry of another system
        std::string label;
        for (std::size_t k = 0; k < 11; ++k) {
            const unsigned char c = head[at + k];
            label += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        }
        // The name's eight letters and the extension's three run together.
        label.erase(label.find_last_not_of(' ') + 1);
        // A name of blanks only ends up empty (npos + 1 is 0, so everything is erased), and the
        // caller then shows no label.
        return label;
    }
    return {};
}

// A header that says nothing usable: only what is wrong with it.
DiskDescription warningOnly(std::string text) { return {std::move(text), true}; }

DiskDescription describeSt(const unsigned char* head, std::size_t length, std::uintmax_t size) {
    DiskDescription out;
    const auto unreadable = [size](const std::string& why) {
        return warningOnly("The boot sector cannot be read (" + why + "); the image is " + sizeText(size));
    };
    // The last field read below ends at byte 0x1B, so 32 bytes cover them all.
    if (length < 32) return unreadable("the file is too short");
    const unsigned bytes = le16(head + 0x0B), reserved = le16(head + 0x0E), fats = head[0x10];
    const unsigned rootEntries = le16(head + 0x11), total = le16(head + 0x13), fatSectors = le16(head + 0x16);
    const unsigned sectors = le16(head + 0x18), sides = le16(head + 0x1A);
    // 512 & 511 is 0, but so is 0 & anything, hence the separate test for zero.
    const bool powerOfTwo = bytes != 0 && (bytes & (bytes - 1)) == 0;
    if (!powerOfTwo || bytes < 128 || bytes > 4096) return unreadable("no valid sector size");
    // Sides and sectors must not be 0 because they divide the total below.
    if (sides < 1 || sides > 2 || sectors < 1 || sectors > 63 || total == 0)
        return unreadable("no valid geometry");
    // 1440 sectors on 2 sides with 9 per track give 80 tracks.
    const unsigned tracks = total / (sides * sectors);
    out.text = geometry(sides, tracks, sectors, bytes);
    // The root directory follows the reserved sectors and the FATs: with 1 reserved and 2 FATs of
    // 5 sectors, (1 + 10) * 512 = 5632.
    const std::size_t root = (std::size_t{reserved} + std::size_t{fats} * fatSectors) * bytes;
    if (const std::string label = volumeLabel(head, std::min(length, kDiskHeadBytes), root, rootEntries);
        !label.empty())
        out.text += ", label \"" + label + "\"";
    const std::uintmax_t expected = std::uintmax_t{total} * bytes;
    // 1441 sectors at 18 per track leave 1 over; the 80 whole tracks are still shown.
    if (total % (sides * sectors) != 0) {
        out.text += ". The boot sector's " + std::to_string(total) + " sectors do not fill whole tracks";
        out.warning = true;
    }
    // Independent of the check above, so one image can carry both warnings.
    if (size != expected) {
        out.text += ". The file is " + sizeText(size) + ", but its boot sector says " + sizeText(expected);
        out.warning = true;
    }
    return out;
}

DiskDescription describeMsa(const unsigned char* head, std::size_t length, std::uintmax_t size) {
    DiskDescription out;
    if (length < 10 || be16(head) != 0x0E0F) {
        return warningOnly("No MSA header: this does not look like an MSA disk image (" + sizeText(size) + ")");
    }
    // The header stores the sides less one: 1 means two sides.
    const unsigned sectors = be16(head + 2), sides = be16(head + 4) + 1;
    const unsigned first = be16(head + 6), last = be16(head + 8);
    // Refusing last < first keeps the unsigned track count below from wrapping. Tracks 0 to 79
    // count as 80.
    if (sides > 2 || sectors < 1 || sectors > 63 || last < first || last > 255) {
        return warningOnly("The MSA header gives no valid geometry");
    }
    out.text = "MSA, " + geometry(sides, last - first + 1, sectors, 0);
    if (first != 0) out.text += " (tracks " + std::to_string(first) + " to " + std::to_string(last) + ")";
    return out;
}

DiskDescription describeDim(const unsigned char* head, std::size_t length, std::uintmax_t size) {
    DiskDescription out;
    if (length < 32 || be16(head) != 0x4242) {
        return warningOnly("No DIM header: this does not look like a FastCopy DIM disk image (" + sizeText(size) +
                           ")");
    }
    const unsigned sides = head[0x06] + 1u, sectors = head[0x08];
    const unsigned first = head[0x0A], last = head[0x0C];
    // First and last are single bytes here, so they need no upper limit as in MSA.
    if (sides > 2 || sectors < 1 || sectors > 63 || last < first) {
        return warningOnly("The DIM header gives no valid geometry");
    }
    // The 512 is fixed, not read from the header.
    out.text = "DIM, " + geometry(sides, last - first + 1, sectors, 512);
    if (head[0x03] != 0) out.text += ", used sectors only";
    return out;
}

DiskDescription describeStx(const unsigned char* head, std::size_t length, std::uintmax_t size) {
    DiskDescription out;
    if (length < 16 || head[0] != 'R' || head[1] != 'S' || head[2] != 'Y' || head[3] != 0) {
        return warningOnly("No Pasti header: this does not look like an STX disk image (" + sizeText(size) + ")");
    }
    // Once the signature matches, no further value is checked and no warning is set.
    out.text = "Pasti (STX) version " + std::to_string(le16(head + 4)) + ", " +
               plural(head[10], "track", "tracks") + " recorded";
    return out;
}

} // namespace

// Case does not matter, and the contents are not looked at; a wrongly named file is noticed only
// by its describer.
DiskFormat diskFormatOf(std::string_view fileName) {
    const std::string extension = lowerExtension(fileName);
    if (extension == ".st") return DiskFormat::St;
    if (extension == ".msa") return DiskFormat::Msa;
    if (extension == ".dim") return DiskFormat::Dim;
    if (extension == ".stx") return DiskFormat::Stx;
    return DiskFormat::None;
}

DiskDescription describeDisk(DiskFormat format, const unsigned char* head, std::size_t length,
                             std::uintmax_t size) {
    // `head` must hold at least this many readable bytes; `size` is that of the whole file and is
    // not limited.
    length = std::min(length, kDiskHeadBytes);
    switch (format) {
    case DiskFormat::St:
        return describeSt(head, length, size);
    case DiskFormat::Msa:
        return describeMsa(head, length, size);
    case DiskFormat::Dim:
        return describeDim(head, length, size);
    case DiskFormat::Stx:
        return describeStx(head, length, size);
    case DiskFormat::None:
        break;
    }
    return {"Not a disk image (.st, .msa, .dim, .stx)", true};
}

} // namespace fw::media
