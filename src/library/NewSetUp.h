#pragma once

#include <string>
#include <vector>

namespace fw::library {

// What "New set-up from this disk" puts into the main window for a disk image
// without a set-up (on top of the settings of the set-up last used).
struct NewSetUpFromDisk {
    std::string diskA;    // the disk itself
    std::string diskB;    // the next disk of its set in its folder, or empty
    std::string folder;   // where the save dialog opens: the disk's folder
    std::string fileName; // what it offers: the disk's name with ".fwc"
};

// For the disk at `diskPath` (absolute), with the file names of its folder.
NewSetUpFromDisk newSetUpFromDisk(const std::string& diskPath, const std::vector<std::string>& namesInFolder);
// The same, listing the disk's folder itself.
NewSetUpFromDisk newSetUpFromDisk(const std::string& diskPath);

} // namespace fw::library
