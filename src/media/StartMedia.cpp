/*
 * Decides which disks go into the two drives and which TOS images are used when the boxes name
 * archives or a disk of a set. unpackRequests lists the archives; StartMediaStep::prepare has its
 * session unpack them, while planStartMedia only plans the unpacking under a made-up folder name.
 * Both then pass the result to chooseDisks, so a plan and a real start choose by the same rules. A
 * drive or TOS field left empty in StartMedia means that no choice was made for that box.
 */
#include "media/StartMedia.h"

#include "media/Archive.h"
#include "media/DiskImage.h"
#include "media/DiskSet.h"
#include "media/LocationCheck.h"
#include "platform/FileDialog.h"

#include <algorithm>
#include <filesystem>

namespace fw::media {

namespace fs = std::filesystem;

namespace {

// The disk images in the folder of `path`, by file name.
std::vector<std::string> diskImagesBeside(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // A bare file name has no parent path; the current folder is listed then.
    const fs::path folder = fs::path(path).parent_path();
    // A folder that cannot be listed yields no names instead of an exception. The order of a
    // listing is unspecified, which does no harm because diskSetOf sorts.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        // The name is tested first, so the status is needed for disk images alone. A folder called
        // "x.st" is left out, as is an entry whose status cannot be had.
        if (isDiskImageName(name) && fs::is_regular_file(it->status(kind))) names.push_back(name);
    }
    return names;
}

} // namespace

namespace {

std::vector<UnpackRequest> unpackRequests(const StartPaths& paths) {
    // The resolved path goes into the request, and chooseDisks resolves the same way, so that it
    // can find the archive again.
    const auto resolved = [&](const std::string& path) { return pathFromEmulatorFolder(path, paths.emulatorFolder); };
    std::vector<UnpackRequest> requests;
    if (!paths.floppyA.empty() && isArchiveName(paths.floppyA))
        requests.push_back({resolved(paths.floppyA), ArchiveUse::Disks, {}});
    if (!paths.floppyB.empty() && isArchiveName(paths.floppyB))
        requests.push_back({resolved(paths.floppyB), ArchiveUse::Disks, {}});
    // `i` indexes the TOS boxes and kTosSlots alike, so both must keep the same order.
    for (std::size_t i = 0; i < paths.tos.size(); ++i)
        if (!paths.tos[i].empty() && isArchiveName(paths.tos[i]))
            requests.push_back({resolved(paths.tos[i]), ArchiveUse::Tos, kTosSlots[i]});
    return requests;
}

} // namespace

bool StartMediaStep::prepare(const StartPaths& paths, StartMedia& media, std::string& problem) {
    // Clearing comes first, so a failed call leaves no choice from an earlier start behind.
    media = {};
    const std::vector<UnpackRequest> requests = unpackRequests(paths);
    if (!session_.prepare(requests, problem)) return false;
    media.usesArchives = !requests.empty();
    chooseDisks(paths, session_.unpacked(), media);
    return true;
}

bool planStartMedia(const StartPaths& paths, const std::string& unpackBase, StartMedia& media, std::string& problem) {
    media = {};
    std::vector<UnpackedArchive> planned;
    for (const UnpackRequest& request : unpackRequests(paths)) {
        UnpackedArchive one;
        // The folder is text for display: for GAME.ZIP it ends in "/<folder of GAME.ZIP>".
        const std::string shown = unpackBase + "/<folder of " + fs::path(request.archive).filename().string() + ">";
        // The first archive that cannot be planned ends the whole plan; `media` has no disks
        // chosen at that point.
        if (!planUnpack(request, shown, one, problem)) return false;
        planned.push_back(std::move(one));
        media.usesArchives = true;
    }
    chooseDisks(paths, planned, media);
    return true;
}

void chooseDisks(const StartPaths& paths, const std::vector<UnpackedArchive>& unpackedArchives, StartMedia& media) {
    const auto resolved = [&](const std::string& path) { return pathFromEmulatorFolder(path, paths.emulatorFolder); };
    const bool archiveA = !paths.floppyA.empty() && isArchiveName(paths.floppyA);
    const bool archiveB = !paths.floppyB.empty() && isArchiveName(paths.floppyB);
    // Finds an archive's unpacked result by path and use. The use is needed because one archive
    // may be named in both a disk box and a TOS box. The canonical form is tried as well, since
    // the entry may hold the path in that form rather than as resolved here.
    const auto unpackedOf = [&](const std::string& archive, ArchiveUse use) -> const UnpackedArchive* {
        for (const UnpackedArchive& unpacked : unpackedArchives)
            if (unpacked.use == use &&
                (unpacked.archive == archive ||
                 fs::weakly_canonical(fs::absolute(archive)).string() == unpacked.archive))
                return &unpacked;
        return nullptr;
    };
    // Drive B is filled from drive A's set only if it is switched on and its own box is empty, so
    // a disk named there is not displaced.
    const bool bFree = paths.floppyB.empty() && paths.driveB;
    std::string fromA, fromB;
    if (archiveA) {
        if (const UnpackedArchive* a = unpackedOf(resolved(paths.floppyA), ArchiveUse::Disks)) {
            // front() requires at least one image in the entry; the same holds for drive B and the
            // TOS boxes below.
            media.floppyA = a->images.front();
            media.setDisks = a->images;
            if (bFree && a->images.size() > 1) media.floppyB = a->images[1];
            fromA = platform::fileTitleOf(paths.floppyA);
        }
    } else if (!paths.floppyA.empty() && diskSetName(platform::fileTitleOf(paths.floppyA))) {
        const std::string a = resolved(paths.floppyA);
        const fs::path folder = fs::path(a).parent_path();
        const std::vector<std::string> beside = diskImagesBeside(a);
        for (const std::string& name : diskSetOf(platform::fileTitleOf(a), beside))
            media.setDisks.push_back((folder / name).string());
        // One game: its disk 1 goes into drive A whichever disk the box names,
        // disk 2 into an empty drive B.
        if (media.setDisks.size() < 2) {
            // A single disk is no set: the list is emptied and the box's own path stands.
            media.setDisks.clear();
        } else {
            // With "Game Disk 2.st" in the box and disk 1 beside it, drive A gets disk 1 and a
            // free drive B gets disk 2. If the box already names the first disk, floppyA stays
            // empty.
            if (media.setDisks.front() != a) media.floppyA = media.setDisks.front();
            if (bFree) media.floppyB = media.setDisks[1];
        }
    }
    if (archiveB) {
        if (const UnpackedArchive* b = unpackedOf(resolved(paths.floppyB), ArchiveUse::Disks)) {
            media.floppyB = b->images.front();
            fromB = platform::fileTitleOf(paths.floppyB);
            // Drive B's images are appended behind those of drive A, and a path already listed is
            // not added twice.
            for (const std::string& image : b->images)
                if (std::find(media.setDisks.begin(), media.setDisks.end(), image) == media.setDisks.end())
                    media.setDisks.push_back(image);
        }
    }
    for (std::size_t i = 0; i < paths.tos.size(); ++i)
        if (!paths.tos[i].empty() && isArchiveName(paths.tos[i]))
            if (const UnpackedArchive* t = unpackedOf(resolved(paths.tos[i]), ArchiveUse::Tos))
                media.tos[i] = t->images.front();

    // The status names the disks the drives got whenever a choice was made.
    if (!media.floppyA.empty() || !media.floppyB.empty()) {
        // Where no choice was made for a drive, the name comes from its box, so the text covers
        // both drives even if just one was changed.
        const std::string a = media.floppyA.empty() ? platform::fileTitleOf(paths.floppyA) : platform::fileTitleOf(media.floppyA);
        std::string text = "Drive A: " + (a.empty() ? std::string("no disk") : a);
        if (!fromA.empty()) text += " (from " + fromA + ")";
        const std::string b = !media.floppyB.empty() ? platform::fileTitleOf(media.floppyB) : platform::fileTitleOf(paths.floppyB);
        if (!b.empty()) {
            text += ", drive B: " + b;
            if (!fromB.empty())
                text += " (from " + fromB + ")";
            else if (paths.floppyB.empty() && !fromA.empty())
                text += " (from " + fromA + ")";
        }
        // Two drives hold two disks, so the hint appears from the third on.
        if (media.setDisks.size() > 2)
            text += "; the game's other disks can be chosen in PaCifiST's disk menu";
        media.drives = text;
    }
}

} // namespace fw::media
