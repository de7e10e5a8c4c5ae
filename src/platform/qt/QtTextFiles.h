#pragma once

#include "platform/TextFiles.h"

#include <string>
#include <string_view>

namespace fw::platform {

// UTF-8 text as bytes of the system's 8-bit encoding: the ANSI code page on
// Windows, elsewhere the locale's (UTF-8). Characters that the encoding
// cannot hold become "?".
std::string toSystemEncoding(std::string_view utf8);

// Bytes of the system's 8-bit encoding as UTF-8. Where that encoding is UTF-8
// the bytes stay as they are, also those that are not valid UTF-8: the reader
// of a file decides what they mean, piece by piece.
std::string fromSystemEncoding(std::string_view bytes);

// Text files on disk. A replacement is written to a temporary file beside the
// target and renamed over it only when complete.
class QtTextFiles final : public TextFiles {
public:
    Outcome replace(const std::string& path, std::string_view text) override;
    Outcome read(const std::string& path, std::string& text) override;
    std::optional<std::string> linkTarget(const std::string& path) override;
};

} // namespace fw::platform
