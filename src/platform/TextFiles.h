#pragma once

#include "platform/Outcome.h"

#include <string>
#include <string_view>

namespace fw::platform {

// Text files in the system's 8-bit encoding. Texts in the program are UTF-8;
// the implementation converts on the way in and out.
class TextFiles {
public:
    virtual ~TextFiles() = default;

    // Creates or replaces `path` with `text` (line ends are already in it).
    // The file is replaced only when it has been written completely: on any
    // failure the previous file stays exactly as it was.
    virtual Outcome replace(const std::string& path, std::string_view text) = 0;

    // Reads the whole file into `text`, converted to UTF-8.
    virtual Outcome read(const std::string& path, std::string& text) = 0;
};

} // namespace fw::platform
