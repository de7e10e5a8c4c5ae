/*
 * Finds a readable reason for a failure that has already happened by looking at the file system
 * again, so the answer describes its state at the time of the call. The write and start checks
 * return at the first cause that fits and otherwise hand back the caller's system text. Paths pass
 * through toPath for the std::filesystem calls and go as plain strings to the POSIX ones.
 */
#include "platform/FileFailures.h"

#include "platform/FileDialog.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace fw::platform {

namespace fs = std::filesystem;

// The char8_t string makes std::filesystem read the bytes as UTF-8 instead of the system's narrow
// encoding.
fs::path toPath(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string fromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

std::string folderOf(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return ".";
    // For "/file" the folder is "/", not an empty string.
    return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

#ifndef _WIN32
// A failed query counts as not read-only and leaves the answer to the checks that follow.
bool onReadOnlyFileSystem(const std::string& folder) {
    struct statvfs info {};
    return ::statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}
#endif

} // namespace

std::string writeFailureReason(const std::string& path, const std::string& systemReason) {
    const std::string folder = folderOf(path);
    std::error_code error;
    const auto folderStatus = fs::status(toPath(folder), error);
    // The type is tested before `error`, since a missing folder may set the error code too.
    if (folderStatus.type() == fs::file_type::not_found) return "the folder does not exist";
    // With an error set the type is unknown, and nothing is claimed about the folder being a file.
    if (!error && folderStatus.type() != fs::file_type::directory)
        return "\"" + fileTitleOf(folder) + "\" is a file, not a folder";
    if (fs::is_directory(toPath(path), error))
        return "there is a folder named \"" + fileTitleOf(path) + "\" in its place";
#ifndef _WIN32
    if (onReadOnlyFileSystem(folder)) return "the folder is on a read-only disk or share";
    // What creating a file there says; the permission bits alone do not tell
    // (root ignores them, an immutable folder refuses root as well).
    std::string probe = folder + "/.fenwarde-probe-XXXXXX";
    // mkstemp writes the chosen name over the X's, hence the writable buffer, and creates a new
    // file without touching an existing one.
    const int fd = ::mkstemp(probe.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        // The folder does take new files, so the cause lies elsewhere and the system's text is the
        // best answer.
        return systemReason;
    }
    // errno is still the one mkstemp set; a call placed in between could overwrite it.
    switch (errno) {
    case EROFS:
        return "the folder is on a read-only disk or share";
    case EACCES:
    case EPERM:
        return "you have no permission to create files in the folder";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    default:
        break;
    }
#endif
    return systemReason;
}

std::string startFailureReason(const std::string& program, const std::string& systemReason) {
    const std::string name = fileTitleOf(program);
    std::error_code error;
    // Follows links, so a link to the emulator is judged by what it leads to.
    const auto status = fs::status(toPath(program), error);
    if (status.type() == fs::file_type::not_found) return "there is no " + name + " in that folder";
    if (status.type() == fs::file_type::directory) return name + " there is a folder, not the emulator";
#ifndef _WIN32
    // Asks for the right of the user running this program, not just for any execute bit.
    if (::access(program.c_str(), X_OK) != 0) return name + " there is not marked as a program that may run";
#endif
    return systemReason;
}

std::optional<std::string> symbolicLinkTarget(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow the link, so one that leads nowhere is still found.
    if (!fs::is_symlink(fs::symlink_status(toPath(path), error))) return std::nullopt;
    const auto target = fs::read_symlink(toPath(path), error);
    // It is known to be a link by now, so the caller gets a text rather than nullopt.
    if (error) return std::string("somewhere that cannot be read");
    return fromPath(target);
}

std::string kindOfSpecialFile(std::uint32_t mode) {
#ifndef _WIN32
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
#else
    (void)mode;
#endif
    // A regular file's mode would end here too; callers rule that out first.
    return "a special file";
}

} // namespace fw::platform
