#pragma once

#include "emulator/IniPaths.h"
#include "media/StartMedia.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw::emulator {

// The paths a start gives the emulator in place of those the boxes name.
class ReplacedPaths final : public PathMapping {
public:
    explicit ReplacedPaths(std::map<IniPath, std::string> replaced) : replaced_(std::move(replaced)) {}
    std::string map(IniPath role, const std::string& path) const override {
        const auto it = replaced_.find(role);
        return it == replaced_.end() ? path : it->second;
    }

private:
    std::map<IniPath, std::string> replaced_;
};

// What a start needs to know of the settings for archives and disk sets.
struct RunMediaRequest {
    std::string emulatorFolder;
    std::vector<NamedPath> paths; // as the INI names them
    bool driveA = true;           // Diskette A is not replaced by the PC's drive
    bool driveB = true;           // drive B is not disabled
};

// The archives and disk sets of one start: before it, the archives are
// unpacked and the disks chosen; after the emulator has ended, the changed
// disks go back. The preview and the configuration keep the user's paths:
// only the run gets the replaced ones.
class RunMedia {
public:
    explicit RunMedia(std::string unpackFolder) : unpackFolder_(std::move(unpackFolder)) {}

    // False with `problem` set (the whole message) when an archive cannot be
    // used; nothing is unpacked then and nothing may start.
    bool prepare(const RunMediaRequest& request, std::string& problem);

    // The paths that change for this run, by setting.
    const std::map<IniPath, std::string>& replaced() const { return replaced_; }
    ReplacedPaths mapping() const { return ReplacedPaths(replaced_); }
    // The INI's paths as this run uses them (drive B included when it got a disk).
    std::vector<NamedPath> runPaths(const std::vector<NamedPath>& paths) const;
    // Every disk of the game's set, to be put beside the drives (DOSBox: on D:).
    const std::vector<std::string>& setDisks() const { return media_.setDisks; }
    // "Drive A: GAME_1.ST (from Game.zip), drive B: ..." when disks were chosen; else empty.
    const std::string& drives() const { return media_.drives; }
    // Whether anything was unpacked: the run must be watched to its end.
    bool needsAfter() const { return media_.usesArchives; }
    // The emulator's process, for a later start to tell whether this run goes on.
    void setEmulator(long long pid);
    // Once the emulator has ended.
    media::AfterReport after();

private:
    std::string unpackFolder_;
    std::unique_ptr<media::StartMediaStep> step_;
    media::StartMedia media_;
    std::map<IniPath, std::string> replaced_;
};

// What the user is told after a run: the changed disks that could not go
// back into their archives; nothing when all went back.
std::string afterRunMessage(const media::AfterReport& report);

// At start-up: completes the runs whose Fenwarde was killed while the
// emulator ran (their changed disks go back or beside) and says once what
// became of them; nothing when there were none. `unpackFolder` empty: none.
std::string completeLeftOverRuns(const std::string& unpackFolder);

// The names of the set's disks on a DOSBox run's D: (DISK1.ST, DISK2.MSA, ...),
// with the files they stand for.
std::vector<std::pair<std::string, std::string>> setDiskLinks(const std::vector<std::string>& disks);

} // namespace fw::emulator
