#include "platform/FileSystemListing.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fw::platform {

namespace {

// Paths cross this interface as UTF-8 on every system.
fs::path toPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string toUtf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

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
    return normalizedPath(toUtf8(cwd), pathStyle());
}

std::string FileSystemListing::currentDirectoryOf(const Drive& drive) {
#ifdef _WIN32
    // "D:" alone names the current directory of drive D.
    if (drive.root.size() >= 2 && drive.root[1] == ':') {
        std::error_code error;
        const auto where = fs::absolute(toPath(drive.root.substr(0, 2)), error);
        if (!error) return normalizedPath(toUtf8(where), pathStyle());
    }
#endif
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
    std::vector<std::string> found;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return Outcome::failure(error.message());
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue; // files, and links that lead nowhere
        auto name = toUtf8(it->path().filename());
        if (name.empty() || name.front() == '.') continue;
        found.push_back(std::move(name));
    }
    if (error) return Outcome::failure(error.message());
    names = std::move(found);
    return Outcome::success();
}

} // namespace fw::platform
