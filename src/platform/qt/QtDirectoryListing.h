#pragma once

#include "platform/FileSystemListing.h"

namespace fw::platform::qt {

// The directory listing with the computer's drives: the drive letters on
// Windows, the mounted volumes elsewhere.
class QtDirectoryListing : public FileSystemListing {
public:
    std::vector<Drive> drives() override;
    Outcome subdirectories(const std::string& path, std::vector<std::string>& names) override;
};

} // namespace fw::platform::qt
