/*
 * Reads a file in binary mode into one string; an empty file gives an empty string, not nullopt.
 */
#include "platform/FileBytes.h"

#include <fstream>
#include <iterator>

namespace fw::platform {

std::optional<std::string> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace fw::platform
