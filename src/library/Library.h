#pragma once

#include "library/LibraryIndex.h"
#include "library/LibraryScanner.h"
#include "library/SetUpReader.h"
#include "platform/FolderWatcher.h"
#include "platform/LibraryStore.h"
#include "platform/Outcome.h"
#include "platform/TextFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fw::library {

// The library below its window: the folders, the index with this machine's
// records joined in, the scan's hand-over, following the disk, and the
// operations on a set-up file. Lives on the window's thread; only a
// LibraryScanner made by makeScanner() may run elsewhere.
class Library {
public:
    Library(platform::LibraryStore& store, platform::TextFiles& files);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    LibraryIndex& index() { return index_; }
    const LibraryIndex& index() const { return index_; }

    // ---- Folders
    // The folders shown: those given for this start, else the chosen ones,
    // else (first start, none ever chosen) the offered ones.
    const std::vector<std::string>& folders() const { return folders_; }
    // True when folders() are the offered ones of a first start.
    bool foldersOffered() const { return offered_; }
    // Shows these folders for this start only (command-line folders): they
    // are not saved, and adding or removing one saves nothing either.
    void useFoldersForThisStart(const std::vector<std::string>& folders);
    // Adds or removes a chosen folder and saves the list (unless the folders
    // are those of this start). Rows of a removed folder leave the index; an
    // added folder needs a scan (makeScanner for it alone). False when nothing
    // changed (already there / not there).
    bool addFolder(const std::string& folder);
    bool removeFolder(const std::string& folder);

    // ---- Scanning
    // A scanner over folders() (or just `folders`), to run on any thread. The
    // library's own folder is created here when it is among them.
    std::unique_ptr<LibraryScanner> makeScanner();
    std::unique_ptr<LibraryScanner> makeScanner(const std::vector<std::string>& folders);
    // Puts rows from a scanner into the index, with this machine's records.
    void addScanned(std::vector<LibraryRow>&& rows);
    // Once a scanner has finished: the folders it walked are watched from now
    // on, and what it could not read is kept in problems().
    void scanFinished(const LibraryScanner& scanner);
    const std::vector<ScanProblem>& problems() const { return problems_; }

    // ---- Following the disk
    // Watches every folder scanned and every set-up file; a change reported by
    // the watcher runs refreshFolder() for that folder. The watcher may outlive
    // the library (what it reports then is ignored); one that goes first must
    // be detached before (attachWatcher(nullptr)), unless the library does
    // nothing more after that but go.
    void attachWatcher(platform::FolderWatcher* watcher);
    // Looks at `folder` again and brings the index in line: new set-ups and
    // disks are read, changed ones read again (by time and size), vanished
    // ones removed, new subfolders scanned, vanished subfolders' rows removed.
    // True when the index changed.
    bool refreshFolder(const std::string& folder);

    // ---- Operations on a set-up file (errors are whole messages for the user)
    // F2: the file gets the name `newName` (".fwc" added when not given) in its
    // folder; its record follows. Refused when the name is taken or not
    // allowed.
    platform::Outcome rename(const std::string& path, const std::string& newName);
    // Delete: the file goes to the desktop's trash (never erased); its row and
    // record go.
    platform::Outcome moveToTrash(const std::string& path);
    // "Move "Pinball Dreams.fwc" to the trash?"
    static std::string trashQuestion(const std::string& path);
    // Ctrl+D and a start: this machine's record of the file, saved at once.
    void setFavourite(const std::string& path, bool favourite);
    void noteStarted(const std::string& path, std::int64_t secondsSinceEpoch);
    // The set-up last loaded, saved or started (for the first start's offer
    // and the template of a new set-up).
    std::string lastSetUp() const;
    void noteLastSetUp(const std::string& path);

private:
    void joinRecord(LibraryRow& row) const;
    void updateWatch();
    void forgetUnder(const std::string& folder);
    std::string rootOf(const std::string& folder) const;

    platform::LibraryStore& store_;
    platform::TextFiles& files_;
    LibraryIndex index_;
    SetUpReader reader_;
    std::vector<std::string> folders_;
    bool offered_ = false;
    bool forThisStart_ = false;
    std::map<std::string, platform::FileRecord> records_;
    std::set<std::string> walked_;
    std::vector<ScanProblem> problems_;
    platform::FolderWatcher* watcher_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Why `name` cannot be a set-up's file name, or nothing when it can: empty,
// "." or "..", a "/" or a control character in it, longer than the file
// system allows.
std::optional<std::string> fileNameProblem(const std::string& name);

} // namespace fw::library
