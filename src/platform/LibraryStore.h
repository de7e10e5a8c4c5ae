#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw::platform {

// What this machine remembers of one set-up file.
struct FileRecord {
    std::optional<std::int64_t> lastStarted; // seconds since the epoch
    bool favourite = false;
    bool empty() const { return !lastStarted && !favourite; }
    bool operator==(const FileRecord&) const = default;
};

// The library's per-machine memory, kept beside the run settings (never in a
// .fwc file): the chosen folders, the record of each file (by its absolute
// path), and the set-up last loaded, saved or started.
class LibraryStore {
public:
    virtual ~LibraryStore() = default;

    // The chosen folders; nullopt while none has ever been chosen (the first
    // start), an empty list once the user removed them all.
    virtual std::optional<std::vector<std::string>> folders() = 0;
    virtual void setFolders(const std::vector<std::string>& folders) = 0;

    virtual std::map<std::string, FileRecord> records() = 0;
    // An empty record removes the file's entry.
    virtual void setRecord(const std::string& path, const FileRecord& record) = 0;
    // Moves the record of `from` to `to` (a rename), replacing any of `to`.
    virtual void moveRecord(const std::string& from, const std::string& to) = 0;

    virtual std::string lastSetUp() = 0;
    virtual void setLastSetUp(const std::string& path) = 0;

    // Why the last change did not reach the store, for the user; empty when it did.
    virtual std::string lastSaveError() const { return {}; }
};

// A store in memory only: for tests, and for a start whose folders are given
// on the command line and must not be saved.
class MemoryLibraryStore : public LibraryStore {
public:
    std::optional<std::vector<std::string>> folders() override { return chosen; }
    void setFolders(const std::vector<std::string>& list) override { chosen = list; }
    std::map<std::string, FileRecord> records() override { return held; }
    void setRecord(const std::string& path, const FileRecord& record) override {
        if (record.empty())
            held.erase(path);
        else
            held[path] = record;
    }
    void moveRecord(const std::string& from, const std::string& to) override {
        const auto it = held.find(from);
        if (it == held.end()) return;
        FileRecord record = it->second;
        held.erase(it);
        held[to] = record;
    }
    std::string lastSetUp() override { return last; }
    void setLastSetUp(const std::string& path) override { last = path; }

    std::optional<std::vector<std::string>> chosen;
    std::map<std::string, FileRecord> held;
    std::string last;
};

} // namespace fw::platform
