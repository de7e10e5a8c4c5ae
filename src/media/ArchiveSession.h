#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw::media {

// Where the images of archives are unpacked for a run: a folder of the
// user's own that a logout does not clear, $XDG_STATE_HOME/fenwarde/unpacked
// (~/.local/state/fenwarde/unpacked when that is unset). `environment` looks
// up a variable (nullopt: unset).
std::string unpackBase(const std::function<std::optional<std::string>(const char*)>& environment);
// The same from the process's environment.
std::string unpackBase();

// What an archive stands for: its disk images (a Diskette box), or its one
// TOS image (a TOS box; read only, never written back).
enum class ArchiveUse { Disks, Tos };

struct UnpackRequest {
    std::string archive; // its path, as the emulator finds it (absolute, or relative to the working folder)
    ArchiveUse use = ArchiveUse::Disks;
    std::string tosSlot; // for a TOS box: "1.04", which of several TOS images it takes
};

struct UnpackedArchive {
    std::string archive; // the archive's real path (links resolved): where changes go back
    ArchiveUse use = ArchiveUse::Disks;
    std::string folder;              // its own subfolder of the unpacking folder
    std::vector<std::string> images; // the unpacked images: disks in the order of the drives; one TOS image
    std::vector<std::string> names;  // their file names, as the archive names them
};

// What became of one changed disk image after the run.
struct WriteBack {
    enum class Result {
        WrittenBack,  // the archive holds it now
        KeptBeside,   // the archive could not be written: a file beside it holds it
        LeftUnpacked, // not even that: the unpacked copy stays where it is
    };
    Result result = Result::WrittenBack;
    std::string archive; // the archive
    std::string member;  // the image's name in it
    std::string where;   // the file beside the archive, or the unpacked copy
    std::string reason;  // why the archive (and the file beside it) could not be written
};

struct AfterReport {
    std::vector<WriteBack> items; // changed images only
    // Every change went back into its archive or into a file beside it.
    bool allSafe() const;
    // What the user is told: nothing when every change went back (or nothing changed).
    std::string message() const;
};

// The archives of one start: prepare() unpacks them into subfolders of
// `base` and leaves a record there; finish(), once the emulator has ended,
// writes the changed disk images back and removes the rest. A record whose
// Fenwarde and emulator have both ended without finish() is a left-over that
// recoverLeftOvers() completes. A subfolder in use by a run that has not
// ended refuses another start of its archive.
class ArchiveSession {
public:
    explicit ArchiveSession(std::string base);
    ArchiveSession(const ArchiveSession&) = delete;
    ArchiveSession& operator=(const ArchiveSession&) = delete;
    // Without finish() the record stays for the next start to complete.
    ~ArchiveSession();

    // Checks and unpacks every archive. False with `problem` set (naming the
    // archive and the reason) when one cannot be used or unpacked; nothing is
    // left unpacked then.
    bool prepare(const std::vector<UnpackRequest>& requests, std::string& problem);
    // In the order of the requests; one archive named twice is unpacked once.
    const std::vector<UnpackedArchive>& unpacked() const { return unpacked_; }
    const UnpackedArchive* find(const std::string& archive) const;

    // The emulator's process (DOSBox, or PaCifiST itself), recorded so that a
    // later start knows whether the run still goes on.
    void setEmulator(long long pid);

    // Once the emulator has ended: writes every changed disk image back (or
    // beside), removes the unchanged copies and the TOS images. Runs once.
    AfterReport finish();
    bool finished() const { return finished_; }

private:
    struct Member {
        std::string file;   // the unpacked copy
        std::string name;   // the member's full name in the archive
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
    };
    struct Folder {
        UnpackedArchive archive;
        std::vector<Member> members;
        std::string owner, emulator; // "pid starttime"
    };
    friend AfterReport recoverLeftOvers(const std::string& base);
    static bool writeRecord(const Folder& folder);
    static std::optional<Folder> readRecord(const std::string& folder);
    static void complete(Folder& folder, AfterReport& report);
    bool unpack(const UnpackRequest& request, std::string& problem);
    void discardAll();

    std::string base_;
    std::vector<Folder> folders_;
    std::vector<UnpackedArchive> unpacked_;
    bool finished_ = false;
};

// Completes every record of a run whose Fenwarde and emulator have both ended
// (Fenwarde was killed): changed disk images go back or beside as after a
// run, and the folders are cleared. The report says what happened, to be told
// once.
AfterReport recoverLeftOvers(const std::string& base);

// The file beside `archive` that keeps a changed image named `member` when the
// archive cannot be written: "NAME (changed YYYY-MM-DD HH-MM).EXT".
std::string besideName(const std::string& archive, const std::string& member, std::int64_t unixTime);

} // namespace fw::media
