#pragma once

#include "library/LibraryRow.h"
#include "platform/TextFiles.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw::library {

// A folder that the scan could not go into, or did not go into twice.
struct ScanProblem {
    std::string path;
    std::string reason; // "Permission denied", "a link to a folder already in the library", ...
};

// Walks the chosen folders and their subfolders and reads every set-up in
// them into a row; disk images come as rows of kind DiskWithoutSetUp (the
// index shows only those that no set-up names). A folder is gone into once
// only, however many links or chosen folders lead to it, so a link loop ends;
// a folder that cannot be read is told in problems() and skipped. Nothing
// waits for anything but the file system.
//
// Incremental: step() does a slice of the work and hands the rows read so
// far, so a window can run it on a worker thread (run(), with cancel() from
// any thread) or in slices from its event loop. The rows are handed over, the
// scanner keeps none. Rows come in the order the files are met: a folder's
// files in name order, then its subfolders.
class LibraryScanner {
public:
    LibraryScanner(std::vector<std::string> folders, platform::TextFiles& files);
    ~LibraryScanner();
    LibraryScanner(const LibraryScanner&) = delete;
    LibraryScanner& operator=(const LibraryScanner&) = delete;

    // Reads up to `maxFiles` more set-ups (listing folders on the way) and
    // appends their rows, and the disk images met, to `rows`. False once the
    // scan is done (or cancelled): then nothing more comes.
    bool step(std::size_t maxFiles, std::vector<LibraryRow>& rows);

    // Runs the scan to its end, handing the rows in batches of about
    // `batchSize` to `batch` (on the calling thread); returns early once
    // cancel() has been called.
    void run(const std::function<void(std::vector<LibraryRow>&&)>& batch, std::size_t batchSize = 256);

    // Safe from any thread; the scan stops at its next file.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    bool finished() const;

    // The chosen folders that could be read, and what could not be gone into.
    // Complete once the scan has finished.
    std::size_t foldersRead() const;
    const std::vector<ScanProblem>& problems() const;
    // The chosen folders (normalized), and every folder gone into.
    std::size_t folderCount() const;
    const std::vector<std::string>& foldersWalked() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::atomic<bool> cancelled_{false};
};

} // namespace fw::library
