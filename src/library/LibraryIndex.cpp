/*
 * Holds the library's rows by id, with a second map from path to id, and decides which of them are
 * shown. A set-up is shown as it is; a disk image is hidden while a set-up in the index names it,
 * which claims_ counts per disk path. Adding, replacing and removing rows go through claim() and
 * updateShown(), which keep the counts, the shown flags and the list of changes in agreement. A
 * view fetches the list with takeChanges(), while generation_ lets a caller see that something was
 * noted.
 */
#include "library/LibraryIndex.h"

#include "library/SetUpReader.h"
#include "platform/FileFailures.h"

#include <algorithm>
#include <filesystem>

namespace fw::library {

namespace {

// A disk image's path as set-ups and the scan both give it: without "." and
// ".." parts or doubled separators.
std::string diskKey(const std::string& path) {
    // Most paths are in that form already; normalizing is the slow part.
    const bool plain = path.find("//") == std::string::npos && path.find("/.") == std::string::npos &&
                       (path.empty() || path.back() != '/');
    // The test may send a path to the slow way for nothing ("/a/.b/c" holds "/." but does not
    // change), which costs time and not correctness.
    if (plain) return path;
    return platform::fromPath(platform::toPath(path).lexically_normal());
}

// "/x.fwc" gives "/", "/a/x.fwc" gives "/a", and a name without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Counts the capacity, not the length, plus one for the closing zero: a capacity of 40 takes 41
// bytes.
std::size_t heapBytes(const std::string& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

} // namespace

void LibraryIndex::note(RowChange::Kind kind, RowId id) {
    changes_.push_back({kind, id});
    ++generation_;
}

// Sets the flag anew from the kind and the claims, and notes a change only where a view would see
// one: a hidden row that changes and stays hidden notes nothing. `changed` says that the row's
// contents are new, and matters only when the flag stays as it was.
void LibraryIndex::updateShown(RowId id, Entry& entry, bool changed) {
    const bool show =
        entry.row.kind == RowKind::SetUp || claims_.find(diskKey(entry.row.path)) == claims_.end();
    if (show != entry.shown) {
        entry.shown = show;
        if (show) {
            ++shownCount_;
            note(RowChange::Kind::Added, id);
        } else {
            --shownCount_;
            note(RowChange::Kind::Removed, id);
        }
    } else if (show && changed) {
        note(RowChange::Kind::Updated, id);
    }
}

// Called with +1 when a set-up enters and -1 when it leaves. The row must name the same disks both
// times, or counts are left behind and a disk stays hidden. A set-up with one image in both drives
// counts it twice and gives it back twice.
void LibraryIndex::claim(const LibraryRow& row, int delta) {
    if (row.kind != RowKind::SetUp) return;
    for (const std::string* disk : {&row.diskAPath, &row.diskBPath}) {
        if (disk->empty()) continue;
        const std::string key = diskKey(*disk);
        int& count = claims_[key];
        count += delta;
        // Only the first claim and the last one given up matter. Two set-ups naming one disk take
        // the count to 1 (the disk is hidden) and 2 (nothing); removing both takes it to 1
        // (nothing) and 0 (shown again). This is worked out before the erase, after which `count`
        // refers to nothing.
        const bool changedState = (delta > 0 && count == delta) || count <= 0;
        if (count <= 0) claims_.erase(key);
        if (!changedState) continue;
        // A disk row the claim concerns may be shown or hidden now.
        if (const auto it = byPath_.find(key); it != byPath_.end()) {
            Entry& disk = rows_.at(it->second);
            if (disk.row.kind == RowKind::DiskWithoutSetUp) updateShown(it->second, disk, false);
        }
    }
}

RowId LibraryIndex::upsert(LibraryRow row) {
    if (const auto it = byPath_.find(row.path); it != byPath_.end()) {
        const RowId id = it->second;
        Entry& entry = rows_.at(id);
        // The claims change only when the disks named do.
        const bool sameDisks = entry.row.kind == row.kind && entry.row.diskAPath == row.diskAPath &&
                               entry.row.diskBPath == row.diskBPath;
        // The old claims must be given up while the entry still holds the old row, and the new
        // ones made after it is replaced.
        if (!sameDisks) claim(entry.row, -1);
        entry.row = std::move(row);
        entry.search = searchTextOf(entry.row);
        if (!sameDisks) claim(entry.row, +1);
        // A row that was there keeps its id and its place in the order; only its contents are new.
        updateShown(id, entry, true);
        return id;
    }
    // The counters are not turned back by remove() or clear(), so an old id held elsewhere does
    // not come to mean another row.
    const RowId id = nextId_++;
    Entry& entry = rows_[id];
    entry.row = std::move(row);
    entry.search = searchTextOf(entry.row);
    entry.order = nextOrder_++;
    // The path is entered before the claims are made, so that claim() works on an index that
    // already knows the new row.
    byPath_.emplace(entry.row.path, id);
    claim(entry.row, +1);
    updateShown(id, entry, false);
    return id;
}

void LibraryIndex::upsert(std::vector<LibraryRow>&& rows) {
    // Makes room once for the whole batch instead of growing step by step. A path that comes twice
    // ends as one row with the later contents.
    rows_.reserve(rows_.size() + rows.size());
    byPath_.reserve(byPath_.size() + rows.size());
    for (LibraryRow& row : rows)
        upsert(std::move(row));
    rows.clear();
}

bool LibraryIndex::remove(const std::string& path) {
    const auto it = byPath_.find(path);
    if (it == byPath_.end()) return false;
    const RowId id = it->second;
    byPath_.erase(it);
    // Moved out rather than just erased, because claim() still needs the disks it names. By then
    // the row is in neither map, and disks that only this set-up claimed are shown again.
    Entry entry = std::move(rows_.at(id));
    rows_.erase(id);
    if (entry.shown) {
        --shownCount_;
        note(RowChange::Kind::Removed, id);
    }
    claim(entry.row, -1);
    return true;
}

bool LibraryIndex::rename(const std::string& from, const std::string& to) {
    const auto it = byPath_.find(from);
    // Refuses a target that already has a row; two ids for one path would leave one of them out of
    // reach of byPath_.
    if (it == byPath_.end() || byPath_.count(to) != 0) return false;
    const RowId id = it->second;
    byPath_.erase(it);
    byPath_.emplace(to, id);
    Entry& entry = rows_.at(id);
    entry.row.path = to;
    entry.row.folder = folderOf(to);
    entry.row.name = entry.row.kind == RowKind::SetUp ? setUpName(to) : to.substr(to.find_last_of('/') + 1);
    entry.search = searchTextOf(entry.row);
    // The id stays, so a view sees an update and not a removal and an addition. A disk image may
    // also come under a claim, or out of one, through its new path.
    updateShown(id, entry, true);
    return true;
}

void LibraryIndex::clear() {
    // Shown rows are noted as removed before the maps are emptied, so a view that follows the
    // changes ends up empty too.
    for (const auto& [id, entry] : rows_)
        if (entry.shown) note(RowChange::Kind::Removed, id);
    rows_.clear();
    byPath_.clear();
    claims_.clear();
    shownCount_ = 0;
}

// The pointer leads into the index: it holds until the row is removed, and a later upsert() of the
// same path changes what it points to.
const LibraryRow* LibraryIndex::find(const std::string& path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &rows_.at(it->second).row;
}

RowId LibraryIndex::idOf(const std::string& path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? kNoRow : it->second;
}

const LibraryRow* LibraryIndex::row(RowId id) const {
    const auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second.row;
}

bool LibraryIndex::shown(RowId id) const {
    const auto it = rows_.find(id);
    return it != rows_.end() && it->second.shown;
}

const std::string& LibraryIndex::searchText(RowId id) const {
    // An unknown id gets a reference too, so the empty text has to outlive the call.
    static const std::string none;
    const auto it = rows_.find(id);
    return it == rows_.end() ? none : it->second.search;
}

std::vector<RowId> LibraryIndex::shownRows() const {
    std::vector<std::pair<std::uint64_t, RowId>> order;
    order.reserve(shownCount_);
    // The map has no useful order, so one is built from sort keys. Adding 2 to the power of 62
    // puts disk images behind the set-ups: a set-up with order 7 has the key 7 and comes before a
    // disk with order 3. Within each kind the rows stand in the order they first came.
    for (const auto& [id, entry] : rows_)
        if (entry.shown)
            order.emplace_back((entry.row.kind == RowKind::SetUp ? 0 : std::uint64_t{1} << 62) + entry.order,
                               id);
    std::sort(order.begin(), order.end());
    std::vector<RowId> ids;
    ids.reserve(order.size());
    for (const auto& [key, id] : order)
        ids.push_back(id);
    return ids;
}

std::vector<RowId> LibraryIndex::search(const SearchQuery& query) const {
    std::vector<RowId> ids = shownRows();
    if (query.empty()) return ids;
    // Erasing keeps the order of shownRows(), and at() finds each id because they have just come
    // from rows_.
    std::erase_if(ids, [&](RowId id) { return !query.matches(rows_.at(id).search); });
    return ids;
}

// Looks at the text alone; a hidden row can match as well.
bool LibraryIndex::matches(RowId id, const SearchQuery& query) const {
    const auto it = rows_.find(id);
    return it != rows_.end() && query.matches(it->second.search);
}

std::vector<RowChange> LibraryIndex::takeChanges() {
    std::vector<RowChange> changes;
    // The swap empties the list, so each change is handed out once. generation_ is left as it is.
    changes.swap(changes_);
    return changes;
}

// Rows directly in `folder`, hidden ones included and in no set order; those in its subfolders do
// not count. Each call goes through the whole index.
std::vector<RowId> LibraryIndex::rowsIn(const std::string& folder) const {
    std::vector<RowId> ids;
    for (const auto& [id, entry] : rows_)
        if (entry.row.folder == folder) ids.push_back(id);
    return ids;
}

// A copy of the ids, hidden rows included, so that a caller may remove rows while going through
// it.
std::vector<RowId> LibraryIndex::allRows() const {
    std::vector<RowId> ids;
    ids.reserve(rows_.size());
    for (const auto& [id, entry] : rows_)
        ids.push_back(id);
    return ids;
}

// An estimate, not a measurement: it adds up the table slots, the nodes and the text held outside
// the string objects. With 8-byte pointers and sizes, kNode is 16.
std::size_t LibraryIndex::bytesUsed() const {
    // Each node of an unordered_map holds its value and a pointer to the next;
    // the bucket array holds one pointer per bucket.
    constexpr std::size_t kNode = sizeof(void*) + sizeof(std::size_t);
    std::size_t bytes = sizeof(*this);
    bytes += rows_.bucket_count() * sizeof(void*) + byPath_.bucket_count() * sizeof(void*) +
             claims_.bucket_count() * sizeof(void*);
    for (const auto& [id, entry] : rows_) {
        const LibraryRow& r = entry.row;
        bytes += sizeof(std::pair<const RowId, Entry>) + kNode;
        for (const std::string* text :
             {&r.path, &r.folder, &r.root, &r.name, &r.diskA, &r.diskB, &r.diskAPath, &r.diskBPath, &r.tos,
              &r.memory, &r.failure, &entry.search})
            bytes += heapBytes(*text);
    }
    for (const auto& [path, id] : byPath_)
        bytes += sizeof(std::pair<const std::string, RowId>) + kNode + heapBytes(path);
    for (const auto& [path, count] : claims_)
        bytes += sizeof(std::pair<const std::string, int>) + kNode + heapBytes(path);
    // By capacity, since the list keeps its memory until takeChanges() swaps it away.
    bytes += changes_.capacity() * sizeof(RowChange);
    return bytes;
}

} // namespace fw::library
