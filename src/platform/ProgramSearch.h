#pragma once

#include <optional>
#include <string>

namespace fw::platform {

// The first executable file called `name` in the folders of `pathVariable`
// (a PATH value, ":"-separated; an empty entry is the current folder).
std::optional<std::string> findOnPath(const std::string& name, const std::string& pathVariable);

// Whether `path` is a file that this user may execute.
bool isExecutableFile(const std::string& path);

} // namespace fw::platform
