/*
 * Finds the emulator's program file whatever its letter case, tells its kind from its header bytes
 * and picks the way to run it. readProgramKind fetches the bytes and classifyProgram judges them
 * without touching the disk; chooseRunWay then combines the kind with the user's setting. File
 * system errors come back as empty results, not as exceptions, where an error code is passed.
 */
#include "emulator/ProgramKind.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fw::emulator {

namespace {

// The offset field fills bytes 60 to 63, so the 64 bytes read below are just enough to hold it.
constexpr std::size_t kNewHeaderOffset = 0x3C;

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::uint32_t littleEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first: 80 00 00 00 gives 0x80, or 128. The unsigned cast
    // keeps a byte of 0x80 or more from being sign-extended.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

ProgramKind classifyProgram(std::string_view head, std::string_view newHeader) {
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7F escape.
    if (startsWith(head, "\x7F"
                         "ELF"))
        return ProgramKind::Elf;
    if (startsWith(head, "#!")) return ProgramKind::Script;
    if (!startsWith(head, "MZ") && !startsWith(head, "ZM")) return ProgramKind::None;
    // The length is given because a view made from the bare literal would end at the first zero
    // byte and match "PE" alone.
    if (startsWith(newHeader, std::string_view("PE\0\0", 4))) return ProgramKind::Pe;
    if (startsWith(newHeader, "NE")) return ProgramKind::Ne;
    return ProgramKind::Dos;
}

std::optional<ProgramKind> readProgramKind(const std::string& path) {
    // Opening a named pipe waits for a writer for ever, and a device can be
    // endless: only a regular file is looked at.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string head(64, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes is no failure: head shrinks to what was read, and an empty file
    // is classified as None.
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return std::nullopt;

    std::string newHeader;
    if (head.size() >= kNewHeaderOffset + 4 && (startsWith(head, "MZ") || startsWith(head, "ZM"))) {
        const std::uint32_t offset = littleEndian32(std::string_view(head).substr(kNewHeaderOffset, 4));
        file.clear();
        if (offset != 0 && file.seekg(offset)) {
            newHeader.assign(4, '\0');
            file.read(newHeader.data(), 4);
            // An offset past the end of the file leaves newHeader empty, so the program counts as
            // a DOS one.
            newHeader.resize(static_cast<std::size_t>(file.gcount()));
        }
    }
    return classifyProgram(head, newHeader);
}

std::vector<std::string> allInAnyCase(const std::string& directory, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> found;
    // A directory that cannot be opened gives an empty list; an error midway ends the loop and
    // keeps the names found so far.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (platform::equalsIgnoringAsciiCase(entry, name)) found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> findInAnyCase(const std::string& directory, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path exact = fs::path(directory) / fs::path(std::string(name));
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // found.
    if (fs::exists(fs::symlink_status(exact, error))) return std::string(name);
    // The first match in name order, so the choice does not depend on the
    // directory's read order.
    auto found = allInAnyCase(directory, name);
    if (found.empty()) return std::nullopt;
    return found.front();
}

platform::RunWay chooseRunWay(platform::RunWay setting, std::optional<ProgramKind> kind) {
    using platform::RunWay;
    if (setting != RunWay::Automatic) return setting;
    if (!kind) return RunWay::Direct;
    switch (*kind) {
    case ProgramKind::Dos:
    case ProgramKind::None:
        return RunWay::DosBox;
    case ProgramKind::Elf:
    case ProgramKind::Script:
    case ProgramKind::Pe:
    case ProgramKind::Ne:
        // Started directly: on a system that cannot execute it, the start says why.
        return RunWay::Direct;
    }
    // Reached only by a value outside the listed kinds; the switch has no default.
    return RunWay::Direct;
}

} // namespace fw::emulator
