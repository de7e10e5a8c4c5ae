/*
 * Sums up an archive in one pass: the scan keeps the first bytes of each likely member, and these
 * are told apart as disk images by name or as TOS images by header. The bytes are dropped as each
 * member is dealt with, so the result carries descriptions and no image data.
 */
#include "media/ArchiveContents.h"

#include "media/DiskSet.h"

#include <algorithm>
#include <map>

namespace fw::media {

namespace {

// No TOS image is larger; its header is all that is read.
constexpr std::uintmax_t kMaxTosBytes = 1024 * 1024;

} // namespace

ArchiveContents readArchiveContents(const std::string& path) {
    ArchiveContents contents;
    // Only the headers are looked at: the bytes before them are all that is kept.
    contents.scan = scanArchive(
        path,
        [](const ArchiveMember& member) { return isDiskImageName(member.fileName) || member.size <= kMaxTosBytes; },
        std::max(kDiskHeadBytes, kTosHeaderBytes));
    std::map<std::string, DiskDescription> described;
    std::vector<std::string> names;
    for (ArchiveMember& member : contents.scan.members) {
        if (!member.kept) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(member.bytes.data());
        if (const DiskFormat format = diskFormatOf(member.fileName); format != DiskFormat::None) {
            // emplace() keeps the first of two images with one file name in different folders; the
            // second is passed over, so `names` has no duplicates.
            if (described.emplace(member.fileName, describeDisk(format, bytes, member.bytes.size(), member.size))
                    .second)
                names.push_back(member.fileName);
        } else if (const TosIdentity tos =
                       identifyTos(bytes, std::min(member.bytes.size(), kTosHeaderBytes), member.size);
                   tos.identified()) {
            contents.tos.push_back({member.fileName, tos});
        }
        member.bytes.clear();
        member.bytes.shrink_to_fit();
        member.kept = false;
    }
    // Looked up by name again because orderDisks() gives back names, not descriptions.
    for (const std::string& name : orderDisks(names))
        contents.disks.push_back({name, described[name]});
    return contents;
}

} // namespace fw::media
