/*
 * Finds out what a path leads to and words the result as a severity and a text. checkLocation
 * gathers the facts with inspectPath, turns away what does not suit the kind of box, and hands the
 * rest to archiveReport, describeDiskFile or tosReport. archiveReport uses tosReport as well, so a
 * TOS image is judged alike inside and outside an archive. The functions keep no state between
 * calls, so each check looks at the file system afresh.
 */
#include "media/LocationCheck.h"

#include "media/ArchiveContents.h"
#include "platform/FileFailures.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fw::media {

namespace fs = std::filesystem;
using platform::fromPath;
using platform::toPath;

namespace {

std::string reason(const std::error_code& error) { return error.message(); }

} // namespace

PathFacts inspectPath(const std::string& path, bool readHead) {
    PathFacts facts;
    const fs::path p = toPath(path);
    std::error_code error;
    // fs::status follows symbolic links, so a link is judged by its target, and a link to nothing
    // counts as missing.
    const fs::file_status status = fs::status(p, error);
    switch (status.type()) {
    case fs::file_type::not_found:
        facts.type = PathFacts::Type::Missing;
        return facts;
    // `none` means that the status query itself failed, for instance for lack of permission on a
    // parent folder. That differs from a path known not to exist, so the system's reason is kept.
    case fs::file_type::none:
        facts.type = PathFacts::Type::Unreachable;
        facts.error = reason(error);
        return facts;
    case fs::file_type::directory: {
        facts.type = PathFacts::Type::Folder;
        // The listing is opened just to learn whether it can be; its entries are not used.
        fs::directory_iterator listing(p, error);
        facts.readable = !error;
        if (error) facts.error = reason(error);
        return facts;
    }
    case fs::file_type::regular:
        break;
    default:
        facts.type = PathFacts::Type::Special;
        return facts;
    }

    facts.type = PathFacts::Type::File;
    // A stream tells that opening failed but not why, so errno is consulted. Clearing it first
    // keeps an older failure from being reported as the reason; if it is still 0, a general text
    // is used.
    errno = 0;
    std::ifstream file(p, std::ios::binary);
    if (!file) {
        facts.error = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
        return facts;
    }
    facts.readable = true;
    facts.size = fs::file_size(p, error);
    if (readHead) {
        file.read(reinterpret_cast<char*>(facts.head.data()),
                  static_cast<std::streamsize>(facts.head.size()));
        // A file shorter than the buffer makes the read fail at its end, yet gcount still gives
        // the bytes that arrived. Readers of `head` must stay within this length.
        facts.headLength = static_cast<std::size_t>(file.gcount());
    }
    return facts;
}

bool folderLacks(const std::string& folder, std::string_view name) {
    std::error_code error;
    fs::directory_iterator it(toPath(folder), error);
    // A folder that cannot be opened does not count as lacking the program.
    if (error) return false;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return false;
        // The entry's name alone is compared, not its type.
        if (platform::equalsIgnoringAsciiCase(fromPath(it->path().filename()), name)) return false;
    }
    return true;
}

std::string pathFromEmulatorFolder(const std::string& path, const std::string& emulatorFolder) {
    if (path.empty() || emulatorFolder.empty()) return path;
    const fs::path p = toPath(path);
    if (!p.is_relative()) return path;
    // The two paths are merely joined: nothing is looked up, and ".." parts stay as they are.
    return fromPath(toPath(emulatorFolder) / p);
}

LocationReport tosReport(const TosIdentity& tos, std::string_view tosSlot) {
    switch (tos.form) {
    case TosForm::NotTos:
        return {Severity::Warning, "Not a TOS image"};
    case TosForm::TooShort:
        return {Severity::Warning, "Too short to be a TOS image (" + sizeText(tos.size) + ")"};
    case TosForm::Image:
    case TosForm::ByteSwapped:
        break;
    }
    // From here on remarks add up: one image can be byte-swapped, of the wrong size and for
    // another box at once, and the text then names each. A single misfit makes the whole report a
    // warning.
    std::string text = tos.describe();
    bool fits = true;
    if (tos.form == TosForm::ByteSwapped) {
        text += ". Byte-swapped: each pair of bytes is the wrong way round; swap them to use it";
        fits = false;
    }
    if (tos.size < tos.expectedSize()) {
        text += ". Cut short: " + sizeText(tos.size) + " of " + sizeText(tos.expectedSize());
        fits = false;
    } else if (tos.size > tos.expectedSize()) {
        text += ". The file is " + sizeText(tos.size) + ", not " + sizeText(tos.expectedSize());
        fits = false;
    }
    // An empty slot skips this test. Otherwise the versions are compared as text, so the slot must
    // be spelled just as versionText() gives it, "1.04" and not "1.4".
    if (!tosSlot.empty() && tos.versionText() != tosSlot) {
        text += ". This box is for TOS " + std::string(tosSlot);
        fits = false;
    }
    return {fits ? Severity::Info : Severity::Warning, text};
}

DiskDescription describeDiskFile(const std::string& path, std::optional<std::uintmax_t> size) {
    const DiskFormat format = diskFormatOf(path);
    if (format == DiskFormat::None) return {};
    // A caller that passes a size skips this test, so it must already know that the path is a
    // regular file. checkLocation does, through inspectPath.
    if (!size) {
        // Only a regular file: a pipe or a device could block or never end.
        std::error_code error;
        if (!fs::is_regular_file(fs::status(toPath(path), error))) return {};
        const auto bytes = fs::file_size(toPath(path), error);
        if (error) return {};
        size = bytes;
    }
    std::ifstream file(toPath(path), std::ios::binary);
    if (!file) return {};
    // The smaller value is taken in the wide type before the cast, so a huge size is not truncated
    // first. A file of 737280 bytes gets a buffer of 32768, one of 10 bytes a buffer of 10.
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(kDiskHeadBytes, *size)), '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The description gets the count actually read, which can be below the buffer's size if the
    // file has shrunk meanwhile.
    const auto length = static_cast<std::size_t>(file.gcount());
    return describeDisk(format, reinterpret_cast<const unsigned char*>(head.data()), length, *size);
}

// The path is used as given, so a relative one is taken from the process's working directory;
// pathFromEmulatorFolder has to be applied beforehand where the emulator's view is meant.
LocationReport checkLocation(const std::string& path, LocationKind kind, std::string_view tosSlot) {
    if (path.empty()) return {};
    const bool wantsFolder = holdsFolder(kind);
    // A TOS box is the one kind that needs the first bytes here; disk images are read later by
    // describeDiskFile.
    const PathFacts facts = inspectPath(path, kind == LocationKind::Tos);
    const std::string needed = kind == LocationKind::DiskImage ? "a disk image"
                               : kind == LocationKind::Tos     ? "a TOS image"
                                                               : "a folder";
    // Each case returns except a readable regular file in a box that wants a file. The code after
    // the switch relies on that.
    switch (facts.type) {
    case PathFacts::Type::Missing:
        return {Severity::Error, wantsFolder ? "Folder not found" : "File not found"};
    case PathFacts::Type::Unreachable:
        return {Severity::Error, "This path cannot be looked at (" + facts.error + ")"};
    case PathFacts::Type::Special:
        return {Severity::Error, "This is not a regular file; " + needed + " is needed here"};
    case PathFacts::Type::Folder:
        if (!wantsFolder) return {Severity::Error, "This is a folder; " + needed + " is needed here"};
        if (!facts.readable) return {Severity::Error, "This folder cannot be read (" + facts.error + ")"};
        // This must follow the test for readability, because folderLacks answers false for a
        // folder it cannot open, which would look like a folder with the program in it.
        if (kind == LocationKind::EmulatorFolder && folderLacks(path, kEmulatorProgram))
            return {Severity::Error, std::string(kNoEmulatorProgram)};
        return {};
    case PathFacts::Type::File:
        if (wantsFolder) return {Severity::Error, "This is a file; a folder is needed here"};
        if (!facts.readable) return {Severity::Error, "This file cannot be read (" + facts.error + ")"};
        break;
    }
    if (kind == LocationKind::Folder) return {};
    // Archives are sorted out before the format tests, for both kinds of file box.
    if (isArchiveName(path)) return archiveReport(readArchiveContents(path), kind, tosSlot);
    if (kind == LocationKind::DiskImage) {
        // A file with another extension gets an empty report, neither a note nor a warning.
        if (diskFormatOf(path) == DiskFormat::None) return {};
        const DiskDescription disk = describeDiskFile(path, facts.size);
        return {disk.warning ? Severity::Warning : Severity::Info, disk.text};
    }
    // Only a TOS box is left by now, so `head` has been filled.
    return tosReport(identifyTos(facts.head.data(), facts.headLength, facts.size), tosSlot);
}

LocationReport archiveReport(const ArchiveContents& contents, LocationKind kind, std::string_view tosSlot) {
    if (!contents.scan.ok()) return {Severity::Error, "Archive that cannot be used: " + contents.scan.reason};
    if (kind == LocationKind::Tos) {
        if (contents.tos.empty()) return {Severity::Warning, "Archive: no TOS image in it"};
        // The one the box takes: of its own version when there are several.
        const ArchiveContents::Tos* chosen = &contents.tos.front();
        // If no image has the slot's version, the first one stays chosen and tosReport adds the
        // warning about the mismatch. An empty slot takes the first as well.
        for (const auto& tos : contents.tos)
            if (!tosSlot.empty() && tos.identity.versionText() == tosSlot) {
                chosen = &tos;
                break;
            }
        // The severity comes from the chosen image alone; the others do not affect it.
        LocationReport report = tosReport(chosen->identity, tosSlot);
        report.text = "Archive: " + report.text;
        if (contents.tos.size() > 1) {
            report.text += ". It holds " + std::to_string(contents.tos.size()) + " TOS images; " +
                           chosen->name + " is used";
        }
        return report;
    }
    // Any kind other than Tos is treated as a disk box from here on.
    if (contents.disks.empty()) return {Severity::Warning, "Archive: no disk image in it (.st, .msa, .dim, .stx)"};
    std::string names;
    for (const auto& disk : contents.disks)
        names += (names.empty() ? "" : ", ") + disk.name;
    const std::size_t count = contents.disks.size();
    LocationReport report{Severity::Info, "Archive: " + std::to_string(count) +
                                              (count == 1 ? " disk image (" : " disk images (") + names + ")"};
    for (const auto& disk : contents.disks) {
        report.text += ". " + disk.name + ": " + disk.description.text;
        // One doubtful image makes the whole report a warning, and later good ones do not lower it
        // again.
        if (disk.description.warning) report.severity = Severity::Warning;
    }
    return report;
}

} // namespace fw::media
