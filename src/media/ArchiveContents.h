#pragma once

#include "media/Archive.h"
#include "media/DiskImage.h"
#include "media/TosImage.h"

#include <string>
#include <vector>

namespace fw::media {

// What an archive holds that a box can use: its disk images in the order of
// the drives, each described, and its TOS images.
struct ArchiveContents {
    ArchiveScan scan; // members' bytes not kept
    struct Disk {
        std::string name;
        DiskDescription description;
    };
    std::vector<Disk> disks;
    struct Tos {
        std::string name;
        TosIdentity identity;
    };
    std::vector<Tos> tos;
};

ArchiveContents readArchiveContents(const std::string& path);

} // namespace fw::media
