/*
 * Works out which folders the library uses and brings their paths into one form. ownSetUpFolder()
 * and offeredFolders() propose folders, and normalizedFolders() gives paths the form in which
 * Library compares them as plain text. Only ensureFolder() writes to the disk.
 */
#include "library/LibraryFolders.h"

#include "platform/FileFailures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fw::library {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string withoutTrailingSlash(std::string path) {
    // Stops at one character so that "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string ownSetUpFolder(const std::string& dataHome, const std::string& home) {
    std::string data = dataHome.empty() ? environment("XDG_DATA_HOME") : dataHome;
    // The XDG base directory rules: a relative value is to be ignored.
    if (data.empty() || data.front() != '/') {
        // An argument wins over the environment. With no usable data folder and a home of "/h/",
        // the result is "/h/.local/share/fenwarde/setups".
        const std::string h = home.empty() ? environment("HOME") : home;
        data = withoutTrailingSlash(h) + "/.local/share";
    }
    return withoutTrailingSlash(data) + "/fenwarde/setups";
}

std::vector<std::string> offeredFolders(const std::string& lastSetUp, const std::string& ownFolder) {
    std::vector<std::string> folders;
    if (!lastSetUp.empty()) {
        // A bare file name has no parent path and offers no folder.
        const fs::path folder = platform::toPath(lastSetUp).parent_path();
        if (!folder.empty()) folders.push_back(platform::fromPath(folder));
    }
    if (!ownFolder.empty()) folders.push_back(ownFolder);
    return normalizedFolders(folders);
}

platform::Outcome ensureFolder(const std::string& folder) {
    std::error_code error;
    // A folder that is already there is no error, so this can be called before each scan.
    fs::create_directories(platform::toPath(folder), error);
    if (error)
        return platform::Outcome::failure("Could not make the folder \"" + folder + "\": " + error.message() +
                                          ".");
    return platform::Outcome::success();
}

std::vector<std::string> normalizedFolders(const std::vector<std::string>& folders, const std::string& base) {
    std::vector<std::string> out;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        fs::path path = platform::toPath(folder);
        if (path.is_relative()) {
            std::error_code error;
            const fs::path from = base.empty() ? fs::current_path(error) : platform::toPath(base);
            path = from / path;
        }
        // Works on the text alone: the folder need not exist, and links are not resolved. With the
        // base "/b", "x/../y/" becomes "/b/y".
        std::string text = withoutTrailingSlash(platform::fromPath(path.lexically_normal()));
        // Compared after normalizing, so "/a/" and "/a/./" count as one folder.
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    }
    return out;
}

} // namespace fw::library
