#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw::platform {

// How the system writes directory paths. The picker works on full paths in
// the system's own notation: "C:\Games\ST" on Windows, "/home/ann/st" elsewhere.
enum class PathStyle { Posix, Windows };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The path with the style's own separators, no doubled separators and no
// trailing separator, except that a root keeps its own: "C:\", "\\host\share\", "/".
std::string normalizedPath(std::string_view path, PathStyle style);

// True for a root: "/", "C:\", "\\host\share\" (given in normalized form).
bool isRootPath(std::string_view path, PathStyle style);

// The root and every directory down to and including `path`, outermost first.
std::vector<std::string> pathAncestors(std::string_view path, PathStyle style);

// The subdirectory `name` of `directory`.
std::string childPath(std::string_view directory, std::string_view name, PathStyle style);

// The last part of a path: a directory's own name, or the root itself.
std::string pathLeaf(std::string_view path, PathStyle style);

// True when `path` lies in the tree under `root` (or is that root). Windows
// compares without regard to letter case.
bool pathIsUnder(std::string_view path, std::string_view root, PathStyle style);

} // namespace fw::platform
