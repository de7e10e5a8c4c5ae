#pragma once

#include "library/LibraryRow.h"

#include <string>
#include <vector>

namespace fw::library {

// What one folder holds for the library, without going into its subfolders.
struct FolderEntries {
    struct File {
        std::string path;
        bool setUp = false; // else a disk image
        FileStamp stamp;
    };
    std::vector<File> files;             // set-ups and disk images, in natural name order
    std::vector<std::string> subfolders; // paths, in natural name order; hidden ones left out
};

// Lists `folder`: every ".fwc" that is not a folder (a broken link or a pipe
// too, so that its row can say what is wrong), every disk image that is a
// regular file, and the subfolders (links to folders included) whose names do
// not begin with a dot. False with the system's reason when the folder cannot
// be read.
bool listFolder(const std::string& folder, FolderEntries& entries, std::string& error);

// The path of `name` in `folder`.
std::string pathIn(const std::string& folder, const std::string& name);

// The time and size of a file now; a zero stamp when it cannot be looked at.
FileStamp stampOf(const std::string& path);

} // namespace fw::library
