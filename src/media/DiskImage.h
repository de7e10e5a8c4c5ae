#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw::media {

// The kinds of Atari ST disk image, told by the file name's extension in any
// letter case: .st (raw sectors), .msa (Magic Shadow Archiver), .dim
// (FastCopy Pro), .stx (Pasti).
enum class DiskFormat { None, St, Msa, Dim, Stx };

DiskFormat diskFormatOf(std::string_view fileName);
inline bool isDiskImageName(std::string_view fileName) { return diskFormatOf(fileName) != DiskFormat::None; }

// The bytes of a disk image's start that its description needs: a .st's boot
// sector and root directory lie within them on every usual geometry.
inline constexpr std::size_t kDiskHeadBytes = 32 * 1024;

struct DiskDescription {
    std::string text;     // "2 sides, 80 tracks, 9 sectors per track, 512 bytes per sector, label \"GAME\""
    bool warning = false; // the header cannot be read, or the size does not fit it
};

// Describes a disk image of `format` from its first `length` bytes (at most
// kDiskHeadBytes are looked at) and its whole size.
DiskDescription describeDisk(DiskFormat format, const unsigned char* head, std::size_t length,
                             std::uintmax_t size);

} // namespace fw::media
