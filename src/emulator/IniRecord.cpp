/*
 * Keeps a record on disk of each run that changes an INI, so that a later start can undo the
 * change if the run never got to do so. A run calls begin before it writes the INI, setEmulator
 * once the process exists, and end when the INI has been dealt with. At start-up the leftover
 * records are read, those of running processes are skipped, and the preview's text goes back into
 * INIs that nobody has touched since. Records and restored INIs are written through the same
 * write-and-rename step.
 */
#include "emulator/IniRecord.h"

#include "platform/FileBytes.h"
#include "platform/ProcessAlive.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::emulator {

namespace fs = std::filesystem;

namespace {

// Stands at the start of each record; a file that begins differently is treated as unreadable and
// removed at start-up.
constexpr const char* kMagic = "fenwarde-ini-record 1\n";
constexpr const char* kSuffix = ".record";

long long selfPid() {
#ifndef _WIN32
    return ::getpid();
#else
    return 0;
#endif
}

// Each field: its name, its size in bytes, a line break, the bytes, a line break.
void putField(std::string& out, const char* name, const std::string& value) {
    // The size in front lets a value contain line breaks of its own, as the INI texts do: "/a/b"
    // stored as ini becomes "ini 4", a break, the four bytes and a break.
    out += std::string(name) + " " + std::to_string(value.size()) + "\n" + value + "\n";
}

// Reads the field that starts at `at` and moves `at` behind it only on success. For "ini 4", a
// break, "/a/b" and a break, starting at 0, the first break is at 5, the value covers 6 to 9, the
// closing break is at 10 and `at` becomes 11.
std::optional<std::string> getField(const std::string& text, std::size_t& at, const std::string& name) {
    const auto end = text.find('\n', at);
    if (end == std::string::npos) return std::nullopt;
    const std::string head = text.substr(at, end - at);
    if (head.rfind(name + " ", 0) != 0) return std::nullopt;
    std::size_t size = 0;
    try {
        size = static_cast<std::size_t>(std::stoull(head.substr(name.size() + 1)));
    } catch (...) {
        return std::nullopt;
    }
    // Both the length and the closing break have to fit, so a truncated field is refused.
    if (end + 1 + size + 1 > text.size() || text[end + 1 + size] != '\n') return std::nullopt;
    at = end + 1 + size + 1;
    return text.substr(end + 1, size);
}

// Written whole beside the target and renamed over it.
bool replaceFile(const std::string& path, const std::string& bytes, bool privateFile) {
    static std::atomic<unsigned> serial{0};
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    // The serial keeps names apart within a process.
    const std::string temporary = path + ".fw-" + std::to_string(selfPid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out write errors, such as a full disk, before the check, while the
        // target is still untouched.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
#ifndef _WIN32
    // Done before the rename, so the record already has its owner-only mode when it appears under
    // its final name.
    if (privateFile) ::chmod(temporary.c_str(), 0600);
#else
    (void)privateFile;
#endif
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) fs::remove(temporary, error);
    return !error;
}

struct Record {
    std::string iniPath, preview, written, owner, emulator;
};

std::optional<Record> readRecord(const std::string& file) {
    const std::optional<std::string> read = platform::readFileBytes(file);
    if (!read || read->rfind(kMagic, 0) != 0) return std::nullopt;
    const std::string& text = *read;
    std::size_t at = std::string(kMagic).size();
    Record r;
    // The fields have to be read in the order in which save writes them, since each read starts
    // where the previous one ended.
    const auto ini = getField(text, at, "ini");
    const auto preview = getField(text, at, "preview");
    const auto written = getField(text, at, "written");
    const auto owner = getField(text, at, "owner");
    const auto emulator = getField(text, at, "emulator");
    if (!ini || !preview || !written || !owner || !emulator) return std::nullopt;
    return Record{*ini, *preview, *written, *owner, *emulator};
}

// Looks at the path itself and does not follow it. A rename onto a link would replace the link and
// not the file it points to, so such an INI is left alone.
bool isLink(const std::string& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

} // namespace

// A sibling of the unpacking folder: "/x/unpack" gives "/x/inis". An empty argument gives an empty
// folder, which switches recording off.
std::string iniRecordFolder(const std::string& unpackFolder) {
    if (unpackFolder.empty()) return {};
    return (fs::path(unpackFolder).parent_path() / "inis").string();
}

bool IniRecord::begin(const std::string& folder, const std::string& iniPath, const std::string& preview,
                      const std::string& written) {
    // An empty file_ means that no record is active; setEmulator and end then do nothing, so a run
    // may call them even after begin returned false.
    file_.clear();
    if (folder.empty()) return false;
    std::error_code error;
    fs::create_directories(folder, error);
#ifndef _WIN32
    ::chmod(folder.c_str(), 0700);
#endif
    static std::atomic<unsigned> serial{0};
    file_ = folder + "/" + std::to_string(selfPid()) + "-" + std::to_string(serial++) + kSuffix;
    // Made absolute because the start that reads the record may have another working directory.
    iniPath_ = fs::absolute(iniPath, error).string();
    preview_ = preview;
    written_ = written;
    owner_ = platform::ownIdentity();
    emulator_.clear();
    if (!save()) {
        file_.clear();
        return false;
    }
    return true;
}

// Rewrites the whole record with the emulator's identity added, so that the INI stays protected
// from a restore while the emulator outlives its launcher.
void IniRecord::setEmulator(long long pid) {
    if (file_.empty() || pid <= 0) return;
    emulator_ = platform::processIdentity(pid);
    save();
}

void IniRecord::end() {
    if (file_.empty()) return;
    std::error_code error;
    fs::remove(file_, error);
    // Makes a second call harmless and keeps a late setEmulator from creating the record again.
    file_.clear();
}

bool IniRecord::save() const {
    std::string text = kMagic;
    putField(text, "ini", iniPath_);
    putField(text, "preview", preview_);
    putField(text, "written", written_);
    putField(text, "owner", owner_);
    putField(text, "emulator", emulator_);
    return replaceFile(file_, text, true);
}

std::string restoreLeftOverInis(const std::string& folder) {
    if (folder.empty()) return {};
    std::vector<std::string> restored;
    std::error_code error;
    // A missing or unreadable folder sets error and ends the loop, so nothing is restored.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().string();
        // Also skips temporary files: "12-0.record.fw-12-3" has the extension ".fw-12-3".
        if (it->path().extension() != kSuffix) continue;
        const std::optional<Record> record = readRecord(file);
        std::error_code ignored;
        if (!record) {
            // Records are renamed into place whole: one that cannot be read is of no use.
            fs::remove(file, ignored);
            continue;
        }
        // A run that goes on: its own Fenwarde, or at least its emulator, still owns the INI.
        if (platform::identityRunning(record->owner) || platform::identityRunning(record->emulator)) continue;
        // An INI that can't be read compares unequal to the written text and is not created anew.
        if (platform::readFileBytes(record->iniPath) == record->written && !isLink(record->iniPath) &&
            replaceFile(record->iniPath, record->preview, false))
            restored.push_back(record->iniPath);
        // The record goes as well when the INI was left alone because it had changed, so later
        // starts do not look at it again.
        fs::remove(file, ignored);
    }
    if (restored.empty()) return {};
    std::string line = "Fenwarde was ended last time during a run; " +
                       std::string(restored.size() == 1 ? "the Pacifist.ini it had written was"
                                                         : "the Pacifist.ini files it had written were") +
                       " given the Locations tab's paths back:";
    for (const std::string& path : restored)
        line += " \"" + path + "\"";
    return line + ".";
}

} // namespace fw::emulator
