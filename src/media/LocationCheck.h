#pragma once

#include "media/DiskImage.h"
#include "media/TosImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw::media {

// What the file system says about one path, looked at once. A file's first
// bytes are read only when asked for, and only from a regular file: a pipe or
// a device could block or never end.
struct PathFacts {
    enum class Type {
        Missing,     // nothing there
        File,        // a regular file
        Folder,      // a directory
        Special,     // a pipe, socket or device
        Unreachable, // the path itself could not be looked at
    };
    Type type = Type::Missing;
    bool readable = false; // a file could be opened, a folder listed
    std::string error;     // why it could not be reached or read
    std::uintmax_t size = 0;
    std::array<unsigned char, kTosHeaderBytes> head{};
    std::size_t headLength = 0;
};

PathFacts inspectPath(const std::string& path, bool readHead);

// What a path box on "Locations" holds. The emulator's folder is a folder
// that must also hold the emulator's program.
enum class LocationKind { DiskImage, Tos, Folder, EmulatorFolder };

constexpr bool holdsFolder(LocationKind kind) {
    return kind == LocationKind::Folder || kind == LocationKind::EmulatorFolder;
}

// The emulator's program, found in any letter case: a DOS archive unpacks to PACIFIST.EXE.
inline constexpr std::string_view kEmulatorProgram = "pacifist.exe";
inline constexpr std::string_view kNoEmulatorProgram = "No pacifist.exe in this folder";

// True when `folder` can be listed and holds no entry named `name` in any
// ASCII letter case. A folder that is missing or cannot be read gives false:
// what is wrong with it is told elsewhere.
bool folderLacks(const std::string& folder, std::string_view name);

// How the marker inside a path box looks: nothing, a note, a warning or an error.
enum class Severity { None, Info, Warning, Error };

struct LocationReport {
    Severity severity = Severity::None;
    std::string text;
    bool operator==(const LocationReport&) const = default;
};

// The description of the disk image at `path` (a .st, .msa, .dim or .stx),
// read from its first kDiskHeadBytes only, as the Diskette boxes' markers
// give it; empty for another file or one that cannot be read. `size`: the
// file's size when it is known already.
DiskDescription describeDiskFile(const std::string& path, std::optional<std::uintmax_t> size = std::nullopt);

// The check behind a path box's marker. An empty path has none. A path that is
// missing, of the wrong kind or unreadable is an error; a TOS box also says
// what its image is, and warns where the image does not fit `tosSlot` ("1.04");
// a Diskette box describes its disk image. An archive is looked into. The
// emulator's folder is an error without the emulator's program.
LocationReport checkLocation(const std::string& path, LocationKind kind, std::string_view tosSlot = {});

struct ArchiveContents;
// The report for a box that names an archive: what it holds that the box can
// use ("Archive: 2 disk images (GAME_1.ST, GAME_2.ST)", "Archive: TOS 1.04, UK,
// PAL"), or why it cannot be used.
LocationReport archiveReport(const ArchiveContents& contents, LocationKind kind, std::string_view tosSlot);

// The report for a TOS box whose file was identified as `tos`.
LocationReport tosReport(const TosIdentity& tos, std::string_view tosSlot);

// A path as the emulator finds it: the emulator runs in its own folder
// `emulatorFolder`, so a relative path is taken from there. An absolute path,
// an empty one, or any path while that folder is not set stays as it is.
std::string pathFromEmulatorFolder(const std::string& path, const std::string& emulatorFolder);

} // namespace fw::media
