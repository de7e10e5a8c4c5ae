#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fw::platform {

// A path as the interfaces carry it (UTF-8 on every system) and as the file
// system takes it, both ways.
std::filesystem::path toPath(const std::string& path);
std::string fromPath(const std::filesystem::path& path);

// Why writing `path` failed, in the user's terms: the folder is missing, is a
// file, is on a read-only file system, may not be written, or the name is
// taken by a folder. Falls back to the system's reason.
std::string writeFailureReason(const std::string& path, const std::string& systemReason);

// Why starting `program` failed, in the user's terms: there is no such
// program, it is a folder, or it is not marked as a program. Falls back to
// the system's reason.
std::string startFailureReason(const std::string& program, const std::string& systemReason);

// The symbolic link's target as it is written in the link, when `path` is a
// link (also one that leads nowhere); nothing otherwise.
std::optional<std::string> symbolicLinkTarget(const std::string& path);

// "a named pipe", "a folder", ... for a file that is not a regular one, given
// its POSIX st_mode.
std::string kindOfSpecialFile(std::uint32_t mode);

} // namespace fw::platform
