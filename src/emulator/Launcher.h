#pragma once

#include "emulator/DosBoxRunner.h"
#include "emulator/EmulatorRun.h"
#include "emulator/IniComposer.h"
#include "emulator/IniValueFields.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw::emulator {

// Shown when "Go !" or a save finds the emulator directory unset.
inline constexpr std::string_view kLocationsMessage = "Please set the loactions first !";

// How file names are joined to a directory on the system the launcher runs on.
enum class PathStyle { Windows, Posix };

constexpr PathStyle hostPathStyle() {
#ifdef _WIN32
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// The directory text exactly as it stands, the separator ("\" or "/") and the
// name. Nothing is trimmed or merged: a trailing separator gives two in a row.
std::string joinPath(std::string_view directory, std::string_view name, PathStyle style);

// The switch words that are set in the two switch fields, "/maxspeed" before
// "/ymrecord", each as one argument.
std::vector<std::string> switchArguments(const IniValueFields& fields);

// The emulator's argument string as one piece: the two 10-character switch
// fields with one space between them, spaces kept.
std::string switchArgumentString(const IniValueFields& fields);

// The emulator's program file; it is found in any letter case.
inline constexpr std::string_view kProgramName = "pacifist.exe";

// The start of `pacifist.exe` in `directory`, in that directory, maximized,
// with the switches of the last composition.
// `program` is the program file's name as it is spelt in the directory.
platform::ProcessRequest emulatorStart(std::string_view directory, const IniValueFields& fields,
                                       PathStyle style, std::string_view program = kProgramName);
// As above, with the switch words and the Windows argument string as a run
// request holds them.
platform::ProcessRequest emulatorStart(std::string_view directory, std::vector<std::string> switches,
                                       std::string windowsArguments, PathStyle style, std::string_view program);

// "Go !": writes the preview as Pacifist.ini into the emulator directory and
// starts the emulator with the switches of the last composition, with the
// after-launch action around the start. It composes nothing itself. Each
// start is one EmulatorRun, kept here until the run has ended.
class Launcher {
public:
    using Done = std::function<void(bool started)>;

    // The composer gives a DOSBox run its INI, with the staged DOS names.
    Launcher(settings::LaunchSettings& settings, const IniValueFields& fields, platform::Services& services,
             const IniComposer& composer)
        : s_(settings), f_(fields), services_(services), composer_(composer) {}

    void cmdGo_Click() { go(Done()); }

    // Runs "Go !" the way the run settings and the program file say: directly
    // or inside DOSBox. `done` is told once whether the emulator started,
    // right away or, for a DOSBox run, when DOSBox has said so; `finished`
    // once the run's after phase is done, with whether the start and the
    // after-run work succeeded. Every failure is shown in a message box.
    void go(Done done, Done finished = {});
    // As above; true when the emulator has started by the time it returns
    // (a DOSBox run waited for by a ticker that returns later gives false).
    bool go();

    // A step that every start runs in its prepare phase, in the order added
    // (see RunPreparation): it may replace paths for that run, add
    // after-tasks, ask for a direct run to be watched, or stop the start.
    // `plan`, when given, is what the step does for plan(): the same choices
    // with nothing written, unpacked or started.
    void addPrepareStep(PrepareStep step, PrepareStep plan = {}) {
        steps_.push_back(std::move(step));
        if (plan) planSteps_.push_back(std::move(plan));
    }
    // Runs that have not ended yet.
    std::size_t liveRuns() const;
    // Called each time the last live run has ended (the window that was
    // closed during a run ends then).
    void setWhenIdle(std::function<void()> idle) { whenIdle_ = std::move(idle); }

    // What "Go !" would do with these run settings, nothing written or
    // started: the way, program, arguments, files and warnings.
    RunPlan plan(const platform::RunSettings& settings);

    // Where a DOSBox run looks up PATH and the display (tests give their own).
    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    // The exact text that "Go !" writes: every preview line followed by CR LF.
    std::string iniText() const;
    // The text that a DOSBox run writes: the preview with the staged DOS names.
    std::string dosBoxIniText() const;

private:
    void tell(std::string_view text) const;
    void selectEveryLine();
    RunRequest request(const platform::RunSettings& settings);

    settings::LaunchSettings& s_;
    const IniValueFields& f_;
    platform::Services& services_;
    const IniComposer& composer_;
    Environment environment_ = processEnvironment();
    std::vector<PrepareStep> steps_;
    std::vector<PrepareStep> planSteps_;
    std::vector<std::shared_ptr<EmulatorRun>> live_;
    std::function<void()> whenIdle_;
};

} // namespace fw::emulator
