#pragma once

#include "platform/DirectoryListing.h"

namespace fw::platform {

// The directory listing on std::filesystem. Its only drive is the root of the
// current working directory; a toolkit that knows the computer's drives
// overrides drives().
class FileSystemListing : public DirectoryListing {
public:
    std::vector<Drive> drives() override;
    std::string currentDirectory() override;
    std::string currentDirectoryOf(const Drive& drive) override;
    // Leaves out hidden directories (names that start with a dot).
    Outcome subdirectories(const std::string& path, std::vector<std::string>& names) override;
};

} // namespace fw::platform
