#pragma once

#include "platform/Outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw::platform {

// The largest file that read() takes. The largest real configuration file is
// one record of under 2 KB; this keeps a huge or endless file from filling
// the memory.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{64} << 20;

// Text files in the system's 8-bit encoding. Texts in the program are UTF-8;
// the implementation converts on the way in and out.
class TextFiles {
public:
    virtual ~TextFiles() = default;

    // Creates or replaces `path` with `text` (line ends are already in it).
    // The file is replaced only when it has been written completely: on any
    // failure the previous file stays exactly as it was.
    virtual Outcome replace(const std::string& path, std::string_view text) = 0;

    // Reads the whole file into `text`. Where the system's 8-bit encoding is
    // UTF-8 the bytes come as they are, so a reader can take a piece that is
    // not UTF-8 as what it is (see ConfigReader); elsewhere they are converted
    // to UTF-8. Only a regular file of at most kMaxTextFileBytes is read: a
    // named pipe, a device or a folder is refused before any byte is read.
    virtual Outcome read(const std::string& path, std::string& text) = 0;

    // Where `path` leads when it is a symbolic link (also one that leads
    // nowhere), as the link gives it; nothing when it is not a link.
    virtual std::optional<std::string> linkTarget(const std::string& path) {
        (void)path;
        return std::nullopt;
    }
};

} // namespace fw::platform
