/*
 * Unpacks the archives that a run of the emulator needs into private folders and afterwards puts
 * changed disk images back. prepare() comes first, setEmulator() once the emulator has a process,
 * and finish() when it has ended. Each folder holds a record of its owner, its archive and the
 * size and hash of each image, so that a later start or recoverLeftOvers() can complete a run that
 * was killed. A set of folders in use, shared by the process under a mutex, keeps its own sessions
 * apart.
 */
#include "media/ArchiveSession.h"

#include "media/Archive.h"
#include "media/DiskImage.h"
#include "media/DiskSet.h"
#include "media/TosImage.h"
#include "platform/FileBytes.h"
#include "platform/ProcessAlive.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::media {

namespace fs = std::filesystem;

namespace {

// Both names are files inside an unpacked folder: the first holds the text of writeRecord(), the
// second marks a folder whose images could not be written back, which unpack() and
// recoverLeftOvers() then pass by.
constexpr const char* kRecord = "record";
constexpr const char* kKept = "kept";
// The first line of a record. A record that starts otherwise reads as none, and a folder without a
// record is removed after a minute, so changing this text gives up the changed images that earlier
// runs left behind.
constexpr const char* kMagic = "fenwarde-unpacked 1";
// The TOS candidates: no TOS image is larger.
constexpr std::uintmax_t kMaxTosBytes = 1024 * 1024;

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Tells whether an unpacked image was changed and gives an archive's folder its name. The result
// is stored in records, so with other constants the untouched images of an older record would
// count as changed.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    // Taken as unsigned: a plain char of 0x80 could be negative and would then flip the upper bits
    // of the hash as well.
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fills the text from its last digit backwards, so leading zeros stay: 0x2f gives fourteen zeros
// and "2f". With a fixed 16 digits, unpack() can cut off the first 12.
std::string hex(std::uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

// A record's fields are separated by spaces; these characters are written as %XX.
std::string escaped(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        // The percent sign is escaped too, or unescaped() could not tell a written one from its
        // own marks: "50% A" becomes "50%25%20A".
        if (c == '%' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            static constexpr char digits[] = "0123456789ABCDEF";
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Undoes escaped(): "%20" becomes the character 32. A percent sign with fewer than two characters
// after it is copied as it is; a pair that is no number makes std::stoi throw, which readRecord()
// catches.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The subfolders that runs of this process are using.
std::mutex& inUseMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<std::string>& inUse() {
    static std::set<std::string> folders;
    return folders;
}
// False comes back just for a folder that was marked already; removing a mark gives true whether
// or not it was there.
bool markInUse(const std::string& folder, bool use) {
    const std::lock_guard lock(inUseMutex());
    if (use) return inUse().insert(folder).second;
    inUse().erase(folder);
    return true;
}
bool isInUse(const std::string& folder) {
    const std::lock_guard lock(inUseMutex());
    return inUse().count(folder) != 0;
}

// On POSIX the file must not exist yet: O_EXCL fails on an existing one, a symbolic link included,
// and `error` is then the text of EEXIST, which complete() compares with. A file that could not be
// written whole is removed again.
bool writeFile(const std::string& path, std::string_view bytes, unsigned mode, std::string& error) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing counts as a failure, as the loop would otherwise never end; a short
        // write just goes on from `done`.
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing could be written";
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Synced before success is reported, because complete() deletes the unpacked copy on the
    // strength of it.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
#else
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) error = "it cannot be written";
    (void)mode;
    return static_cast<bool>(out);
#endif
}

// A private folder: made with mode 0700, or an existing real folder of the user's own.
bool privateFolder(const std::string& path, std::string& error) {
#ifndef _WIN32
    // mkdir() makes one level, so the folder above must exist already. A folder that is there is
    // no error yet; the checks below decide whether it will do.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // lstat() looks at a symbolic link itself, so a link to a folder is refused by S_ISDIR below
    // instead of being followed.
    if (::lstat(path.c_str(), &info) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        error = path + " is not a folder of your own";
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
#else
    std::error_code code;
    fs::create_directories(path, code);
    if (code) error = path + ": " + code.message();
    return !code;
#endif
}

void removeTree(const std::string& path) {
    std::error_code error;
    // Read-only TOS copies: their folder is the user's own and writable.
    fs::remove_all(path, error);
}

// Letters, digits and "-_." of the archive's name, for a folder a person recognizes.
std::string folderStem(const std::string& archive) {
    // "My Game (1).zip" gives "My_Game__1_.zip", cut at 40 bytes; a character of several bytes
    // becomes several underscores. Two archives can share a stem, so unpack() adds 12 hex digits
    // of the hash of the whole path.
    std::string stem;
    for (const char c : fs::path(archive).filename().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        stem += plain ? c : '_';
        if (stem.size() == 40) break;
    }
    return stem;
}

// Local time, 16 characters for a four-digit year. The hyphen between hours and minutes stands
// where a colon would not be allowed in a Windows file name.
std::string timeText(std::int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
#ifndef _WIN32
    localtime_r(&t, &local);
#else
    localtime_s(&local, &t);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M", &local);
    return text;
}

} // namespace

// XDG_STATE_HOME counts only as an absolute path; an empty or relative value falls through to
// HOME, and without that the temporary folder serves. The environment comes in as a function, so
// the choice does not depend on the real one.
std::string unpackBase(const std::function<std::optional<std::string>(const char*)>& environment) {
    std::string state;
    if (auto value = environment("XDG_STATE_HOME"); value && !value->empty() && value->front() == '/')
        state = *value;
    else if (auto home = environment("HOME"); home && !home->empty())
        state = *home + "/.local/state";
    else
        state = fs::temp_directory_path().string();
    // Trailing slashes go, so "/data/state//" gives "/data/state/fenwarde/unpacked"; a lone "/" is
    // left, as the text must not become empty.
    while (state.size() > 1 && state.back() == '/')
        state.pop_back();
    return state + "/fenwarde/unpacked";
}

std::string unpackBase() {
    return unpackBase([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

// Drops the member's folders and puts the note before the extension, so "GAMES/DISK.ST" becomes
// "DISK (changed ...).ST" in the archive's own folder and still has a disk image's extension.
std::string besideName(const std::string& archive, const std::string& member, std::int64_t unixTime) {
    const fs::path name = fs::path(member).filename();
    std::string stem = name.stem().string(), extension = name.extension().string();
    if (stem.empty()) {
        stem = extension;
        extension.clear();
    }
    return (fs::path(archive).parent_path() / (stem + " (changed " + timeText(unixTime) + ")" + extension))
        .string();
}

// True for an empty report as well. An image kept beside its archive counts as stored; one that is
// left in the unpacked folder does not.
bool AfterReport::allSafe() const {
    return std::none_of(items.begin(), items.end(),
                        [](const WriteBack& item) { return item.result == WriteBack::Result::LeftUnpacked; });
}

// Images that were written back add nothing, so an empty text means there is nothing to tell.
// `continue` goes to the next item, while `break` leaves just the switch.
std::string AfterReport::message() const {
    std::string text;
    for (const WriteBack& item : items) {
        switch (item.result) {
        case WriteBack::Result::WrittenBack:
            continue;
        case WriteBack::Result::KeptBeside:
            text += (text.empty() ? "" : "\n") + inQuotes(item.member) + " was changed by the game, but " +
                    inQuotes(item.archive) + " could not be written (" + item.reason +
                    "). The changed disk image is kept beside it as " + inQuotes(item.where) + ".";
            break;
        case WriteBack::Result::LeftUnpacked:
            text += (text.empty() ? "" : "\n") + inQuotes(item.member) + " was changed by the game, but neither " +
                    inQuotes(item.archive) + " nor a file beside it could be written (" + item.reason +
                    "). The changed disk image stays where it was unpacked: " + inQuotes(item.where) +
                    ". Copy it somewhere safe.";
            break;
        }
    }
    return text;
}

ArchiveSession::ArchiveSession(std::string base) : base_(std::move(base)) {}

// Releases the marks and leaves the disk alone. If finish() was not called, the folders and their
// records stay, and a later start or recoverLeftOvers() writes the changes back.
ArchiveSession::~ArchiveSession() {
    for (const Folder& folder : folders_)
        markInUse(folder.archive.folder, false);
}

// Compares with the canonical path that unpack() stored, so a relative path or one through a link
// may not match. The result points into `unpacked_` and does not outlast discardAll(); finish()
// leaves that list in place.
const UnpackedArchive* ArchiveSession::find(const std::string& archive) const {
    for (const UnpackedArchive& unpacked : unpacked_)
        if (unpacked.archive == archive) return &unpacked;
    return nullptr;
}

namespace {

// `reason` is a clause without a full stop, as the sentence goes on after it. The closing words
// hold because prepare() takes back what it had unpacked before it returns a refusal.
std::string unpackRefusal(const std::string& archive, const std::string& reason) {
    return "The archive " + inQuotes(archive) + " cannot be used: " + reason +
           ". Nothing was unpacked and PaCifiST was not started.";
}

} // namespace

// What a start takes of an archive: its disk images in the drives' order, or
// its one TOS image (the one of `tosSlot` first). With `headsOnly` only the
// bytes that the choice needs are read into memory (a plan); else the chosen
// members' whole bytes are kept, for unpacking.
bool chooseImages(ArchiveUse use, const std::string& tosSlot, const std::string& archive, bool headsOnly,
                  ArchiveScan& scan, std::vector<ArchiveMember*>& chosen, std::string& reason) {
    const bool disks = use == ArchiveUse::Disks;
    // For a plan of disks no bytes are needed, since names alone decide; a TOS image is recognized
    // by its header. The pointers put into `chosen` lead into `scan.members`, so `scan` must
    // outlive them unchanged.
    scan = scanArchive(
        archive, [disks](const ArchiveMember& member) { return disks ? isDiskImageName(member.fileName) : member.size <= kMaxTosBytes; },
        headsOnly ? (disks ? 0 : kTosHeaderBytes) : static_cast<std::size_t>(-1));
    if (!scan.ok()) {
        reason = scan.reason;
        return false;
    }
    chosen.clear();
    if (disks) {
        std::vector<std::string> names;
        std::map<std::string, ArchiveMember*> byName;
        for (ArchiveMember& member : scan.members)
            if (member.kept) {
                // Two images of one name in different folders: the second gets its folder's place.
                std::string name = member.fileName;
                // "A/GAME.ST" and "B/GAME.ST" become "GAME.ST" and "GAME (2).ST"; a third gets
                // "(3)". Only `fileName` changes: `name` stays the full name in the archive, by
                // which replaceMembers() finds the member later.
                for (int n = 2; byName.count(name); ++n)
                    name = fs::path(member.fileName).stem().string() + " (" + std::to_string(n) + ")" +
                           fs::path(member.fileName).extension().string();
                member.fileName = name;
                byName[name] = &member;
                names.push_back(name);
            }
        if (names.empty()) {
            reason = "it holds no disk image (.st, .msa, .dim, .stx)";
            return false;
        }
        // Relies on orderDisks() giving back names out of `names`: for another one, byName[] would
        // add a null pointer that the callers dereference.
        for (const std::string& name : orderDisks(names))
            chosen.push_back(byName[name]);
        return true;
    }
    std::vector<ArchiveMember*> found;
    for (ArchiveMember& member : scan.members) {
        if (!member.kept) continue;
        const auto* head = reinterpret_cast<const unsigned char*>(member.bytes.data());
        const TosIdentity tos = identifyTos(head, std::min(member.bytes.size(), kTosHeaderBytes), member.size);
        if (!tos.identified()) continue;
        // A match goes to the front, so of two images with the wanted version the later one in the
        // archive is taken. Without a match, or with no slot given, the first TOS image found is.
        if (!tosSlot.empty() && tos.versionText() == tosSlot)
            found.insert(found.begin(), &member);
        else
            found.push_back(&member);
    }
    if (found.empty()) {
        reason = "it holds no TOS image";
        return false;
    }
    chosen.push_back(found.front());
    return true;
}

// Chooses by the same chooseImages() as unpack(), so the file names agree with those of a real
// start, but writes nothing: `folderShown` is just text put before them.
bool planUnpack(const UnpackRequest& request, const std::string& folderShown, UnpackedArchive& planned,
                std::string& problem) {
    std::error_code code;
    const fs::path real = fs::weakly_canonical(fs::absolute(request.archive, code), code);
    const std::string archive = code ? request.archive : real.string();
    ArchiveScan scan;
    std::vector<ArchiveMember*> chosen;
    if (std::string reason; !chooseImages(request.use, request.tosSlot, archive, true, scan, chosen, reason)) {
        problem = unpackRefusal(request.archive, reason);
        return false;
    }
    planned = {};
    planned.archive = archive;
    planned.use = request.use;
    planned.folder = folderShown;
    for (const ArchiveMember* member : chosen) {
        planned.images.push_back(folderShown + "/" + member->fileName);
        planned.names.push_back(member->fileName);
    }
    return true;
}

// Makes the folders, then unpacks the requests one by one. On false `problem` is a whole message
// for the user; with no requests no folder is made.
bool ArchiveSession::prepare(const std::vector<UnpackRequest>& requests, std::string& problem) {
    if (requests.empty()) return true;
    std::string error;
    const std::string parent = fs::path(base_).parent_path().string();
    std::error_code code;
    // For ".../state/fenwarde/unpacked" this makes ".../state" with ordinary rights; the two below
    // it are then made private, the outer first. An error here is not looked at, as
    // privateFolder() then fails and gives the reason.
    fs::create_directories(fs::path(parent).parent_path(), code);
    if (!privateFolder(parent, error) || !privateFolder(base_, error)) {
        problem = "Fenwarde could not make its folder for unpacked archives: " + error +
                  ". Nothing was unpacked and PaCifiST was not started.";
        return false;
    }
    for (const UnpackRequest& request : requests)
        if (!unpack(request, problem)) {
            // The archives unpacked before the refused one go as well, so a start has either all
            // it asked for or nothing.
            discardAll();
            return false;
        }
    return true;
}

bool ArchiveSession::unpack(const UnpackRequest& request, std::string& problem) {
    std::error_code code;
    // The folder's name and the checks for use are made from this path, so an archive reached
    // through a link or a relative path finds the same folder and not a second copy of its disks.
    const fs::path real = fs::weakly_canonical(fs::absolute(request.archive, code), code);
    const std::string archive = code ? request.archive : real.string();
    const auto refuse = [&](const std::string& reason) {
        problem = unpackRefusal(request.archive, reason);
        return false;
    };
    // Two requests for one archive and one use share a single unpacking.
    for (Folder& folder : folders_)
        if (folder.archive.archive == archive && folder.archive.use == request.use) return true;

    ArchiveScan scan;
    std::vector<ArchiveMember*> chosen;
    if (std::string reason; !chooseImages(request.use, request.tosSlot, archive, false, scan, chosen, reason))
        return refuse(reason);
    const bool disks = request.use == ArchiveUse::Disks;

    // A subfolder of its own, named after the archive and its place.
    const std::string key = folderStem(archive) + "-" + hex(fnv1a(archive)).substr(0, 12);
    std::string folder;
    // Looks for the first name that is free or can be freed: the key itself, then the key with
    // "-2", "-3" and so on. A folder with the kept mark moves the search on, one in use ends it
    // with a refusal. symlink_status() makes a dangling link count as taken.
    for (int n = 1;; ++n) {
        folder = base_ + "/" + key + (n == 1 ? "" : "-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(folder, code))) break;
        if (fs::exists(folder + "/" + kKept)) continue; // kept copies of an earlier run stay where they are
        // Asked before the record, because the check of the record lets this process's own
        // identity pass and so would not notice another session of the same process.
        if (isInUse(folder)) return refuse("it is in use by a run of PaCifiST that has not ended yet (its "
                                           "images are unpacked in " + inQuotes(folder) +
                                           "); two emulators writing one disk would lose one's changes. "
                                           "End that run first");
        if (auto record = readRecord(folder)) {
            // Either process blocks the folder: the emulator may still write to its disks after
            // the Fenwarde that started it has gone. A record of this process without a mark is
            // from a session that has ended.
            if ((platform::identityRunning(record->owner) && record->owner != platform::ownIdentity()) ||
                platform::identityRunning(record->emulator)) {
                const long long pid = platform::identityPid(record->emulator.empty() ? record->owner : record->emulator);
                return refuse("it is in use by another run of PaCifiST (process " + std::to_string(pid) +
                              ", its images unpacked in " + inQuotes(folder) +
                              "); two emulators writing one disk would lose one's changes. End that run first");
            }
            // A run whose Fenwarde was killed: its changes go back first.
            AfterReport report;
            complete(*record, report);
            // Still there when a changed image had to stay in it or it could not be deleted; the
            // next number is tried then.
            if (fs::exists(folder, code)) continue;
            break;
        }
        // No record: another start unpacking it now, or, after a minute, an
        // unpacking that never finished (nothing the game wrote is in it).
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, code);
        if (!code && age < std::chrono::minutes(1)) return refuse("another start is unpacking it right now");
        removeTree(folder);
        break;
    }
    // Made here and now: another Fenwarde starting the same archive at the
    // same moment gets its own refusal instead of sharing the folder.
#ifndef _WIN32
    if (::mkdir(folder.c_str(), 0700) != 0)
        return refuse(errno == EEXIST ? "another start is unpacking it right now"
                                      : "it cannot be unpacked (" + folder + ": " + std::strerror(errno) + ")");
#endif
    std::string error;
    // On Windows this makes the folder; elsewhere it checks owner and mode of the one just made.
    if (!privateFolder(folder, error)) return refuse("it cannot be unpacked (" + error + ")");

    Folder made;
    made.archive.archive = archive;
    made.archive.use = request.use;
    made.archive.folder = folder;
    made.owner = platform::ownIdentity();
    for (ArchiveMember* member : chosen) {
        const std::string file = folder + "/" + member->fileName;
        // A TOS image is read only: the emulator has no business changing it.
        if (!writeFile(file, member->bytes, disks ? 0600 : 0400, error)) {
            removeTree(folder);
            return refuse("it cannot be unpacked into " + inQuotes(folder) + " (" + error + ")");
        }
        // Size and hash of the bytes as unpacked, against which complete() later tells whether the
        // image was changed.
        made.members.push_back({file, member->name, member->bytes.size(), fnv1a(member->bytes)});
        made.archive.images.push_back(file);
        made.archive.names.push_back(member->fileName);
    }
    // Comes after the images: a folder caught halfway has no record and is later removed as
    // unfinished, while a record vouches for a complete set.
    if (!writeRecord(made)) {
        removeTree(folder);
        return refuse("its record cannot be written into " + inQuotes(folder));
    }
    markInUse(folder, true);
    // Copied before `made` is moved away in the next statement.
    unpacked_.push_back(made.archive);
    folders_.push_back(std::move(made));
    return true;
}

// Deletes the folders without looking for changes, so it belongs before the emulator has run;
// after that finish() is the way to end. It covers all folders of the session, also those of an
// earlier prepare().
void ArchiveSession::discardAll() {
    for (const Folder& folder : folders_) {
        removeTree(folder.archive.folder);
        markInUse(folder.archive.folder, false);
    }
    folders_.clear();
    unpacked_.clear();
}

// Until this call the records name just the owner. With the emulator in them, another start leaves
// the folder alone while the emulator runs, even if this process has died.
void ArchiveSession::setEmulator(long long pid) {
    for (Folder& folder : folders_) {
        folder.emulator = platform::processIdentity(pid);
        writeRecord(folder);
    }
}

// Works once: a second call gives an empty report. Each mark is released after its folder is dealt
// with, so no other session of this process can take the folder during the write-back.
AfterReport ArchiveSession::finish() {
    AfterReport report;
    if (finished_) return report;
    finished_ = true;
    for (Folder& folder : folders_) {
        complete(folder, report);
        markInUse(folder.archive.folder, false);
    }
    folders_.clear();
    return report;
}

// One field to a line, with the key first. The image "GAME (2).ST" unpacked from "B/GAME.ST" gives
// "member", its size, its hash, "GAME%20(2).ST" and "B/GAME.ST", in the order in which
// readRecord() takes them. The emulator's line is left out while it is not known.
bool ArchiveSession::writeRecord(const Folder& folder) {
    std::string text = std::string(kMagic) + "\n";
    text += "owner " + escaped(folder.owner) + "\n";
    if (!folder.emulator.empty()) text += "emulator " + escaped(folder.emulator) + "\n";
    text += std::string("use ") + (folder.archive.use == ArchiveUse::Disks ? "disks" : "tos") + "\n";
    text += "archive " + escaped(folder.archive.archive) + "\n";
    for (const Member& member : folder.members)
        text += "member " + std::to_string(member.size) + " " + hex(member.hash) + " " +
                escaped(fs::path(member.file).filename().string()) + " " + escaped(member.name) + "\n";
    // Written beside and renamed over: a record is whole or the old one.
    const std::string path = folder.archive.folder + "/" + kRecord;
    const std::string temp = path + ".new";
    std::error_code code;
    // A leftover of an interrupted write has to go first, as writeFile() does not write over an
    // existing file on POSIX.
    fs::remove(temp, code);
    std::string error;
    if (!writeFile(temp, text, 0600, error)) return false;
    fs::rename(temp, path, code);
    return !code;
}

// Gives nothing for a missing file, another first line, a number that cannot be read or a record
// without an archive; the callers treat these alike, as a folder without a record. Lines with an
// unknown key are skipped.
std::optional<ArchiveSession::Folder> ArchiveSession::readRecord(const std::string& path) {
    const auto text = platform::readFileBytes(path + "/" + kRecord);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) return std::nullopt;
    Folder folder;
    folder.archive.folder = path;
    try {
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            std::string rest;
            std::getline(words >> std::ws, rest);
            if (key == "owner") {
                folder.owner = unescaped(rest);
            } else if (key == "emulator") {
                folder.emulator = unescaped(rest);
            } else if (key == "use") {
                // Any other word counts as disks: complete() compares the images of such a folder,
                // while it deletes a TOS folder unseen.
                folder.archive.use = rest == "tos" ? ArchiveUse::Tos : ArchiveUse::Disks;
            } else if (key == "archive") {
                folder.archive.archive = unescaped(rest);
            } else if (key == "member") {
                std::istringstream fields(rest);
                std::string size, hash, file, name;
                // Splitting at spaces works because escaped() left none inside a field.
                fields >> size >> hash >> file >> name;
                Member member;
                member.size = std::stoull(size);
                member.hash = std::stoull(hash, nullptr, 16);
                // Built from the folder being read and the last part of the recorded name; folders
                // in that name are dropped.
                member.file = path + "/" + fs::path(unescaped(file)).filename().string();
                member.name = unescaped(name);
                folder.archive.images.push_back(member.file);
                folder.archive.names.push_back(fs::path(member.file).filename().string());
                folder.members.push_back(std::move(member));
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (folder.archive.archive.empty()) return std::nullopt;
    return folder;
}

// Ends one folder: finds the changed images, tries the archive, then a file beside it, and as a
// last resort leaves the image where it is. One item for each changed image is added to `report`.
// TOS copies are simply deleted, as they were unpacked read-only.
void ArchiveSession::complete(Folder& folder, AfterReport& report) {
    const std::string& dir = folder.archive.folder;
    if (folder.archive.use == ArchiveUse::Tos) {
        removeTree(dir);
        return;
    }
    struct Changed {
        const Member* member;
        std::string bytes;
    };
    std::vector<Changed> changed;
    std::map<std::string, std::string> replacements;
    for (const Member& member : folder.members) {
        auto bytes = platform::readFileBytes(member.file);
        if (!bytes) continue; // gone: there is nothing to write back
        // The size is compared first and spares the hash when it differs; a disk the game wrote to
        // mostly keeps its size, so there the hash decides.
        if (bytes->size() == member.size && fnv1a(*bytes) == member.hash) continue;
        // Copied here before the next line moves the bytes away; both are needed, one for the
        // archive and one for a file beside it.
        replacements[member.name] = *bytes;
        changed.push_back({&member, std::move(*bytes)});
    }
    if (changed.empty()) {
        removeTree(dir);
        return;
    }
    // All changed images go in one call, so the archive is rewritten once and they succeed or fail
    // together: `written` is the same for each item below.
    const auto written = replaceMembers(folder.archive.archive, replacements);
    bool allSafe = true;
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    for (const Changed& item : changed) {
        WriteBack back;
        back.archive = folder.archive.archive;
        back.member = item.member->name;
        if (written) {
            back.result = WriteBack::Result::WrittenBack;
            back.where = folder.archive.archive;
            report.items.push_back(std::move(back));
            continue;
        }
        back.reason = written.error;
        // Beside the archive under a name that says what it is; never over another file.
        std::string error;
        std::string beside = besideName(folder.archive.archive, item.member->name, now);
        bool kept = false;
        // Up to 20 names: "DISK (changed ...).ST", then "DISK (changed ...) 2.ST" and so on. Only
        // a name that is taken leads to the next; another error, such as a full disk, ends the
        // search. They are told apart by the text from writeFile(), so that text must stay
        // strerror()'s own.
        for (int n = 1; n <= 20 && !kept; ++n) {
            std::string name = beside;
            if (n > 1) {
                const fs::path p(beside);
                name = (p.parent_path() / (p.stem().string() + " " + std::to_string(n) + p.extension().string()))
                           .string();
            }
            if (writeFile(name, item.bytes, 0644, error)) {
                kept = true;
                beside = name;
            } else if (error != std::strerror(EEXIST)) {
                break;
            }
        }
        if (kept) {
            back.result = WriteBack::Result::KeptBeside;
            back.where = beside;
        } else {
            back.result = WriteBack::Result::LeftUnpacked;
            back.where = item.member->file;
            // Both failures are told, first the archive's and then that of the file beside it.
            back.reason += "; a file beside it: " + error;
            allSafe = false;
        }
        report.items.push_back(std::move(back));
    }
    if (allSafe) {
        removeTree(dir);
        return;
    }
    // The copies that could not go anywhere stay; the rest go, and the folder
    // is no longer a run's: the next start of this archive unpacks afresh.
    for (const Member& member : folder.members) {
        const bool stays = std::any_of(report.items.begin(), report.items.end(), [&](const WriteBack& item) {
            return item.result == WriteBack::Result::LeftUnpacked && item.where == member.file;
        });
        std::error_code code;
        if (!stays) fs::remove(member.file, code);
    }
    // Without the mark the record stays, and the next start tries again:
    // a folder with neither could be taken for an unpacking that never finished.
    std::error_code code;
    // The mark is written before the record is removed. Should the process end in between, both
    // are there, and the mark wins, since unpack() and recoverLeftOvers() look for it first.
    std::string error;
    if (writeFile(dir + "/" + kKept, "changed disk images that could not be written back\n", 0600, error))
        fs::remove(dir + "/" + kRecord, code);
}

// Completes the folders under `base` whose run is over and collects what became of their images. A
// base that does not exist gives an empty report. Folders in use, with the kept mark or with a
// running owner or emulator are passed by.
AfterReport recoverLeftOvers(const std::string& base) {
    AfterReport report;
    std::error_code error;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // The entry itself is looked at, so a symbolic link to a folder is skipped.
        if (!fs::is_directory(it->symlink_status(kind))) continue;
        const std::string folder = it->path().string();
        if (isInUse(folder) || fs::exists(folder + "/" + kKept, kind)) continue;
        auto record = ArchiveSession::readRecord(folder);
        if (!record) {
            // No record: an unpacking that another Fenwarde may be making now;
            // after a minute, one that never finished.
            const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, kind);
            if (!kind && age > std::chrono::minutes(1)) removeTree(folder);
            continue;
        }
        // A record of this very process does not stop the recovery: its sessions in progress were
        // passed by above, through their marks.
        if (platform::identityRunning(record->owner) && record->owner != platform::ownIdentity()) continue;
        if (platform::identityRunning(record->emulator)) continue;
        ArchiveSession::complete(*record, report);
    }
    return report;
}

} // namespace fw::media
