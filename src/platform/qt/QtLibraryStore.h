#pragma once

#include "platform/LibraryStore.h"

#include <memory>
#include <string>

class QSettings;

namespace fw::platform {

// The library's memory in the user's settings file, beside the run settings
// (QSettings, organization and application "Fenwarde"; on Linux
// ~/.config/Fenwarde/Fenwarde.conf), group [library]: `folders` (a list),
// `lastSetUp`, and the array `records` of path, lastStarted (seconds since
// the epoch) and favourite.
class QtLibraryStore final : public LibraryStore {
public:
    QtLibraryStore();
    // A settings file of its own, in INI format (UTF-8 path).
    explicit QtLibraryStore(std::string file);
    ~QtLibraryStore() override;

    std::optional<std::vector<std::string>> folders() override;
    void setFolders(const std::vector<std::string>& folders) override;
    std::map<std::string, FileRecord> records() override;
    void setRecord(const std::string& path, const FileRecord& record) override;
    void moveRecord(const std::string& from, const std::string& to) override;
    std::string lastSetUp() override;
    void setLastSetUp(const std::string& path) override;
    std::string lastSaveError() const override { return saveError_; }

private:
    std::unique_ptr<QSettings> open() const;
    void writeRecords(const std::map<std::string, FileRecord>& records);
    void checked(QSettings& settings);

    std::string file_;
    std::string saveError_;
    // Read once, then kept: every change writes the whole array.
    std::optional<std::map<std::string, FileRecord>> records_;
};

} // namespace fw::platform
