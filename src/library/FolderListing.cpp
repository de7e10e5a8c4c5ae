/*
 * Reads one level of a folder and sorts what it finds into library files and subfolders.
 * listFolder() gathers both in local lists and fills the caller's FolderEntries once the whole
 * folder has been read, so a failure leaves it empty. The stamps taken here are what
 * Library::refreshFolder() compares to decide whether a file must be read again.
 */
#include "library/FolderListing.h"

#include "library/SetUpReader.h"
#include "media/DiskSet.h"
#include "platform/FileFailures.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fw::library {

namespace fs = std::filesystem;

namespace {

// Follows links: a link has the time and size of its target, a broken one the zero stamp. The time
// counts nanoseconds, so 5 s and 20 ns give 5000000020.
FileStamp stampOf(const fs::directory_entry& entry) {
#ifndef _WIN32
    // One look at the file where std::filesystem takes two.
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0) return {};
    return {static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_size)};
#else
    std::error_code error;
    FileStamp stamp;
    const auto time = entry.last_write_time(error);
    if (!error)
        stamp.modified =
            std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    const auto size = entry.file_size(error);
    if (!error) stamp.size = size;
    return stamp;
#endif
}

std::string reasonOf(const std::error_code& error) {
    std::string text = error.message();
    return text.empty() ? std::string("unknown error") : text;
}

} // namespace

// The root keeps its single slash: "/" and "x.fwc" give "/x.fwc". A doubled slash would miss the
// index, which looks rows up by the exact text of the path.
std::string pathIn(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

FileStamp stampOf(const std::string& path) {
    std::error_code error;
    const fs::directory_entry entry(platform::toPath(path), error);
    if (error) return {};
    return stampOf(entry);
}

bool listFolder(const std::string& folder, FolderEntries& entries, std::string& error) {
    entries = {};
    std::error_code code;
    fs::directory_iterator it(platform::toPath(folder), code);
    if (code) {
        error = reasonOf(code);
        return false;
    }
    std::vector<std::pair<std::string, FolderEntries::File>> files;
    std::vector<std::string> subfolders;
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        const fs::directory_entry& entry = *it;
        const std::string name = platform::fromPath(entry.path().filename());
        std::error_code typeError;
        // A broken link counts as no folder, which lets a ".fwc" of that sort through to the file
        // test below.
        const bool isFolder = entry.is_directory(typeError); // follows links
        if (isFolder) {
            if (!name.empty() && name.front() != '.') subfolders.push_back(name);
            continue;
        }
        const bool setUp = isSetUpFile(name);
        if (!setUp && !(isDiskImageFile(name) && entry.is_regular_file(typeError))) continue;
        files.push_back({name, {pathIn(folder, name), setUp, stampOf(entry)}});
    }
    // A failing increment() can end the loop by itself, so the code is looked at once more.
    // Otherwise half a folder would pass for the whole, and refreshFolder() would drop the rows of
    // the rest.
    if (code) {
        error = reasonOf(code);
        return false;
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return media::naturalLess(a.first, b.first); });
    std::sort(subfolders.begin(), subfolders.end(), media::naturalLess);
    entries.files.reserve(files.size());
    for (auto& [name, file] : files)
        entries.files.push_back(std::move(file));
    for (const std::string& name : subfolders)
        entries.subfolders.push_back(pathIn(folder, name));
    return true;
}

} // namespace fw::library
