/*
 * Works out the first values of a new set-up from a disk image's path. The shorter overload
 * gathers the names in the disk's folder and leaves the rest to the other one.
 */
#include "library/NewSetUp.h"

#include "library/FolderListing.h"
#include "media/DiskSet.h"
#include "platform/FileFailures.h"

#include <filesystem>

namespace fw::library {

NewSetUpFromDisk newSetUpFromDisk(const std::string& diskPath,
                                  const std::vector<std::string>& namesInFolder) {
    const std::filesystem::path disk = platform::toPath(diskPath);
    NewSetUpFromDisk plan;
    plan.diskA = diskPath;
    plan.folder = platform::fromPath(disk.parent_path());
    const std::string name = platform::fromPath(disk.filename());
    if (const auto next = media::nextDisk(name, namesInFolder)) plan.diskB = pathIn(plan.folder, *next);
    // stem() drops only the last extension: "Game.1.st" becomes "Game.1.fwc".
    plan.fileName = platform::fromPath(disk.stem()) + ".fwc";
    return plan;
}

NewSetUpFromDisk newSetUpFromDisk(const std::string& diskPath) {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = platform::toPath(diskPath).parent_path();
    // A folder that cannot be listed ends the loop through `error`, and the plan is made with the
    // names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(platform::fromPath(it->path().filename()));
    return newSetUpFromDisk(diskPath, names);
}

} // namespace fw::library
