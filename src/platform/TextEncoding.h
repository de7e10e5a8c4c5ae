#pragma once

#include <string>
#include <string_view>

namespace fw::platform {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it
// does not start with one (stray continuation byte, overlong form, surrogate,
// beyond U+10FFFF, cut short, or `text` empty).
std::size_t utf8SequenceLength(std::string_view text);

bool isValidUtf8(std::string_view text);

// Bytes in Windows-1252, the encoding of files from the launcher's Windows
// versions, as UTF-8. The five bytes that Windows-1252 leaves undefined keep
// their own code points, as Windows reads them.
std::string windows1252ToUtf8(std::string_view bytes);

// Valid UTF-8 as it is; anything else taken as Windows-1252.
std::string utf8OrWindows1252(std::string_view bytes);

// Whether `a` and `b` are the same text when the ASCII letters A-Z and a-z are
// taken as one; every other byte must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text with the ASCII letters A-Z as a-z; every other byte as it is.
char asciiLowered(char c);
std::string asciiLowered(std::string_view text);

} // namespace fw::platform
