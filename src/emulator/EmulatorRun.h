#pragma once

#include "emulator/DosBoxRunner.h"
#include "emulator/IniPaths.h"
#include "emulator/RunPlan.h"
#include "platform/RunSettings.h"
#include "platform/Services.h"
#include "settings/LaunchAction.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw::emulator {

// How the emulator ended, as far as the launcher saw it.
struct RunEnding {
    bool started = false;        // the start succeeded
    bool seen = false;           // the launcher watched the emulator until it ended
    std::optional<int> exitCode; // PaCifiST's exit code, where the run records it (DOSBox)
    bool killed = false;         // the emulator (DOSBox) was ended by a signal
};

// What an after-task reports: a failure makes the run's outcome a failure
// (`--go` exits 1); a message is shown to the user either way.
struct AfterResult {
    bool ok = true;
    std::string message;
};
using AfterTask = std::function<AfterResult(const RunEnding&)>;

// What a prepare step sees of a start, and what it may change for that start
// only. The steps run after the start's own checks of the settings and
// before anything is written.
class RunPreparation {
public:
    RunPreparation(std::string emulatorFolder, platform::RunWay way, std::vector<NamedPath> paths)
        : emulatorFolder_(std::move(emulatorFolder)), way_(way), paths_(std::move(paths)) {}

    const std::string& emulatorFolder() const { return emulatorFolder_; }
    // DosBox or Direct.
    platform::RunWay way() const { return way_; }
    // The paths the INI names, as the user wrote them.
    const std::vector<NamedPath>& paths() const { return paths_; }

    // Uses `replacement` wherever this run uses `path` of `role`: a DOSBox run
    // links its DOS name to it, a direct run writes it into Pacifist.ini
    // (which the after phase then gives back the preview's text).
    void replacePath(IniPath role, const std::string& path, std::string replacement) {
        replacements_[{role, path}] = std::move(replacement);
    }
    // The path this run uses for `path` of `role`.
    std::string realPath(IniPath role, const std::string& path) const {
        const auto it = replacements_.find({role, path});
        return it == replacements_.end() ? path : it->second;
    }
    bool replacesAny() const { return !replacements_.empty(); }

    // Runs once the emulator has ended (or the start failed after this step).
    void addAfterTask(AfterTask task) { afterTasks_.push_back(std::move(task)); }
    const std::vector<AfterTask>& afterTasks() const { return afterTasks_; }

    // A direct run is then watched until the emulator ends, so that the
    // after-tasks run when it has (a DOSBox run always is).
    void watchEnd() { watch_ = true; }
    bool watched() const { return watch_; }

    // Gives this run a path for a setting that the INI names without one (an
    // empty drive B that gets the game's second disk).
    void addPath(IniPath role, std::string path) {
        replacements_[{role, std::string()}] = path;
        added_.push_back({role, std::move(path)});
    }
    const std::vector<NamedPath>& addedPaths() const { return added_; }
    // A file put beside the drives for this run, e.g. the other disks of the
    // game: a DOSBox run links it on D: as `name`; a direct run uses its own path.
    void addBeside(std::string name, std::string target) { besides_.emplace_back(std::move(name), std::move(target)); }
    const std::vector<std::pair<std::string, std::string>>& besides() const { return besides_; }
    // Told the emulator's process id once it has started (a watched run).
    void whenStarted(std::function<void(long long pid)> hook) { startedHooks_.push_back(std::move(hook)); }
    const std::vector<std::function<void(long long)>>& startedHooks() const { return startedHooks_; }

private:
    std::string emulatorFolder_;
    platform::RunWay way_;
    std::vector<NamedPath> paths_;
    std::map<std::pair<IniPath, std::string>, std::string> replacements_;
    std::vector<AfterTask> afterTasks_;
    std::vector<NamedPath> added_;
    std::vector<std::pair<std::string, std::string>> besides_;
    std::vector<std::function<void(long long)>> startedHooks_;
    bool watch_ = false;
};

// A prepare step: nullopt lets the start go on; a text stops it and is shown
// as it stands (say what failed, that nothing was started, what to do).
using PrepareStep = std::function<std::optional<std::string>(RunPreparation&)>;

// What one start needs from the launcher's form.
struct RunRequest {
    std::string emulatorFolder;
    std::string program; // the program file's name as spelt in the folder
    platform::RunWay way = platform::RunWay::Direct;
    std::string why; // why that way, for the run's description
    platform::RunSettings settings;
    settings::LaunchAction action = settings::LaunchAction::NoAction;
    std::vector<NamedPath> paths;      // the paths the INI names
    std::vector<std::string> switches; // the emulator's switch words
    std::string windowsArguments;      // the exact argument string (Windows)
    MachineWishes wishes;
    std::string previewText;                                // the preview as the file holds it
    std::function<std::string(const PathMapping&)> iniText; // the INI with paths mapped
    std::function<void()> written;                          // once Pacifist.ini has been written
    std::vector<PrepareStep> steps;
};

// One start of the emulator, for both ways to run, alive until the run has
// ended. Three phases:
//   prepare  the checks, the prepare steps, staging, writing Pacifist.ini;
//   start    the program (DOSBox or the emulator itself) and, for DOSBox, the
//            wait for "started" or a failure with its reason;
//   after    once the emulator has ended (at once for a direct run that is
//            not watched): the after-tasks, Pacifist.ini back to the
//            preview's text, the run folder removed.
// Every failure is shown (message box; standard error for --go) by then.
class EmulatorRun : public std::enable_shared_from_this<EmulatorRun> {
public:
    struct Callbacks {
        std::function<void(bool started)> started; // once, at the end of the start phase
        std::function<void(bool ok)> finished;     // once, at the end of the after phase
    };

    // How often the run is looked at, how long the start may take (10 s), how
    // long PaCifiST must keep running to count as started, and how long
    // DOSBox has to end when asked.
    static constexpr std::chrono::milliseconds kTick{50};
    static constexpr int kTicks = 200;
    static constexpr int kSettleTicks = 30;
    static constexpr int kGraceTicks = 40;

    EmulatorRun(platform::Services& services, Environment environment, RunRequest request);

    // Runs the three phases; `callbacks` are told as they end.
    void go(Callbacks callbacks);
    // What go() would do, with the run folder's name still to be made;
    // nothing is written or started. Runs the checks but not the prepare steps.
    RunPlan plan();

    bool ended() const { return phase_ == Phase::Done; }

private:
    enum class Phase { Waiting, Settling, Running, Draining, Stopping, Killing, Done };

    // Prepare: false when the start stops (shown).
    bool prepare();
    std::optional<std::string> dosboxChecks(bool forPlan);
    std::optional<std::string> pathChecks();
    std::vector<PathUse> pathUses() const;
    // The paths this run uses (the user's, replaced where a step said so),
    // which the DOS names and links are made of.
    std::vector<NamedPath> runPaths() const;
    // The INI of a DOSBox run: the user's paths mapped to the run's, then to their DOS names.
    std::string dosIniText(const DosNames& names) const;
    RunPlan dosboxPlan(const platform::Stage& stage, const DosNames& names);
    bool writeIni(const std::string& text);

    void startDirectly();
    void startDosBox();
    bool tick();
    bool step();
    void startFailed(const std::string& text);
    void started();
    void endOfRun(RunEnding ending);
    std::string said(const std::string& intro);

    void show(const std::string& text);

    platform::Services& services_;
    Environment environment_;
    RunRequest r_;
    RunPreparation prep_;
    Callbacks callbacks_;

    std::string dosbox_; // the DOSBox program found
    DosBoxKind kind_;
    std::string iniPath_;
    std::string writtenText_; // what was written as Pacifist.ini; empty: nothing
    std::optional<platform::Stage> stage_;
    long long pid_ = 0;
    Phase phase_ = Phase::Waiting;
    int ticks_ = 0;
    bool startedOk_ = false;
    bool startTold_ = false;
    bool ticking_ = false;    // a message box's own event loop can bring the next tick inside this one
    std::string stopMessage_; // the time limit's message, once it is known what was done
};

} // namespace fw::emulator
