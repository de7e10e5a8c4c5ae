#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fw::library {

// What a row of the library stands for.
enum class RowKind {
    SetUp,            // a .fwc file
    DiskWithoutSetUp, // a disk image (.st, .msa, .dim, .stx) that no set-up names
};

// The heading of the disk images that no set-up names.
inline constexpr const char* kDisksWithoutSetUpHeading = "Disk images without a set-up";
// Disk A of a set-up that uses the PC's own drive A.
inline constexpr const char* kPcDriveA = "PC drive A";

// When and how a file was last seen on disk, to tell a changed file from an
// unchanged one when a folder is looked at again.
struct FileStamp {
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::uint64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// One row of the library: a set-up, or a disk image without one. All texts
// are UTF-8.
struct LibraryRow {
    RowKind kind = RowKind::SetUp;
    std::string path;   // the file, absolute: the row's key
    std::string folder; // the folder the file is in (absolute)
    std::string root;   // the chosen library folder it was found under
    // The file name without ".fwc" (for a disk image: its file name).
    std::string name;

    // Set-ups only; all empty for a file that cannot be read.
    std::string diskA;     // the image's file name, kPcDriveA, or empty
    std::string diskB;     // the image's file name, or empty
    std::string diskAPath; // as the emulator finds them (a relative path is
    std::string diskBPath; // taken from the PaCifiST folder); empty for none
    // The default TOS slot's image as its header identifies it: "TOS 1.04 UK";
    // "TOS 1.04 UK (byte-swapped)", "not a TOS image", "missing", "cannot be
    // read"; empty when no TOS image is set.
    std::string tos;
    std::string memory; // as on "Memory/Sound": "1 MB" ... "14 MB"

    // Why the file cannot be read as a set-up: the same reason that "Load
    // Configuration" gives ("line 1, field 17 (Use PC A: As ST A on
    // Locations): 3 is not a check box value (0, 1 or 2)", "Permission
    // denied"). Empty for a readable set-up. Such a row stays in the list.
    std::string failure;
    // The file itself could not be read (missing, no rights, not a regular
    // file), as opposed to read but not a valid set-up.
    bool openFailed = false;

    // This machine's record of the file (kept by the library, see
    // platform::LibraryStore).
    std::optional<std::int64_t> lastStarted; // seconds since the epoch
    bool favourite = false;

    FileStamp stamp;

    bool readable() const { return failure.empty(); }
};

// "2026-12-22": the day of `secondsSinceEpoch` in local time.
std::string isoDate(std::int64_t secondsSinceEpoch);

// The message that "Load Configuration" shows for `row`'s failure:
// "Could not load "PATH": REASON. No setting was changed." (or "Could not
// open" when the file itself could not be read). Empty for a readable row.
std::string loadFailureMessage(const LibraryRow& row);

} // namespace fw::library
