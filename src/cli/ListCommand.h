#pragma once

#include <string>
#include <vector>

namespace fw::cli {

// fenwarde --list [FOLDER...]: the library on standard output, one set-up a
// line, tab-separated: path, name, Disk A, TOS, memory, last started (ISO
// date or empty). A set-up that cannot be read, and a folder that cannot be
// gone into, go to standard error as "PATH: reason". Without folders, the
// library's own (chosen, or on a first start the offered ones). Returns 0
// when the folders could be read, 1 when none could. No display needed.
int listLibrary(int argc, char** argv, const std::vector<std::string>& folders);

// A field of a --list line: a tab, a line end or another control character
// in it would break the line into fields, so each becomes \xNN (a backslash
// as \\ too, so the text can be told back).
std::string listField(const std::string& text);

} // namespace fw::cli
