/*
 * Tries the folders of a PATH value in order and returns the first candidate that passes the
 * executable check, so the order of the entries decides between programs of the same name.
 */
#include "platform/ProgramSearch.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fw::platform {

bool isExecutableFile(const std::string& path) {
    // With an error_code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
#ifdef _WIN32
    return true;
#else
    return ::access(path.c_str(), X_OK) == 0;
#endif
}

std::optional<std::string> findOnPath(const std::string& name, const std::string& pathVariable) {
#ifdef _WIN32
    constexpr char kSeparator = ';';
#else
    constexpr char kSeparator = ':';
#endif
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = pathVariable.find(kSeparator, start);
        const std::string_view folder =
            std::string_view(pathVariable).substr(start, end == std::string::npos ? end : end - start);
        // In "/a::/b" the middle entry is empty and gives "./name". An absolute `name` replaces
        // the folder altogether, as path's "/" operator does.
        const std::string candidate = (std::filesystem::path(folder.empty() ? "." : folder) / name).string();
        if (isExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

} // namespace fw::platform
