#pragma once

#include "emulator/IniPaths.h"
#include "platform/RunSettings.h"
#include "platform/Services.h"
#include "settings/LaunchAction.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw::emulator {

// Looks up an environment variable; nullopt when it is unset.
using Environment = std::function<std::optional<std::string>(const char*)>;
Environment processEnvironment();

// The staged DOS names ("D:\TOS104.IMG") of the paths a run's INI names:
// TOS100 ... TOS206 by slot, FLOPPYA, FLOPPYB, HD1 ... HD4, with the path's
// extension upper-cased and cut to three characters (letters and digits
// only) for the images.
// A setting that names two different paths (a preview that has grown since
// its last full composition) gets a numbered name for the second.
class DosNames final : public PathMapping {
public:
    explicit DosNames(const std::vector<NamedPath>& paths);

    std::string map(IniPath role, const std::string& path) const override;
    // The links of D:: name and the path it leads to, as the user wrote it.
    const std::vector<std::pair<std::string, std::string>>& links() const { return links_; }

private:
    std::map<std::pair<IniPath, std::string>, std::string> names_;
    std::vector<std::pair<std::string, std::string>> links_;
};

// The command tail that PACIFIST.EXE gets in DOS: a space and the switch
// words joined by single spaces. nullopt when DOS cannot pass it on as it is:
// longer than the 126 bytes that a DOS command tail holds, or with a line
// break or a character that DOS's shell acts on (< > | %).
std::optional<std::string> dosCommandTail(const std::vector<std::string>& switches);

// RUN.BAT (CR LF): runs PACIFIST.EXE from C:\ with the switch words, its
// output in Y:\OUTPUT.TXT, and records in Y:\STATUS.TXT "NOEXE", "RUN" and
// then "END n" with its errorlevel (DOSBox's shell has no %ERRORLEVEL%, so
// IF ERRORLEVEL steps).
std::string runBatch(const std::vector<std::string>& switches);

// DOSBox's arguments, one each (no shell): the configurations in the order
// DOSBox reads them, each later one over the earlier ones (our defaults, the
// user's configuration if any, what the set-up decides), no [autoexec] (the
// user's is not run: it could mount C: elsewhere or exit), the three mounts
// and the batch. DOSBox 0.74 runs at most 11 -c commands; these are five.
std::vector<std::string> dosboxArguments(const std::string& defaultsConfig, const std::string& userConfig,
                                         const std::string& decidedConfig, const platform::Stage& stage);

// What Y:\STATUS.TXT says. DOSBox's own exit status says nothing: it is 0
// for nearly everything, a failed mount and "Can't init SDL" included.
enum class RunStatus { Pending, Started, NoProgram };
RunStatus readStatus(std::string_view text);
// The errorlevel of "END n"; nullopt while PaCifiST has not ended.
std::optional<int> endCode(std::string_view text);

// The DOSBox program to run: the setting (a path, or a name looked up on
// PATH), else the first of dosbox, dosbox-x and dosbox-staging on PATH.
std::optional<std::string> findDosBox(const std::string& setting, const Environment& environment);

// The last `count` non-empty lines of a text, joined by "\n".
std::string lastLines(std::string_view text, std::size_t count);

} // namespace fw::emulator
