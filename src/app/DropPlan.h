#pragma once

#include "app/LocationBoxes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw::app {

// One dropped file or folder, as the file system shows it.
struct DroppedFile {
    enum class Kind {
        Configuration, // a .fwc file
        DiskImage,     // .st, .msa, .dim, .stx
        Tos,           // a file whose header names a TOS version
        Folder,
        OtherFile,
        Unusable, // not there, not readable, not local, no answer
    };
    std::string path;
    Kind kind = Kind::Unusable;
    std::string tosVersion; // "1.04" for a TOS image
    std::string problem;    // why an unusable one cannot be used
};

// Looks at a dropped path: its kind, and for a file its name and first bytes.
DroppedFile examineDropped(const std::string& path);

// What a drop does, worked out before anything changes.
struct DropPlan {
    std::optional<std::string> configuration;                    // loaded first
    std::vector<std::pair<std::size_t, std::string>> placements; // box index, path
    std::vector<std::string> refusals;                           // one line per item that fits nowhere
};

// Where the files go. Onto a box (`target`), the box takes the first item of
// its own kind (a file for a disk or TOS box, a folder for the others); a
// single item of the other kind is refused there. Everything else goes where
// it fits: a configuration file is loaded, a disk image goes into Diskette A
// (a second one into Diskette B), a TOS image into the box of its version; a
// folder has to be dropped onto its box. A greyed box takes nothing, and a box
// takes one item per drop; with `greyedTakes` a greyed box counts as free,
// for a plan made before a configuration file that may change that is loaded.
DropPlan planDrop(const std::vector<DroppedFile>& files, std::optional<std::size_t> target,
                  const LocationBoxes& boxes, bool greyedTakes = false);

// The one message for a refused drop.
std::string dropRefusalMessage(const std::vector<std::string>& refusals);
// The message when the configuration file `loaded` of a drop was loaded and
// then left the drop's other items nowhere to go.
std::string dropAfterLoadMessage(const std::string& loaded, const std::vector<std::string>& refusals);

} // namespace fw::app
