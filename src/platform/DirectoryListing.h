#pragma once

#include "platform/DirectoryPaths.h"
#include "platform/Outcome.h"

#include <string>
#include <vector>

namespace fw::platform {

// A drive of the computer: a drive letter on Windows, a mounted volume elsewhere.
struct Drive {
    std::string root;  // full path of its root: "C:\", "/", "/media/ann/USB"
    std::string label; // as the drive list shows it: "c: [SYSTEM]", "/media/ann/USB"
};

// What the directory pickers read of the file system. Paths are full paths in
// the listing's own style, UTF-8 encoded.
class DirectoryListing {
public:
    virtual ~DirectoryListing() = default;

    virtual PathStyle pathStyle() const { return kNativePathStyle; }
    virtual std::vector<Drive> drives() = 0;
    // The program's current working directory.
    virtual std::string currentDirectory() = 0;
    // Where a directory list goes when it is sent to a drive: the current
    // directory of that drive.
    virtual std::string currentDirectoryOf(const Drive& drive) = 0;
    // The names of the subdirectories of `path`, in any order, or the
    // system's reason why the directory cannot be read.
    virtual Outcome subdirectories(const std::string& path, std::vector<std::string>& names) = 0;
};

// The index of the drive that holds `path` (the one with the longest root
// above it), or -1 when none does.
int driveIndexOf(const std::vector<Drive>& drives, const std::string& path, PathStyle style);

} // namespace fw::platform
