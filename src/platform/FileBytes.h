#pragma once

#include <optional>
#include <string>

namespace fw::platform {

// The whole content of a file, byte for byte; nullopt when it cannot be opened
// or read to its end.
std::optional<std::string> readFileBytes(const std::string& path);

} // namespace fw::platform
