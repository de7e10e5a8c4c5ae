#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::media {

// What a disk image's file name says about the set it belongs to: "Game Disk 1.st",
// "Game (Disk 2 of 3).msa", "Game Disk B.st", "GAME_2.ST". The mark is found in
// any letter case; the last mark in the name counts.
struct DiskSetName {
    // The name with the mark taken out, in lower case, extension included: the
    // disks of one set have the same key.
    std::string key;
    // The disk's place in the set from 1: the number as a number ("Disk 10" comes
    // after "Disk 9"), or the letter's place ("Disk B" is 2).
    unsigned number = 0;
};

// nullopt when the name shows no set.
std::optional<DiskSetName> diskSetName(std::string_view fileName);

// Compares names as a person sorts them: letter case aside, and runs of digits
// by their value ("Disk 2" before "Disk 10").
bool naturalLess(std::string_view a, std::string_view b);

// The disks of the set that `fileName` belongs to, among `names` (the file
// names of its folder, or an archive's images), ordered by their place in the
// set; `fileName` is among them when it is among `names`. Just `fileName`
// when its name shows no set.
std::vector<std::string> diskSetOf(std::string_view fileName, const std::vector<std::string>& names);

// The disk after `fileName` in its set among `names`; nullopt when there is none.
std::optional<std::string> nextDisk(std::string_view fileName, const std::vector<std::string>& names);

// Disk images in the order they are put into the drives: when they all belong
// to one set, by their place in it; otherwise in natural order of their names.
std::vector<std::string> orderDisks(std::vector<std::string> names);

} // namespace fw::media
