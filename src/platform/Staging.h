#pragma once

#include "platform/Outcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw::platform {

// The folder of one DOSBox run. Every path in it is short and made of safe
// characters only, so that DOSBox can mount it: DOS cannot open the user's
// own paths (long names, spaces, umlauts), and a mount path with "%", '"' or
// of 239 bytes or more breaks DOSBox.
struct Stage {
    std::string root; // the run's folder
    std::string c;    // a link to the emulator folder, mounted as C:
    std::string d;    // a folder of links to the paths the INI names, as D:
    std::string y;    // the control folder (RUN.BAT, STATUS.TXT), as Y:
};

// What a run's folder holds: the emulator folder, and the links of D: by
// the names they get there.
struct StageRequest {
    std::string emulatorFolder;
    std::vector<std::pair<std::string, std::string>> links; // name in D:, target
};

// Per-run folders of links. POSIX systems use symbolic links; Windows would use
// junctions for folders and hard links or copies for files. Nothing in here
// ever follows a link when it removes: the targets are the user's files.
class Staging {
public:
    virtual ~Staging() = default;

    // Makes a new run's folder (private to the user) with its links.
    virtual Outcome create(const StageRequest& request, Stage& stage) = 0;
    // Writes or reads a file of the run's folder by its name relative to the
    // root ("y/RUN.BAT"); read gives nullopt while the file is not there.
    virtual Outcome write(const Stage& stage, const std::string& name, std::string_view bytes) = 0;
    virtual std::optional<std::string> read(const Stage& stage, const std::string& name) = 0;
    // The process that runs in the folder: it stays while that process runs.
    virtual void own(const Stage& stage, long long pid) = 0;
    // Removes the folder of a run that never started.
    virtual void discard(const Stage& stage) = 0;
    // Removes the folders of every run whose process has ended.
    virtual void removeEnded() = 0;
    // Where a new run's folder would be, with the part still to be made shown
    // as XXXXXX, for a description of a run that is not made.
    virtual std::string placeholderRoot() const { return "run"; }
};

} // namespace fw::platform
