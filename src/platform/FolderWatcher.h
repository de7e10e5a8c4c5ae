#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw::platform {

// Tells when something in watched folders changes: a file added, removed,
// renamed or written, a subfolder added or removed. It says which folder (the
// folder whose entries changed, or the folder of a changed file), not what
// changed: the library looks at that folder again (Library::refreshFolder). Changes
// that come close together are told once.
class FolderWatcher {
public:
    using Changed = std::function<void(const std::string& folder)>;

    virtual ~FolderWatcher() = default;

    // Watches exactly these folders and files from now on (each folder
    // itself, not its subfolders: the library names every folder it scanned).
    // Files are watched for writes in place.
    virtual void watch(const std::vector<std::string>& folders, const std::vector<std::string>& files) = 0;
    virtual void setChanged(Changed changed) = 0;
};

} // namespace fw::platform
