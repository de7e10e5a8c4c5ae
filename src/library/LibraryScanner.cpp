/*
 * Walks the chosen folders depth first and turns the files met into library rows. step() drives
 * it: each pass reads a waiting file, else lists a waiting folder, else takes up the next chosen
 * folder, so the files of one folder are used up before another is opened. State keeps the waiting
 * work between calls; list() adds to it and row() turns one file into a row. run() repeats step()
 * until it returns false. Only the cancel flag is atomic, so everything else belongs to the
 * scanning thread while it works.
 */
#include "library/LibraryScanner.h"

#include "library/FolderListing.h"
#include "library/LibraryFolders.h"
#include "library/SetUpReader.h"
#include "platform/FileFailures.h"

#include <deque>
#include <filesystem>
#include <unordered_set>

namespace fw::library {

namespace fs = std::filesystem;

struct LibraryScanner::State {
    State(std::vector<std::string> folders, platform::TextFiles& files)
        : roots(normalizedFolders(folders)), reader(files) {}

    struct Folder {
        std::string path;
        std::string root;
        bool chosen = false; // one of the chosen folders itself
    };
    struct File {
        FolderEntries::File file;
        const std::string* root;
    };

    std::vector<std::string> roots;
    std::size_t nextRoot = 0;
    std::vector<Folder> folders; // a stack: the next folder to list is at the back
    std::deque<File> files;      // met, not read yet
    // Every folder gone into, by its real path: none twice.
    std::unordered_set<std::string> visited;
    SetUpReader reader;
    std::vector<ScanProblem> problems;
    std::vector<std::string> walked;
    std::size_t rootsRead = 0;
    bool finished = false;

    void list(const Folder& folder) {
        std::error_code error;
        const fs::path real = fs::canonical(platform::toPath(folder.path), error);
        if (error) {
            problems.push_back({folder.path, error.message()});
            return;
        }
        // The mark is set before the listing, so a folder that fails to list is not tried again
        // through another link.
        if (!visited.insert(platform::fromPath(real)).second) {
            problems.push_back({folder.path, folder.chosen
                                                 ? "it is already in the library, inside another folder"
                                                 : "a link to a folder that the library reads already"});
            // Counted as read although it is not listed again; `walked` gets no second entry.
            if (folder.chosen) ++rootsRead;
            return;
        }
        FolderEntries entries;
        std::string reason;
        if (!listFolder(folder.path, entries, reason)) {
            problems.push_back({folder.path, reason});
            return;
        }
        if (folder.chosen) ++rootsRead;
        walked.push_back(folder.path);
        // The root string lives in `roots`, which no longer changes.
        const std::string* root = nullptr;
        // folder.root is a copy that goes away with the Folder, so the files point at the lasting
        // string instead. It was copied from `roots`, so a match is found and row() may
        // dereference the pointer.
        for (const std::string& r : roots)
            if (r == folder.root) root = &r;
        for (FolderEntries::File& file : entries.files)
            files.push_back({std::move(file), root});
        // Pushed in reverse because the back is taken first: A, B, C are stacked as C, B, A, so A
        // and all below it come before B.
        for (auto it = entries.subfolders.rbegin(); it != entries.subfolders.rend(); ++it)
            folders.push_back({*it, folder.root, false});
    }

    LibraryRow row(const File& file) {
        LibraryRow row;
        if (file.file.setUp) {
            row = reader.read(file.file.path);
        } else {
            row.kind = RowKind::DiskWithoutSetUp;
            row.path = file.file.path;
            const auto slash = row.path.find_last_of('/');
            // For "/x.st" the slash is at 0 and substr would give an empty folder.
            row.folder = slash == 0 ? "/" : row.path.substr(0, slash);
            row.name = row.path.substr(slash + 1);
        }
        // Set last, because the assignment from read() above replaces the whole row.
        row.root = *file.root;
        row.stamp = file.file.stamp;
        return row;
    }
};

LibraryScanner::LibraryScanner(std::vector<std::string> folders, platform::TextFiles& files)
    : state_(std::make_unique<State>(std::move(folders), files)) {}

LibraryScanner::~LibraryScanner() = default;

bool LibraryScanner::step(std::size_t maxFiles, std::vector<LibraryRow>& rows) {
    State& s = *state_;
    // With 0 the loop would never run and step() would return true each time, so run() would not
    // end.
    if (maxFiles == 0) maxFiles = 1;
    std::size_t done = 0;
    while (done < maxFiles) {
        if (s.finished) return false;
        if (cancelled_) {
            s.finished = true;
            return false;
        }
        if (!s.files.empty()) {
            rows.push_back(s.row(s.files.front()));
            s.files.pop_front();
            // Only files count towards maxFiles; one call may list many folders before it finds a
            // file.
            ++done;
        } else if (!s.folders.empty()) {
            // Moved out first: list() pushes onto the same vector, which could leave a reference
            // to its back dangling.
            const State::Folder folder = std::move(s.folders.back());
            s.folders.pop_back();
            s.list(folder);
        } else if (s.nextRoot < s.roots.size()) {
            const std::string& root = s.roots[s.nextRoot++];
            s.folders.push_back({root, root, true});
        } else {
            s.finished = true;
            return false;
        }
    }
    // Also true when the last file was just read; the next call then returns false.
    return true;
}

void LibraryScanner::run(const std::function<void(std::vector<LibraryRow>&&)>& batch, std::size_t batchSize) {
    std::vector<LibraryRow> rows;
    bool more = true;
    while (more) {
        more = step(batchSize, rows);
        // The step that returns false may still have added rows, so they are handed over whatever
        // `more` says. After a cancel they are dropped.
        if (!rows.empty() && !cancelled_) batch(std::move(rows));
        rows.clear();
    }
}

bool LibraryScanner::finished() const { return state_->finished; }
std::size_t LibraryScanner::foldersRead() const { return state_->rootsRead; }
const std::vector<ScanProblem>& LibraryScanner::problems() const { return state_->problems; }
const std::vector<std::string>& LibraryScanner::foldersWalked() const { return state_->walked; }
std::size_t LibraryScanner::folderCount() const { return state_->roots.size(); }

} // namespace fw::library
