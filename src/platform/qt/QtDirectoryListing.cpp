/*
 * Builds the drive list from Qt's mounted volumes, keeping valid ones whose root is a folder, one
 * per normalized root, sorted by root. When none is left, the base class's drives are given
 * instead. Subfolders come from the base class as well, and on Windows the hidden ones are then
 * taken out.
 */
#include "platform/qt/QtDirectoryListing.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace fw::platform::qt {

std::vector<Drive> QtDirectoryListing::drives() {
    std::vector<Drive> found;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        const QString rootPath = volume.rootPath();
        // Single files mounted over others (as containers do) are no drives.
        if (!QFileInfo(rootPath).isDir()) continue;
        const std::string root =
            normalizedPath(QDir::toNativeSeparators(rootPath).toStdString(), pathStyle());
        // Several volumes can be mounted at the same root; the first one met gives the entry its
        // label.
        if (std::any_of(found.begin(), found.end(), [&](const Drive& d) { return d.root == root; })) continue;
        const QString name = volume.name();
        std::string label;
        if (pathStyle() == PathStyle::Windows)
            label = rootPath.left(2).toLower().toStdString(); // "c:"
        else
            label = root;
        // A volume called "Data" at "/mnt/data" is shown as "/mnt/data [Data]"; a name that merely
        // repeats the root adds nothing.
        if (!name.isEmpty() && name != rootPath) label += " [" + name.toStdString() + "]";
        found.push_back({root, std::move(label)});
    }
    std::sort(found.begin(), found.end(), [](const Drive& a, const Drive& b) { return a.root < b.root; });
    if (found.empty()) return FileSystemListing::drives();
    return found;
}

Outcome QtDirectoryListing::subdirectories(const std::string& path, std::vector<std::string>& names) {
    auto outcome = FileSystemListing::subdirectories(path, names);
#ifdef _WIN32
    // Windows marks hidden directories by an attribute, not by their name.
    if (outcome) {
        const QDir dir(QString::fromStdString(path));
        // Filters only after a successful listing; a failed outcome is passed on with `names` as
        // the base class left it.
        std::erase_if(names, [&](const std::string& name) {
            return QFileInfo(dir.filePath(QString::fromStdString(name))).isHidden();
        });
    }
#endif
    return outcome;
}

} // namespace fw::platform::qt
