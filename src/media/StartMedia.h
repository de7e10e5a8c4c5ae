#pragma once

#include "media/ArchiveSession.h"

#include <array>
#include <string>
#include <vector>

namespace fw::media {

// The paths of a start that archives and disk sets concern, as the boxes
// name them (empty: the INI names none).
struct StartPaths {
    std::string emulatorFolder; // relative paths are taken from here
    std::string floppyA, floppyB;
    bool driveB = true; // drive B is not disabled
    // The five TOS boxes, 1.00 to 2.06.
    std::array<std::string, 5> tos;
};

inline constexpr std::array<const char*, 5> kTosSlots{"1.00", "1.02", "1.04", "1.62", "2.06"};

// What a start uses instead: for each path that changes, the path the
// emulator gets (an unpacked image, or the next disk of a set for drive B);
// empty where the box's own path stays.
struct StartMedia {
    std::string floppyA, floppyB;
    std::array<std::string, 5> tos;
    // Every disk of the game's set (the archive's images, or the set's files
    // in the folder of Diskette A), to be put beside the drives for the run.
    std::vector<std::string> setDisks;
    // "Drive A: GAME_1.ST, drive B: GAME_2.ST (from game.zip)" when a disk was
    // chosen for the user (from an archive or a set); empty otherwise.
    std::string drives;
    bool usesArchives = false;
};

// The several-disks rule: disk 1 of an archive into drive A; disk 2 (of the
// archive, or the next of Diskette A's set in its folder) into drive B when
// Diskette B is empty and drive B is not disabled.
class StartMediaStep {
public:
    explicit StartMediaStep(std::string unpackBase) : session_(std::move(unpackBase)) {}

    // Unpacks the archives the paths name and chooses the disks. False with
    // `problem` set when an archive cannot be used; nothing is unpacked then.
    bool prepare(const StartPaths& paths, StartMedia& media, std::string& problem);
    ArchiveSession& session() { return session_; }
    // Once the emulator has ended.
    AfterReport after() { return session_.finish(); }

private:
    ArchiveSession session_;
};

} // namespace fw::media
