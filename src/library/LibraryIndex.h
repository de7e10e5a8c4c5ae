#pragma once

#include "library/LibraryRow.h"
#include "library/SearchText.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw::library {

// A row's handle while it is in the index. Ids are never used twice in one
// index, so a view may keep them across changes.
using RowId = std::uint32_t;
inline constexpr RowId kNoRow = 0;

// What happened to a shown row since a view last looked.
struct RowChange {
    enum class Kind { Added, Updated, Removed } kind;
    RowId id;
};

// The rows of the library, keyed by path. A disk image row is shown only
// while no set-up names it (as Disk A or Disk B); set-up rows are always
// shown. Every change to what is shown counts up generation() and is kept in a
// change list, so that a view can update its rows (and keep its selection)
// instead of starting again. Not thread-safe: one thread owns it (the
// window's); a scan on a worker thread hands its rows over to that thread.
class LibraryIndex {
public:
    // Adds the row, or replaces the row with the same path (keeping its id).
    // Returns its id.
    RowId upsert(LibraryRow row);
    void upsert(std::vector<LibraryRow>&& rows);
    // Removes the row with this path; false when there is none.
    bool remove(const std::string& path);
    // Gives the row at `from` the path `to` (and name, folder), keeping its id,
    // its record and its place. False when there is no row at `from` or one
    // already at `to`.
    bool rename(const std::string& from, const std::string& to);
    void clear();

    // nullptr when not in the index. A hidden disk row is found too.
    const LibraryRow* find(const std::string& path) const;
    RowId idOf(const std::string& path) const;
    // The row of a shown or hidden id; nullptr once removed.
    const LibraryRow* row(RowId id) const;
    bool shown(RowId id) const;
    // The folded search text of the row.
    const std::string& searchText(RowId id) const;

    // Every shown row, set-ups first, each part in the order added.
    std::vector<RowId> shownRows() const;
    std::size_t shownCount() const { return shownCount_; }
    std::size_t size() const { return rows_.size(); }

    // The shown rows that match the query, in shownRows() order.
    std::vector<RowId> search(const SearchQuery& query) const;
    bool matches(RowId id, const SearchQuery& query) const;

    // Counts up with every change to what is shown.
    std::uint64_t generation() const { return generation_; }
    // The changes since the last call, oldest first; a row added and removed
    // in between comes as both. Hiding a disk row is Removed, showing it again
    // Added.
    std::vector<RowChange> takeChanges();

    // The rows whose file lies directly in `folder` (shown or not).
    std::vector<RowId> rowsIn(const std::string& folder) const;
    // Every row, shown or not.
    std::vector<RowId> allRows() const;

    // What a row takes in memory, roughly (for the benchmark).
    std::size_t bytesUsed() const;

private:
    struct Entry {
        LibraryRow row;
        std::string search;
        std::uint64_t order = 0;
        bool shown = false;
    };
    void claim(const LibraryRow& row, int delta);
    void updateShown(RowId id, Entry& entry, bool changed);
    void note(RowChange::Kind kind, RowId id);

    std::unordered_map<RowId, Entry> rows_;
    std::unordered_map<std::string, RowId> byPath_;
    // How many set-ups name a disk image, by its path.
    std::unordered_map<std::string, int> claims_;
    std::vector<RowChange> changes_;
    RowId nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t generation_ = 0;
    std::size_t shownCount_ = 0;
};

} // namespace fw::library
