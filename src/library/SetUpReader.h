#pragma once

#include "library/LibraryRow.h"
#include "platform/TextFiles.h"

#include <memory>
#include <string>
#include <string_view>

namespace fw::library {

// Reads set-up files into rows, with the configuration reader that "Load
// Configuration" uses and the same reasons when a file cannot be read. The
// values are those a freshly started window shows after loading the file
// (every record of it in order, each with its controls' rules).
//
// A reader keeps what it has seen of TOS images (by path, size and time), so
// that a thousand set-ups with one TOS image read its header once. One reader
// per thread.
class SetUpReader {
public:
    explicit SetUpReader(platform::TextFiles& files);
    ~SetUpReader();
    SetUpReader(const SetUpReader&) = delete;
    SetUpReader& operator=(const SetUpReader&) = delete;

    // A row for the set-up at `path` (absolute): kind, path, folder, name and
    // the columns, or its failure. `root`, `stamp` and the machine's record
    // are left to the caller.
    LibraryRow read(const std::string& path);

    // The same from text already read (`path` names it).
    LibraryRow fromText(const std::string& path, std::string_view text);

    // TOS images are looked at again from now on (after a change on disk).
    void forgetTosImages();

private:
    struct State;
    platform::TextFiles& files_;
    std::unique_ptr<State> state_;
};

// "Pinball Dreams" for ".../Pinball Dreams.fwc" (a ".FWC" too); the file name
// for anything else.
std::string setUpName(std::string_view path);

// True for ".fwc" in any letter case.
bool isSetUpFile(std::string_view path);
// True for ".st", ".msa", ".dim" and ".stx" in any letter case.
bool isDiskImageFile(std::string_view path);

} // namespace fw::library
