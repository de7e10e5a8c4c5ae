/*
 * Keeps the row index in step with the folders on disk, the stored records of favourites and
 * starts, and the user's operations on files. Rows come from a LibraryScanner or from
 * refreshFolder(), and both ways lead through addScanned(), which joins the records in before the
 * index sees them. walked_ holds the folders that have been read; with the set-up paths in the
 * index it is what updateWatch() hands to the watcher, whose reports lead back into
 * refreshFolder(). rename() and moveToTrash() change the disk first and the records and index only
 * once that has worked.
 */
#include "library/Library.h"

#include "config/ConfigRecord.h"
#include "library/FolderListing.h"
#include "library/LibraryFolders.h"
#include "platform/FileMoves.h"

#include <algorithm>

namespace fw::library {

namespace {

// Compares whole path parts: "/a/b" is under "/a", "/ab" is not, and a folder is under itself.
// `folder` must have no trailing slash, as normalizedFolders() leaves it; "/" is the exception and
// has its own line.
bool isUnder(const std::string& path, const std::string& folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

std::string fileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string quoted(const std::string& text) { return "\"" + config::shown(text, 260) + "\""; }

} // namespace

Library::Library(platform::LibraryStore& store, platform::TextFiles& files)
    : store_(store), files_(files), reader_(files), records_(store.records()) {
    // The offered folders are not saved here. They reach the store with the first addFolder() or
    // removeFolder(), which write the whole list.
    if (const auto chosen = store_.folders()) {
        folders_ = normalizedFolders(*chosen);
    } else {
        folders_ = offeredFolders(store_.lastSetUp(), ownSetUpFolder());
        offered_ = true;
    }
}

// The watcher may go before or after the library: the destructor leaves it
// alone, and what it still reports afterwards finds the token gone.
Library::~Library() = default;

void Library::useFoldersForThisStart(const std::vector<std::string>& folders) {
    folders_ = normalizedFolders(folders);
    forThisStart_ = true;
    offered_ = false;
}

bool Library::addFolder(const std::string& folder) {
    // Normalized first, because folders_ holds that form and is searched by exact text: "/a/" must
    // be found as "/a".
    const auto added = normalizedFolders({folder});
    if (added.empty() || std::find(folders_.begin(), folders_.end(), added.front()) != folders_.end())
        return false;
    folders_.push_back(added.front());
    offered_ = false;
    if (!forThisStart_) store_.setFolders(folders_);
    return true;
}

bool Library::removeFolder(const std::string& folder) {
    const auto removed = normalizedFolders({folder});
    if (removed.empty()) return false;
    const auto it = std::find(folders_.begin(), folders_.end(), removed.front());
    if (it == folders_.end()) return false;
    folders_.erase(it);
    offered_ = false;
    if (!forThisStart_) store_.setFolders(folders_);
    // The rows found under it go, unless another chosen folder holds them too.
    for (const RowId id : index_.allRows()) {
        // Never null: allRows() gives a copy of the ids, and each turn removes at most the row it
        // is at. With "/a" removed and "/a/b" still chosen, "/a/x.fwc" goes and "/a/b/y.fwc"
        // stays.
        const LibraryRow* row = index_.row(id);
        if (row->root != removed.front()) continue;
        const std::string path = row->path;
        const auto other = std::find_if(folders_.begin(), folders_.end(),
                                        [&](const std::string& f) { return isUnder(path, f); });
        if (other == folders_.end()) index_.remove(path);
    }
    // The walked folders follow the same rule as the rows, or updateWatch() would go on watching
    // folders that are no longer chosen.
    std::erase_if(walked_, [&](const std::string& walked) {
        return isUnder(walked, removed.front()) &&
               std::none_of(folders_.begin(), folders_.end(),
                            [&](const std::string& f) { return isUnder(walked, f); });
    });
    updateWatch();
    return true;
}

std::unique_ptr<LibraryScanner> Library::makeScanner() { return makeScanner(folders_); }

std::unique_ptr<LibraryScanner> Library::makeScanner(const std::vector<std::string>& folders) {
    const std::string own = ownSetUpFolder();
    // Normalized for the comparison alone; the scanner gets the folders as they were given. A
    // chosen folder other than the library's own is not created when it is missing.
    for (const std::string& folder : normalizedFolders(folders))
        if (folder == own) ensureFolder(folder);
    return std::make_unique<LibraryScanner>(folders, files_);
}

void Library::joinRecord(LibraryRow& row) const {
    const auto it = records_.find(row.path);
    if (it == records_.end()) {
        // Both fields are set even without a record, so whatever the row carried before cannot
        // stay in it.
        row.lastStarted.reset();
        row.favourite = false;
        return;
    }
    row.lastStarted = it->second.lastStarted;
    row.favourite = it->second.favourite;
}

void Library::addScanned(std::vector<LibraryRow>&& rows) {
    for (LibraryRow& row : rows)
        joinRecord(row);
    index_.upsert(std::move(rows));
}

void Library::scanFinished(const LibraryScanner& scanner) {
    for (const std::string& folder : scanner.foldersWalked())
        walked_.insert(folder);
    problems_.insert(problems_.end(), scanner.problems().begin(), scanner.problems().end());
    updateWatch();
}

void Library::attachWatcher(platform::FolderWatcher* watcher) {
    // The old watcher loses its callback before it is let go, so that it cannot report into the
    // library alongside the new one.
    if (watcher_) watcher_->setChanged({});
    watcher_ = watcher;
    if (!watcher_) return;
    // The weak pointer is tested before `this` is used. alive_ is declared last and so destroyed
    // first: once the library's members begin to go, the token has expired.
    watcher_->setChanged([this, alive = std::weak_ptr<int>(alive_)](const std::string& folder) {
        if (!alive.expired()) refreshFolder(folder);
    });
    updateWatch();
}

// Hands over the complete lists, not the differences, so it has to run after each change to
// walked_ or to the set-ups in the index. Disk images without a set-up are not in the file list.
void Library::updateWatch() {
    if (!watcher_) return;
    std::vector<std::string> folders(walked_.begin(), walked_.end());
    std::vector<std::string> files;
    for (const RowId id : index_.allRows())
        if (const LibraryRow* row = index_.row(id); row->kind == RowKind::SetUp) files.push_back(row->path);
    watcher_->watch(folders, files);
}

// The longest match wins where chosen folders lie inside each other: with "/a" and "/a/b" chosen,
// "/a/b/c" belongs to "/a/b". Empty when no chosen folder holds it.
std::string Library::rootOf(const std::string& folder) const {
    std::string best;
    for (const std::string& root : folders_)
        if (isUnder(folder, root) && root.size() > best.size()) best = root;
    return best;
}

void Library::forgetUnder(const std::string& folder) {
    for (const RowId id : index_.allRows()) {
        const LibraryRow* row = index_.row(id);
        // The path is copied because remove() destroys the row that the string belongs to.
        if (isUnder(row->folder, folder)) index_.remove(std::string(row->path));
    }
    std::erase_if(walked_, [&](const std::string& walked) { return isUnder(walked, folder); });
}

bool Library::refreshFolder(const std::string& folder) {
    // The generation rises with each change the index notes, so comparing it at the end tells
    // whether this pass altered anything shown.
    const std::uint64_t before = index_.generation();
    const std::string root = rootOf(folder);
    // A late report about a folder that has since been removed ends here, before it can bring rows
    // back.
    if (root.empty()) return false;
    reader_.forgetTosImages();

    FolderEntries entries;
    std::string error;
    if (!listFolder(folder, entries, error)) {
        // The folder went (or cannot be read now): its rows go with it.
        forgetUnder(folder);
        updateWatch();
        return index_.generation() != before;
    }
    walked_.insert(folder);

    std::set<std::string> seen;
    std::vector<LibraryRow> rows;
    for (const FolderEntries::File& file : entries.files) {
        // Noted before the unchanged files are skipped; a skipped file missing from `seen` would
        // lose its row in the removal below.
        seen.insert(file.path);
        const LibraryRow* known = index_.find(file.path);
        // A zero time means the file could not be looked at. Two such stamps are equal but prove
        // nothing, so the file is read again each time.
        if (known && known->stamp == file.stamp && known->stamp.modified != 0) continue;
        LibraryRow row;
        if (file.setUp) {
            row = reader_.read(file.path);
        } else {
            row.kind = RowKind::DiskWithoutSetUp;
            row.path = file.path;
            row.folder = folder;
            row.name = fileNameOf(file.path);
        }
        row.root = root;
        // The stamp was taken while listing, before the file was read. If the file is written in
        // between, the next refresh finds a different stamp and reads it again.
        row.stamp = file.stamp;
        rows.push_back(std::move(row));
    }
    for (const RowId id : index_.rowsIn(folder)) {
        const std::string path = index_.row(id)->path;
        if (seen.count(path) == 0) index_.remove(path);
    }
    addScanned(std::move(rows));

    // Subfolders that came are scanned; those that went take their rows along.
    const std::set<std::string> subfolders(entries.subfolders.begin(), entries.subfolders.end());
    std::vector<std::string> gone;
    // Finds the direct children of `folder` that have been walked but are no longer listed. The
    // parent of "/a/b" is "/a"; for "/a" the slash is at 0, and one character is kept to give "/".
    // They are collected first because forgetUnder() erases from walked_, which must not happen
    // while it is being looped over.
    for (const std::string& walked : walked_) {
        const auto slash = walked.find_last_of('/');
        if (walked != folder && slash != std::string::npos &&
            walked.substr(0, slash == 0 ? 1 : slash) == folder && subfolders.count(walked) == 0)
            gone.push_back(walked);
    }
    for (const std::string& sub : gone)
        forgetUnder(sub);
    for (const std::string& sub : entries.subfolders) {
        // A subfolder walked before is left alone: its own changes are reported and refreshed
        // under its own path.
        if (walked_.count(sub) != 0) continue;
        LibraryScanner scanner({sub}, files_);
        scanner.run([&](std::vector<LibraryRow>&& found) {
            // The scanner was started on the subfolder alone, so the rows get the chosen folder as
            // their root here; removeFolder() picks its rows by that field.
            for (LibraryRow& row : found)
                row.root = root;
            addScanned(std::move(found));
        });
        for (const std::string& walked : scanner.foldersWalked())
            walked_.insert(walked);
    }
    updateWatch();
    return index_.generation() != before;
}

std::optional<std::string> fileNameProblem(const std::string& name) {
    std::string_view stem = name;
    // Takes off the four characters of ".fwc", so a name of nothing but the ending counts as
    // empty.
    if (isSetUpFile(stem)) stem.remove_suffix(4);
    if (stem.empty()) return "the name is empty";
    if (name == "." || name == "..") return "\"" + name + "\" is not a file name";
    if (name.find('/') != std::string::npos) return "a file name cannot hold \"/\"";
    // The cast matters where char is signed: the bytes of a letter beyond ASCII would be negative
    // there, hence below 0x20, and the name would be refused.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "a file name cannot hold control characters (a line break, a tab)";
    // Bytes, not letters, and with the ending counted: 251 ASCII letters and ".fwc" make 255 and
    // pass, one letter more does not.
    if (name.size() > 255) return "the name is too long: a file name holds at most 255 bytes";
    return std::nullopt;
}

platform::Outcome Library::rename(const std::string& path, const std::string& newName) {
    const LibraryRow* row = index_.find(path);
    const std::string oldName = fileNameOf(path);
    if (!row)
        return platform::Outcome::failure("Could not rename " + quoted(oldName) +
                                          ": it is no longer in the library.");
    std::string name = newName;
    // The ending is added before the check, so the length limit covers it and an empty name
    // arrives as ".fwc", which is refused.
    if (!isSetUpFile(name)) name += ".fwc";
    if (const auto problem = fileNameProblem(name))
        return platform::Outcome::failure("Could not rename " + quoted(oldName) + " to " + quoted(name) +
                                          ": " + *problem + ". Choose another name.");
    const std::string to = pathIn(row->folder, name);
    // The same name again is a success without touching the disk, where the file itself would be
    // the one holding the name.
    if (to == path) return platform::Outcome::success();
    if (const platform::Outcome moved = platform::renameWithoutReplacing(path, to); !moved) {
        if (moved.error == platform::kNameTaken)
            return platform::Outcome::failure(
                "Could not rename " + quoted(oldName) + " to " + quoted(name) +
                ": a file of that name is already in this folder. Choose another "
                "name.");
        return platform::Outcome::failure("Could not rename " + quoted(oldName) + " to " + quoted(name) +
                                          ": " + moved.error + ". The file keeps its name.");
    }
    // The record moves in memory and in the store alike. Adding to a std::map leaves `it` valid,
    // so the copy can be made before the old key is erased.
    if (const auto it = records_.find(path); it != records_.end()) {
        records_[to] = it->second;
        records_.erase(path);
        store_.moveRecord(path, to);
    }
    if (store_.lastSetUp() == path) store_.setLastSetUp(to);
    index_.rename(path, to);
    updateWatch();
    return platform::Outcome::success();
}

std::string Library::trashQuestion(const std::string& path) {
    return "Move " + quoted(fileNameOf(path)) + " to the trash?";
}

platform::Outcome Library::moveToTrash(const std::string& path) {
    // The row and record go only after the file has moved; on failure the library still shows it.
    if (const platform::Outcome moved = platform::moveToTrash(path); !moved)
        return platform::Outcome::failure("Could not move " + quoted(fileNameOf(path)) +
                                          " to the trash: " + moved.error + ". The file is still there.");
    index_.remove(path);
    // An empty record is written in place of the old one, and only when there was one.
    if (records_.erase(path) != 0) store_.setRecord(path, {});
    updateWatch();
    return platform::Outcome::success();
}

void Library::setFavourite(const std::string& path, bool favourite) {
    // Makes an empty record when the file has none, so a first favourite needs no case of its own.
    platform::FileRecord& record = records_[path];
    if (record.favourite == favourite) return;
    record.favourite = favourite;
    store_.setRecord(path, record);
    // `record` refers into the map and is gone after this line, which is why the row below takes
    // `favourite` instead.
    if (record.empty()) records_.erase(path);
    if (const LibraryRow* row = index_.find(path)) {
        // The index hands out rows as const. Changing a copy and putting it back lets upsert()
        // note the change for whoever shows the row.
        LibraryRow copy = *row;
        copy.favourite = favourite;
        index_.upsert(std::move(copy));
    }
}

// The record and the last set-up are saved even when the index has no row for the path; only the
// row update depends on that.
void Library::noteStarted(const std::string& path, std::int64_t secondsSinceEpoch) {
    platform::FileRecord& record = records_[path];
    record.lastStarted = secondsSinceEpoch;
    store_.setRecord(path, record);
    store_.setLastSetUp(path);
    if (const LibraryRow* row = index_.find(path)) {
        LibraryRow copy = *row;
        copy.lastStarted = secondsSinceEpoch;
        index_.upsert(std::move(copy));
    }
}

std::string Library::lastSetUp() const { return store_.lastSetUp(); }
void Library::noteLastSetUp(const std::string& path) { store_.setLastSetUp(path); }

} // namespace fw::library
