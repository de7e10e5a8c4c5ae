/*
 * Works on path strings alone, without asking the file system whether anything exists.
 * normalizedPath is the base: the other public functions bring their paths into that form before
 * they measure or cut them, while isRootPath takes its argument as it stands. rootLength decides
 * how much of a path may never be cut away.
 */
#include "platform/DirectoryPaths.h"

#include <cctype>

namespace fw::platform {

namespace {

// In Posix style a backslash is an ordinary character of a name.
bool isSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::Windows && c == '\\'); }

char separatorOf(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

// Length of the root at the start of a normalized path (0 for a relative path).
std::size_t rootLength(std::string_view path, PathStyle style) {
    if (style == PathStyle::Posix) return !path.empty() && path[0] == '/' ? 1 : 0;
    // "C:\Games" has a root of 3 characters and "C:Games" one of 2; normalizedPath turns the
    // second form into the first.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // \\host\share\ : the root runs to the separator after the share name.
        auto hostEnd = path.find('\\', 2);
        if (hostEnd == std::string_view::npos) return path.size();
        auto shareEnd = path.find('\\', hostEnd + 1);
        // In "\\host\share\x" the separator after the share is at index 12, so the root is 13
        // long.
        return shareEnd == std::string_view::npos ? path.size() : shareEnd + 1;
    }
    return !path.empty() && path[0] == '\\' ? 1 : 0;
}

} // namespace

std::string normalizedPath(std::string_view path, PathStyle style) {
    const char sep = separatorOf(style);
    std::string out;
    // One character more than the input, for the root separator that may be added below.
    out.reserve(path.size() + 1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Separators are unified before the comparison, so a mixed run such as "/\" folds too.
        const char c = isSeparator(path[i], style) ? sep : path[i];
        // Keep the leading pair of a Windows network path, fold every other run.
        if (c == sep && !out.empty() && out.back() == sep && !(style == PathStyle::Windows && i == 1))
            continue;
        out.push_back(c);
    }
    // Measured only now, because rootLength knows just the style's own separator.
    std::size_t root = rootLength(out, style);
    if (style == PathStyle::Windows && root == 2 && out.size() >= 2 && out[1] == ':') {
        out.insert(2, 1, sep); // "C:" names the drive's root here
        root = 3;
    } else if (style == PathStyle::Windows && root == out.size() && out.size() > 2 && out[0] == sep &&
               out[1] == sep && out.back() != sep) {
        out.push_back(sep); // "\\host\share" gets its root separator
        root = out.size();
    }
    // Stops at the root, so "/home/" loses its last separator but "/" keeps it.
    while (out.size() > root && out.back() == sep)
        out.pop_back();
    return out;
}

// An empty path has root length 0, equal to its size, and needs its own test to be no root.
bool isRootPath(std::string_view path, PathStyle style) {
    return !path.empty() && rootLength(path, style) == path.size();
}

std::vector<std::string> pathAncestors(std::string_view path, PathStyle style) {
    const std::string full = normalizedPath(path, style);
    const char sep = separatorOf(style);
    const std::size_t root = rootLength(full, style);
    std::vector<std::string> chain;
    // "/home/ann" gives "/", "/home", "/home/ann"; a relative "a/b" has no root entry and gives
    // "a", "a/b".
    if (root > 0) chain.push_back(full.substr(0, root));
    std::size_t pos = root;
    while (pos < full.size()) {
        auto next = full.find(sep, pos);
        if (next == std::string::npos) next = full.size();
        chain.push_back(full.substr(0, next));
        pos = next + 1;
    }
    return chain;
}

std::string childPath(std::string_view directory, std::string_view name, PathStyle style) {
    std::string dir = normalizedPath(directory, style);
    // A root already ends in a separator, and an empty directory must not turn the name into an
    // absolute path.
    if (!dir.empty() && !isRootPath(dir, style)) dir.push_back(separatorOf(style));
    dir.append(name);
    return dir;
}

std::string pathLeaf(std::string_view path, PathStyle style) {
    const std::string full = normalizedPath(path, style);
    if (isRootPath(full, style)) return full;
    const auto sep = full.find_last_of(separatorOf(style));
    return sep == std::string::npos ? full : full.substr(sep + 1);
}

bool pathIsUnder(std::string_view path, std::string_view root, PathStyle style) {
    const std::string p = normalizedPath(path, style);
    const std::string r = normalizedPath(root, style);
    // An empty root holds nothing. The size test also keeps p[i] within bounds in the loop.
    if (r.empty() || p.size() < r.size()) return false;
    for (std::size_t i = 0; i < r.size(); ++i) {
        char a = p[i], b = r[i];
        if (style == PathStyle::Windows) {
            // tolower is undefined for negative values, which a plain char can hold for UTF-8
            // bytes.
            a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
            b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
        }
        if (a != b) return false;
    }
    // The match must end at a separator, or "/home/anna" would count as lying under "/home/ann". A
    // root such as "/" brings its own separator.
    return p.size() == r.size() || r.back() == separatorOf(style) || p[r.size()] == separatorOf(style);
}

} // namespace fw::platform
