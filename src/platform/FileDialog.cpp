#include "platform/FileDialog.h"

namespace fw::platform {

void FileDialog::accept(const std::string& fullPath) {
    fileName_ = fullPath;
    const auto slash = fullPath.find_last_of("/\\");
    fileTitle_ = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

} // namespace fw::platform
