#pragma once

#include "platform/Outcome.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::media {

struct ArchiveLibrary;

// The archives that the Diskette and TOS boxes may name, told by the file
// name's extension in any letter case. A gzip file (game.st.gz) holds one
// member: the file named by the archive's name without ".gz".
enum class ArchiveFormat { Zip, SevenZip, Gzip };

std::optional<ArchiveFormat> archiveFormatOf(std::string_view fileName);
inline bool isArchiveName(std::string_view fileName) { return archiveFormatOf(fileName).has_value(); }
// "ZIP archive", "7z archive", "gzip file"
std::string_view archiveFormatName(ArchiveFormat format);

// Beyond these an archive is refused: a member or a whole that would fill the
// disk is not a game.
inline constexpr std::uintmax_t kMaxMemberBytes = 64ull * 1024 * 1024;
inline constexpr std::uintmax_t kMaxUnpackedBytes = 256ull * 1024 * 1024;

struct ArchiveMember {
    std::string name;     // as the archive names it, folders included
    std::string fileName; // its last part
    std::uintmax_t size = 0;
    bool kept = false;    // `bytes` holds the member
    std::string bytes;
};

// Why an archive cannot be used.
enum class ArchiveProblem {
    None,
    Unreadable,    // it cannot be opened or is not a regular file
    NotThisFormat, // a .zip that is not a ZIP archive, ...
    Broken,        // truncated or corrupt
    Encrypted,
    UnsafeName,    // a member name that leads outside the unpacking folder
    Special,       // a link or device member
    TooLarge,
    NoLibrary,     // libarchive could not be loaded, so no archive can be read
};

struct ArchiveScan {
    ArchiveFormat format = ArchiveFormat::Zip;
    std::vector<ArchiveMember> members; // the regular files, in archive order
    ArchiveProblem problem = ArchiveProblem::None;
    std::string reason; // what is wrong, for a message: "it is encrypted (GAME.ST)"
    bool ok() const { return problem == ArchiveProblem::None; }
};

// Whether a member name stays inside the folder it is unpacked into: no
// absolute name, no drive letter, no ".." part.
bool safeMemberName(std::string_view name);

// Reads the whole archive at `path` and checks every member (name, kind,
// encryption, size, the data itself); keeps the bytes of the members for
// which `keep(member)` says so (their name and size are known then), at most
// their first `keepAtMost` bytes.
ArchiveScan scanArchive(const std::string& path,
                        const std::function<bool(const ArchiveMember&)>& keep = {},
                        std::size_t keepAtMost = static_cast<std::size_t>(-1));

// Writes the archive anew with the members named in `replacements` (by their
// full name) holding the new bytes, and every other member as it was: into a
// new file beside it, synced, then renamed over the old one, so the old or
// the new archive is whole at any moment. On failure the old archive is
// untouched and no new file is left behind.
platform::Outcome replaceMembers(const std::string& path, const std::map<std::string, std::string>& replacements);

// The two above on a given libarchive instead of the process's own
// (archiveLibrary(), loaded at the first archive): what a library that could
// not be loaded gives can be tried with one that does not exist.
ArchiveScan scanArchive(const ArchiveLibrary& library, const std::string& path,
                        const std::function<bool(const ArchiveMember&)>& keep = {},
                        std::size_t keepAtMost = static_cast<std::size_t>(-1));
platform::Outcome replaceMembers(const ArchiveLibrary& library, const std::string& path,
                                 const std::map<std::string, std::string>& replacements);

} // namespace fw::media
