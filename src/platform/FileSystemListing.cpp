/*
 * Lists folders through std::filesystem, passing paths through normalizedPath so that they can be
 * compared as text. The current directory is the starting point: drives() takes its topmost
 * ancestor as the sole drive, and currentDirectoryOf() checks which drive holds it. File system
 * errors come back as an empty path or a failed Outcome, not as exceptions from the calls given an
 * error code.
 */
#include "platform/FileSystemListing.h"

#include "platform/FileFailures.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fw::platform {

std::vector<Drive> FileSystemListing::drives() {
    const auto cwd = currentDirectory();
    const auto root = pathAncestors(cwd, pathStyle());
    const std::string top = root.empty() ? normalizedPath("/", pathStyle()) : root.front();
    return {{top, top}};
}

std::string FileSystemListing::currentDirectory() {
    std::error_code error;
    const auto cwd = fs::current_path(error);
    if (error) return {};
    return normalizedPath(fromPath(cwd), pathStyle());
}

std::string FileSystemListing::currentDirectoryOf(const Drive& drive) {
#ifdef _WIN32
    // "D:" alone names the current directory of drive D.
    if (drive.root.size() >= 2 && drive.root[1] == ':') {
        std::error_code error;
        const auto where = fs::absolute(toPath(drive.root.substr(0, 2)), error);
        if (!error) return normalizedPath(fromPath(where), pathStyle());
    }
#endif
    // Only the drive that holds the current directory answers with it; another drive answers with
    // its own root.
    const auto all = drives();
    const auto cwd = currentDirectory();
    const int holder = driveIndexOf(all, cwd, pathStyle());
    if (holder >= 0 &&
        normalizedPath(all[holder].root, pathStyle()) == normalizedPath(drive.root, pathStyle()))
        return cwd;
    return normalizedPath(drive.root, pathStyle());
}

Outcome FileSystemListing::subdirectories(const std::string& path, std::vector<std::string>& names) {
    std::error_code error;
    fs::directory_iterator it(toPath(path), error);
    if (error) return Outcome::failure(error.message());
    // Collected apart, so `names` keeps its old content when the listing fails halfway.
    std::vector<std::string> found;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return Outcome::failure(error.message());
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue; // files, and links that lead nowhere
        auto name = fromPath(it->path().filename());
        if (name.empty() || name.front() == '.') continue;
        found.push_back(std::move(name));
    }
    // A failed increment turns the iterator into the end, so the loop stops before its own check
    // sees the error.
    if (error) return Outcome::failure(error.message());
    names = std::move(found);
    return Outcome::success();
}

} // namespace fw::platform
