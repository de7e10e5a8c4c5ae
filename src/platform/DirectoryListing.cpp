/*
 * Finds the drive of a path by testing each root and keeping the longest match, so
 * "/media/ann/USB" wins over "/"; of equal roots the first stays.
 */
#include "platform/DirectoryListing.h"

namespace fw::platform {

int driveIndexOf(const std::vector<Drive>& drives, const std::string& path, PathStyle style) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const auto root = normalizedPath(drives[i].root, style);
        if (pathIsUnder(path, root, style) && (best < 0 || root.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    return best;
}

} // namespace fw::platform
