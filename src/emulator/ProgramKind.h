#pragma once

#include "platform/RunSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::emulator {

// What a program file is, told from its first bytes.
enum class ProgramKind {
    Elf,    // a program of Linux and most other POSIX systems
    Script, // "#!": a script that names its interpreter
    Pe,     // a Windows program ("MZ" with a "PE\0\0" header)
    Ne,     // a 16-bit Windows program ("MZ" with an "NE" header)
    Dos,    // "MZ" with no Windows header: a DOS program (extenders included)
    None,   // no known header: DOS runs such a file as a .COM image
};

// Classifies a file from its first bytes (`head`, at least the first 64 when
// the file has them) and the bytes at the new-header offset that an "MZ"
// header gives at 0x3C (`newHeader`; empty when there are none).
ProgramKind classifyProgram(std::string_view head, std::string_view newHeader);

// Reads the file's kind; nullopt when it cannot be read.
std::optional<ProgramKind> readProgramKind(const std::string& path);

// The name of the entry in `directory` that equals `name` in any letter case
// (ASCII), the exact spelling first; nullopt when there is none or the
// directory cannot be read. A DOS archive unpacks to PACIFIST.EXE, which a
// case-sensitive file system would not find as pacifist.exe.
std::optional<std::string> findInAnyCase(const std::string& directory, std::string_view name);

// Every entry of `directory` that equals `name` in any letter case, in name order.
std::vector<std::string> allInAnyCase(const std::string& directory, std::string_view name);

// The way "Go !" runs the emulator: DosBox or Direct, never Automatic. The
// user's setting wins. Automatic runs DOS programs and headerless files
// (`kind`) inside DOSBox and everything else directly: a missing or
// unreadable file (nullopt) and a program this system cannot execute then
// fail in the direct start, which gives its own reason.
platform::RunWay chooseRunWay(platform::RunWay setting, std::optional<ProgramKind> kind);

} // namespace fw::emulator
