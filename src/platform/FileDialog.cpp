/*
 * Stores a dialog's choice so that full path and bare name change together; both slashes count on
 * every system.
 */
#include "platform/FileDialog.h"

namespace fw::platform {

std::string fileTitleOf(const std::string& fullPath) {
    const auto slash = fullPath.find_last_of("/\\");
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

void FileDialog::accept(const std::string& fullPath) {
    fileName_ = fullPath;
    fileTitle_ = fileTitleOf(fullPath);
}

} // namespace fw::platform
