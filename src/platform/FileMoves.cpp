/*
 * Renames files without replacing others and moves them to the trash, using POSIX calls; on
 * Windows both functions just return a failure. moveToTrash picks a trash folder on the file's own
 * file system, because rename cannot cross from one to another. ownFolders then makes that folder
 * ready, and moveInto reserves a name with an info file before it moves the file. Errors come back
 * as Outcome texts.
 */
#include "platform/FileMoves.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::platform {

#ifndef _WIN32

namespace {

// Takes the error as a value, so callers can save errno before a cleanup call changes it.
std::string systemReason(int error) { return std::strerror(error); }

// "/a" gives "/", and "a" gives ".".
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole name is returned.
std::string leafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A folder of our own for the trash: made with rights for the user alone, or
// there already as a real folder (not a link) that the user owns.
bool ownFolder(const std::string& path) {
    // mkdir comes first and the check only after EEXIST, so there is no gap between looking and
    // creating. lstat then sees a link as a link instead of its target.
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The order matters: the trash folder must exist before its subfolders, and the first failure ends
// the chain.
bool ownFolders(const std::string& trash) {
    return ownFolder(trash) && ownFolder(trash + "/files") && ownFolder(trash + "/info");
}

// Makes `path` and the folders above it, as `mkdir -p` does.
void makeFolders(const std::string& path) {
    // Starts at 1 to skip the leading slash: "/home/ann" makes "/home", then "/home/ann". Results
    // are ignored because folders that exist fail as well; the caller checks the final path with
    // stat.
    for (std::size_t at = 1; at <= path.size(); ++at)
        if (at == path.size() || path[at] == '/') ::mkdir(path.substr(0, at).c_str(), 0700);
}

// The path as the trash info file writes it: RFC 2396 escapes, "/" kept.
std::string escaped(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, so that u >> 4 stays within 0 to 15 for bytes from 0x80 up. Each byte of a
        // UTF-8 character is escaped by itself, and a space becomes "%20".
        const auto u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                          std::string_view("-_.!~*'()/").find(c) != std::string_view::npos;
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// Local time without a zone; the text has 19 characters for a four-digit year.
std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// "Game.fwc", then "Game.2.fwc", "Game.3.fwc", ...
std::string candidate(const std::string& name, int n) {
    if (n == 1) return name;
    const auto dot = name.find_last_of('.');
    // A dot at the very start is no extension: ".profile" becomes ".profile.2".
    if (dot == std::string::npos || dot == 0) return name + "." + std::to_string(n);
    return name.substr(0, dot) + "." + std::to_string(n) + name.substr(dot);
}

// Moves `path` into the trash folder `trash` (with files/ and info/),
// writing its info file first, as the freedesktop.org trash rules ask.
Outcome moveInto(const std::string& trash, const std::string& path, const std::string& infoPath,
                 std::string* trashedAs) {
    // infoPath is what the info file records: the full path in the home trash, or the path
    // relative to the top folder in a trash on another drive.
    const std::string info = "[Trash Info]\nPath=" + escaped(infoPath) + "\nDeletionDate=" + now() + "\n";
    const std::string name = leafOf(path);
    for (int n = 1; n < 10000; ++n) {
        const std::string inTrash = candidate(name, n);
        const std::string infoFile = trash + "/info/" + inTrash + ".trashinfo";
        const std::string target = trash + "/files/" + inTrash;
        // O_EXCL makes creating the info file the reservation of the name: of two programs
        // trashing "Game.fwc" at once, only one gets it, and the other moves on to "Game.2.fwc".
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Outcome::failure("the trash cannot be written (" + systemReason(errno) + ")");
        }
        // A short write counts as failure, and close is checked because some file systems report a
        // full disk only then.
        const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
        const bool closed = ::close(fd) == 0;
        struct stat st {};
        // A free info name does not prove that files/ is free: a file may lie there without its
        // info. rename would replace it, so the target must be absent.
        if (written && closed && ::lstat(target.c_str(), &st) != 0 && errno == ENOENT) {
            if (::rename(path.c_str(), target.c_str()) == 0) {
                if (trashedAs) *trashedAs = target;
                return Outcome::success();
            }
            // Saved before unlink, which may change errno.
            const int error = errno;
            ::unlink(infoFile.c_str());
            return Outcome::failure(systemReason(error));
        }
        ::unlink(infoFile.c_str());
        // With the info file written well, the target name was the obstacle and the next number is
        // tried. A failed write would likely fail again, so it ends the search.
        if (!written || !closed)
            return Outcome::failure("the trash cannot be written (the disk may be full)");
    }
    return Outcome::failure("the trash holds too many files of that name");
}

// An unset variable and an empty one look the same to the caller.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Outcome renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    // The kernel checks and renames in one step, so no file can appear under the new name in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Outcome::success();
    if (errno == EEXIST) return Outcome::failure(kNameTaken);
    // EINVAL and ENOSYS mean that the file system or kernel lacks this call, and the way below is
    // tried; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return Outcome::failure(systemReason(errno));
#endif
    // A file system that cannot rename without replacing: a second name
    // first (refused when taken), then the old one goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Outcome::success();
    }
    if (errno == EEXIST) return Outcome::failure(kNameTaken);
    struct stat st {};
    // Reached when no hard link can be made, as for a folder. lstat also counts a link that leads
    // nowhere as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return Outcome::failure(kNameTaken);
    if (::rename(from.c_str(), to.c_str()) == 0) return Outcome::success();
    return Outcome::failure(systemReason(errno));
}

Outcome moveToTrash(const std::string& path, std::string* trashedAs, const std::string& dataHome,
                    const std::string& home) {
    struct stat file {};
    // The climb through parent folders below ends at "/", and the info file needs a full path to
    // start from.
    if (path.empty() || path.front() != '/') return Outcome::failure("the path is not absolute");
    // lstat, so that a link is itself moved to the trash and not judged by its target.
    if (::lstat(path.c_str(), &file) != 0) return Outcome::failure(systemReason(errno));

    // The user's own trash, when it is on the same file system as the file.
    std::string data = dataHome.empty() ? environment("XDG_DATA_HOME") : dataHome;
    // A relative XDG_DATA_HOME is ignored in favour of the default folder under the home
    // directory.
    if (data.empty() || data.front() != '/') {
        const std::string h = home.empty() ? environment("HOME") : home;
        if (!h.empty()) data = h + "/.local/share";
    }
    if (!data.empty() && data.front() == '/') {
        // Made before stat, so that a new account without this folder can still use its own trash.
        makeFolders(data);
        struct stat st {};
        if (::stat(data.c_str(), &st) == 0 && st.st_dev == file.st_dev) {
            const std::string trash = data + "/Trash";
            // If the folders cannot be used, the search goes on below; once moveInto is called,
            // its result is final.
            if (ownFolders(trash)) return moveInto(trash, path, path, trashedAs);
        }
    }

    // Else the trash at the top of the file's own file system.
    std::string top = parentOf(path);
    // Climbs while the parent is on the same file system. For "/media/usb/a/b.txt" it goes from
    // "/media/usb/a" to "/media/usb" and stops there if "/media" is on another one.
    for (;;) {
        if (top == "/") break;
        const std::string up = parentOf(top);
        struct stat st {};
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != file.st_dev) break;
        top = up;
    }
    // Empty for "/", so that the joined paths do not begin with two slashes and the + 1 below
    // skips just one: "/media/usb/a/b.txt" becomes "a/b.txt".
    const std::string prefix = top == "/" ? std::string() : top;
    const std::string relative = path.substr(prefix.size() + 1);
    const std::string uid = std::to_string(::getuid());
    struct stat shared {};
    const std::string sharedTrash = prefix + "/.Trash";
    // A shared trash counts only as a real folder with the sticky bit.
    if (::lstat(sharedTrash.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) &&
        ownFolders(sharedTrash + "/" + uid))
        return moveInto(sharedTrash + "/" + uid, path, relative, trashedAs);
    // The user's number keeps the trash folders of several users on one drive apart, such as
    // ".Trash-1000" for user 1000.
    const std::string ownTrash = prefix + "/.Trash-" + uid;
    if (ownFolders(ownTrash)) return moveInto(ownTrash, path, relative, trashedAs);
    return Outcome::failure("the drive that holds it has no trash that can take it (" + top + ")");
}

#else

// The Windows versions touch no file and leave `trashedAs` unset, so callers must handle the
// failure.
Outcome renameWithoutReplacing(const std::string& from, const std::string& to) {
    (void)from;
    (void)to;
    return Outcome::failure("renaming is not available on this system yet");
}

Outcome moveToTrash(const std::string& path, std::string* trashedAs, const std::string& dataHome,
                    const std::string& home) {
    (void)path;
    (void)trashedAs;
    (void)dataHome;
    (void)home;
    return Outcome::failure("the trash is not available on this system yet");
}

#endif

} // namespace fw::platform
