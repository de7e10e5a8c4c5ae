/*
 * Takes one start of the emulator from its checks to its clean-up, directly or through DOSBox, and
 * can also describe that start beforehand. go() calls prepare(), then startDirectly() or
 * startDosBox(); a watched run is then driven by the ticker through tick() and step(), which move
 * phase_ along until endOfRun() closes it. The prepare steps leave their replaced paths, hooks and
 * after-tasks in prep_, which the later phases read. plan(), prepare() and startDosBox() share
 * dosboxPlan(), so the described run and the real one agree; dosboxChecks() must come first,
 * because it fills dosbox_ and kind_.
 */
#include "emulator/EmulatorRun.h"

#include "emulator/AfterLaunch.h"
#include "emulator/Launcher.h"
#include "emulator/LaunchMessages.h"
#include "emulator/ProgramKind.h"
#include "platform/FileBytes.h"
#include "media/LocationCheck.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fw::emulator {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIniName = "Pacifist.ini";
constexpr const char* kLog = "dosbox.log";
// Limits how much of DOSBox's log, the program's output and the mounts file goes into a message.
// The search for the drive C line looks at the same last six lines.
constexpr std::size_t kLogLines = 6;

// Held as std::string so that they can be joined with string literals by + in the messages below.
const std::string kNotWritten(kNotWrittenNotStarted);
const std::string kRunSettings(kRunSettingsPlace);
const std::string kTryAgain(kGoAgain);

// The paths of a mapping that replaces some of the user's paths.
class Replaced final : public PathMapping {
public:
    // Keeps a reference, so the mapping must not outlive the preparation. The callers here build
    // it on the stack or as a temporary for a single call.
    explicit Replaced(const RunPreparation& prep) : prep_(prep) {}
    std::string map(IniPath role, const std::string& path) const override {
        // The role is part of the key: a path replaced for one role stays as it is for another. A
        // path without a replacement comes back unchanged.
        return prep_.realPath(role, path);
    }

private:
    const RunPreparation& prep_;
};

// Whether the file can be opened for reading (root reads every file).
bool readable(const fs::path& path, bool folder) {
#ifndef _WIN32
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer, O_DIRECTORY makes
    // it fail on anything but a folder, and O_CLOEXEC keeps the descriptor out of a program
    // started meanwhile.
    const int fd = ::open(path.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    (void)folder;
    return static_cast<bool>(std::ifstream(path));
#endif
}

} // namespace

// prep_ is built from r_ and not from `request`, which has been moved from by then. This relies on
// r_ being declared before prep_ in the class, since members are initialised in that order.
EmulatorRun::EmulatorRun(platform::Services& services, Environment environment, RunRequest request)
    : services_(services), environment_(std::move(environment)), r_(std::move(request)),
      prep_(r_.emulatorFolder, r_.way, r_.paths) {
    // Joined once and reused as it stands: prepare() picks the INI out of the planned files by
    // comparing with this exact string.
    iniPath_ = joinPath(r_.emulatorFolder, kIniName, hostPathStyle());
}

// Without a message box service the text is dropped, so callers must still report failure through
// their return value or the callbacks.
void EmulatorRun::show(const std::string& text) {
    if (services_.messageBox) services_.messageBox->show(text);
}

// ---- prepare ---------------------------------------------------------------

std::optional<std::string> EmulatorRun::dosboxChecks(bool forPlan) {
    // The checks stop at the first problem and return its text; nullopt means the run may go on.
    // On the way they store the program and its kind, which dosboxPlan() and startDosBox() use
    // later.
    const std::string& chosen = r_.settings.dosboxProgram;
    auto found = findDosBox(chosen, environment_);
    if (!found) {
        // Two different failures: a program the user chose is named in the message, while an empty
        // choice means that the search found none.
        if (!chosen.empty())
            return "The DOSBox program " + inQuotes(chosen) + " was not found or cannot be run. " +
                   kNotWritten +
                   " Choose the DOSBox program in the run settings (Ctrl+, or right-click \"Go !\"; "
                   "--dosbox with --go), or install the dosbox package.";
        return "PaCifiST is a DOS program and needs DOSBox to run, but none of dosbox, dosbox-x and "
               "dosbox-staging was found on PATH. " +
               kNotWritten +
               " Install the dosbox package (sudo apt install dosbox), or choose the DOSBox program in "
               "the run settings (Ctrl+, or right-click \"Go !\"; --dosbox with --go).";
    }
    dosbox_ = *found;
    // Without a banner service the kind is worked out from an empty banner. The kind later
    // supplies the memory limit and the serial mouse setting.
    kind_ = dosBoxKind(services_.dosboxBanners ? services_.dosboxBanners->banner(dosbox_) : std::string());

    // The result serves only as a test here. The words are joined again below, with single spaces,
    // so that the message can quote them.
    if (!dosCommandTail(r_.switches)) {
        std::string tail;
        for (const auto& word : r_.switches)
            tail += (tail.empty() ? "" : " ") + word;
        return "DOS cannot pass on PaCifiST's switches " + inQuotes(tail) +
               " (a DOS command line holds at most 126 characters, none of them < > | or %). " + kNotWritten +
               " Shorten the switches, or run PaCifiST directly (run settings: Ctrl+,).";
    }

    // SDL 1.2 would otherwise draw the DOS screen as text on the terminal.
    const auto set = [&](const char* name) {
        // A variable that is set but empty counts as not set.
        auto value = environment_(name);
        return value && !value->empty();
    };
    // A plan skips this check, as it opens no window. One of the three variables is enough for a
    // real start.
    if (!forPlan && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        return "DOSBox needs a display, and there is none here (neither DISPLAY nor WAYLAND_DISPLAY "
               "is set). " +
               kNotWritten + " Start PaCifiST from a desktop session.";

    const std::string& config = r_.settings.dosboxConfig;
    // Passed to the filesystem calls so that a failing one reports through its result instead of
    // throwing.
    std::error_code error;
    // DOSBox passes over a file that it cannot read without a word (or uses
    // ~/.dosbox instead), so the user's settings would silently be missing.
    if (!config.empty()) {
        // The tests go from coarse to fine and the first that fails gives the wording. Opening the
        // file comes last, because its existence and type do not tell whether this user may read
        // it.
        std::string_view problem;
        if (!fs::exists(fs::status(config, error)))
            problem = "does not exist";
        else if (!fs::is_regular_file(config, error))
            problem = "is not a file";
        else if (!std::ifstream(config))
            problem = "cannot be read";
        if (!problem.empty())
            return "Your DOSBox configuration file " + inQuotes(config) + " " + std::string(problem) + ". " +
                   kNotWritten +
                   " Choose another one in the run settings (Ctrl+, or right-click \"Go !\"; "
                   "--dosbox-config with --go), or none.";
    }
    return std::nullopt;
}

// Entries that a step added are in r_.paths with an empty path. After addPath(role, "/x/b.st"),
// realPath(role, "") gives "/x/b.st", so they come out here like the others.
std::vector<NamedPath> EmulatorRun::runPaths() const {
    std::vector<NamedPath> paths;
    for (const NamedPath& named : r_.paths)
        paths.push_back({named.role, prep_.realPath(named.role, named.path)});
    return paths;
}

std::string EmulatorRun::dosIniText(const DosNames& names) const {
    // The order matters: `names` is built from runPaths(), which are the replaced paths, so a
    // user's path must first become the run's path before its DOS name can be looked up.
    const Replaced replaced(prep_);
    return r_.iniText(ThenMapping(replaced, names));
}

// Keeps both forms of each path: the user's own spelling, which messages quote, and the one the
// run opens, worked out from the emulator folder.
std::vector<PathUse> EmulatorRun::pathUses() const {
    std::vector<PathUse> uses;
    for (const NamedPath& named : r_.paths)
        uses.push_back(
            {named.role, named.path,
             media::pathFromEmulatorFolder(prep_.realPath(named.role, named.path), r_.emulatorFolder)});
    return uses;
}

std::optional<std::string> EmulatorRun::pathChecks() {
    std::error_code error;
    std::string missing;
    // The same path under the same role is reported once. Under two roles it is checked twice,
    // because one role may need a folder and the other a file.
    std::set<std::pair<IniPath, std::string>> seen;
    for (const PathUse& use : pathUses()) {
        if (!seen.insert({use.role, use.path}).second) continue;
        // A plan names the images a start would unpack: they are not there yet.
        if (planning_ && prep_.realPath(use.role, use.path) != use.path) continue;
        const fs::path target = use.real;
        // If the status cannot be read, the path counts as missing and the loop goes on to the
        // next one.
        const fs::file_status status = fs::status(target, error);
        const bool folder = namesFolder(use.role);
        std::string_view problem;
        if (!fs::exists(status))
            problem = folder ? "no such folder" : "no such file";
        else if (folder && !fs::is_directory(status))
            problem = "not a folder";
        else if (!folder && !fs::is_regular_file(status))
            problem = "not a file";
        else if (!readable(target, folder))
            problem = "cannot be read";
        if (problem.empty()) continue;
        // Problems are gathered over the whole loop, so the user sees every bad path in one
        // message instead of one per start.
        missing += "\n" + inQuotes(use.path) + " (" + std::string(describe(use.role)) + ": " +
                   std::string(problem) + ")";
    }
    if (!missing.empty())
        return "PaCifiST was not started, because these paths cannot be opened:" + missing +
               "\nPacifist.ini was not written. Correct the paths on the \"Locations\" tab, " + kTryAgain;

    // DOS names know no letter case, and DOSBox picks one of such files by
    // the folder's order: PaCifiST could read an old INI instead of ours.
    std::string others;
    // Only spellings that differ in letter case count: "PACIFIST.INI" is listed, the exact
    // "Pacifist.ini" is not.
    for (const std::string& name : allInAnyCase(r_.emulatorFolder, kIniName))
        if (name != kIniName) others += (others.empty() ? "" : ", ") + inQuotes(name);
    if (!others.empty())
        return "The emulator folder " + inQuotes(r_.emulatorFolder) + " also holds " + others +
               ", which DOS cannot tell from the \"Pacifist.ini\" that Fenwarde writes, so PaCifiST "
               "might read that one instead. " +
               kNotWritten + " Remove or rename it, " + kTryAgain;
    return std::nullopt;
}

// Writes nothing. It is called with a placeholder root for a description, with the real run folder
// in prepare(), and again in startDosBox() for the arguments alone.
RunPlan EmulatorRun::dosboxPlan(const platform::Stage& stage, const DosNames& names) {
    RunPlan plan;
    plan.way = platform::RunWay::DosBox;
    plan.why = r_.why;
    plan.program = dosbox_;
    // DOSBox runs in the run folder: a relative path would name a file there.
    std::string userConfig = r_.settings.dosboxConfig;
    std::string userText;
    if (!userConfig.empty()) {
        std::error_code error;
        // "my.conf" in the current folder /home/u becomes "/home/u/my.conf". If that fails, the
        // path stays as the user gave it.
        if (const fs::path absolute = fs::absolute(userConfig, error); !error) userConfig = absolute.string();
        // Read only for the warnings below; an unreadable file counts as empty text.
        userText = platform::readFileBytes(userConfig).value_or(std::string());
    }
    DosBoxDecisions decided;
    decided.fullscreen = r_.settings.fullscreen;
    decided.sound = r_.wishes.sound;
    decided.memsize = dosboxMemsize(r_.wishes.stMegabytes, kind_.maxMemsize);
    decided.joystick = r_.wishes.joystick;
    decided.mouseCom = r_.wishes.mouseCom;
    decided.serialMouse = kind_.serialMouse;
    const std::string defaults = stage.root + "/" + kDefaultsConfig;
    const std::string decidedPath = stage.root + "/" + kDecidedConfig;
    plan.arguments = dosboxArguments(defaults, userConfig, decidedPath, stage);
    plan.files.push_back({defaults, dosboxDefaults(), false});
    // Marked as the user's own and listed without bytes, so prepare() passes over it and never
    // writes to it.
    if (!userConfig.empty()) plan.files.push_back({userConfig, {}, true});
    plan.files.push_back({decidedPath, dosboxDecided(decided), false});
    plan.files.push_back({stage.root + "/" + kBatchFile, runBatch(r_.switches), false});
    // Must stay the last file in the list: prepare() takes the INI text from plan.files.back().
    plan.files.push_back({iniPath_, dosIniText(names), false});
    plan.warnings = dosboxWarnings(r_.wishes, kind_, userText);
    for (auto& warning : pathWarnings(r_.emulatorFolder, pathUses()))
        plan.warnings.push_back(std::move(warning));
    return plan;
}

RunPlan EmulatorRun::plan() {
    RunPlan plan;
    plan.way = r_.way;
    plan.why = r_.why;
    if (r_.way == platform::RunWay::DosBox)
        if (auto problem = dosboxChecks(true)) {
            plan.problems.push_back(*problem);
            return plan;
        }
    // The steps' choices as the start would make them, nothing written.
    planning_ = true;
    // The first refusal ends the plan, and later steps are not asked.
    for (const PrepareStep& step : r_.planSteps)
        if (auto refusal = step(prep_)) {
            plan.problems.push_back(*refusal);
            return plan;
        }
    // Must come after the steps and before runPaths() and pathUses(), which walk r_.paths. The
    // empty string is the key under which addPath() stored the replacement.
    for (const NamedPath& added : prep_.addedPaths()) r_.paths.push_back({added.role, std::string()});
    if (r_.way == platform::RunWay::Direct) {
        plan.program = joinPath(r_.emulatorFolder, r_.program, hostPathStyle());
        plan.arguments = r_.switches;
        plan.files.push_back({iniPath_, prep_.replacesAny() ? r_.iniText(Replaced(prep_)) : r_.previewText, false});
        plan.notes = prep_.notes();
        return plan;
    }
    // Nothing is created under this root; it only gives the described files and arguments a folder
    // to stand in.
    const std::string root = services_.staging ? services_.staging->placeholderRoot() : std::string("run");
    const DosNames names(runPaths());
    RunPlan dos = dosboxPlan(stageAt(root), names);
    dos.notes = prep_.notes();
    // The links a step gave this run, as the stage makes them.
    for (const auto& [name, path] : names.links())
        for (const NamedPath& used : r_.paths)
            if (prep_.realPath(used.role, used.path) == path && path != used.path) {
                // Only links whose target differs from the user's own path are listed. If
                // "/t/a.st" replaces "a.zip" under the DOS name A.ST, the entry is "D:\A.ST" with
                // that target; the break keeps it to one entry when several settings use the same
                // path.
                dos.links.emplace_back("D:\\" + name, media::pathFromEmulatorFolder(path, r_.emulatorFolder));
                break;
            }
    for (const auto& [name, target] : prep_.besides()) dos.links.emplace_back("D:\\" + name, target);
    // A bad path is added to a complete plan, so the description still shows the program and the
    // files beside the problem.
    if (auto problem = pathChecks()) dos.problems.push_back(*problem);
    return dos;
}

bool EmulatorRun::writeIni(const std::string& text) {
    // The whole file is written at once and replaces the old one only when
    // complete, so a failure leaves the previous Pacifist.ini as it was.
    if (services_.files)
        if (auto refusal = iniLinkRefusal(*services_.files, r_.emulatorFolder, iniPath_)) {
            // Tested before the record is begun, so a refusal leaves neither a record nor a
            // changed file.
            show(*refusal);
            return false;
        }
    // An INI other than the preview is recorded first, so that a Fenwarde
    // killed during the run has it given back at its next start.
    if (text != r_.previewText) iniRecord_.begin(iniRecordFolder(services_.unpackFolder), iniPath_, r_.previewText, text);
    // A missing file service is turned into a failed outcome, so it takes the same path and
    // message as a failed write.
    const auto written = services_.files ? services_.files->replace(iniPath_, text)
                                         : platform::Outcome::failure("no file service");
    if (!written) {
        // The INI was not replaced, so the record begun above has nothing left to give back.
        iniRecord_.end();
        show(iniWriteFailure(r_.emulatorFolder, written.error));
        return false;
    }
    // Set only after a successful write. endOfRun() takes an empty text to mean that there is
    // nothing to restore.
    writtenText_ = text;
    if (r_.written) r_.written();
    return true;
}

bool EmulatorRun::prepare() {
    if (r_.way == platform::RunWay::DosBox) {
        // All three services are required here, because startDosBox() and step() use them for a
        // DOSBox run without testing again.
        if (!services_.staging || !services_.processes || !services_.ticker) {
            show("DOSBox runs are not available in this program. " + kNotWritten +
                 " Choose to run PaCifiST directly in " + kRunSettings + ", " + kTryAgain);
            return false;
        }
        if (auto problem = dosboxChecks(false)) {
            show(*problem);
            return false;
        }
    }
    // Steps run in order and the first refusal stops the start. Tasks that earlier steps added
    // still run, since go() calls endOfRun() after a failed prepare().
    for (const PrepareStep& step : r_.steps)
        if (auto refusal = step(prep_)) {
            show(*refusal);
            return false;
        }
    // A setting the INI names without a path, given one for this run.
    for (const NamedPath& added : prep_.addedPaths()) r_.paths.push_back({added.role, std::string()});
    // Without replaced paths a direct run writes the preview's own bytes, as it always has.
    if (r_.way == platform::RunWay::Direct)
        return writeIni(prep_.replacesAny() ? r_.iniText(Replaced(prep_)) : r_.previewText);

    // Placed after the steps, so replaced and added paths are checked too, and before staging, so
    // a bad path leaves no run folder behind.
    if (auto problem = pathChecks()) {
        show(*problem);
        return false;
    }
    platform::Staging& staging = *services_.staging;
    // The links lead to the paths this run uses, named after them.
    const DosNames names(runPaths());
    platform::StageRequest request{r_.emulatorFolder, {}};
    for (const auto& [name, path] : names.links())
        request.links.emplace_back(name, media::pathFromEmulatorFolder(path, r_.emulatorFolder));
    for (const auto& [name, target] : prep_.besides()) request.links.emplace_back(name, target);
    platform::Stage stage;
    // The run folder lies in the user's runtime or temporary folder.
    const auto unprepared = [&](const std::string& error) {
        show("Could not prepare the DOSBox run: " + error + ". " + kNotWritten +
             " Make sure that folder can be written and its disk is not full, " + kTryAgain);
        return false;
    };
    if (auto made = staging.create(request, stage); !made) return unprepared(made.error);
    // Remembered before any file is written, because endOfRun() discards whatever stage_ holds.
    // The failure branches below discard the folder themselves and then reset it, so it is not
    // discarded twice.
    stage_ = stage;
    const RunPlan plan = dosboxPlan(stage, names);
    // The warnings, once per start, one line each; they never stop it.
    if (!plan.warnings.empty() && services_.messageBox) services_.messageBox->warn(plan.warnings);
    for (const PlannedFile& file : plan.files) {
        // The user's configuration is not ours to write, and the INI follows only after the loop,
        // so a failure in the run folder leaves the user's Pacifist.ini untouched.
        if (file.yours || file.path == iniPath_) continue;
        // The planned paths were made as root + "/" + name, and the + 1 drops the slash: with the
        // root "/tmp/r", "/tmp/r/x.conf" gives "x.conf".
        const std::string name = file.path.substr(stage.root.size() + 1);
        if (auto written = staging.write(stage, name, file.bytes); !written) {
            staging.discard(stage);
            stage_.reset();
            return unprepared(written.error);
        }
    }
    // The last step of prepare(). If it fails, the run folder goes as well, since no DOSBox will
    // use it.
    if (!writeIni(plan.files.back().bytes)) {
        staging.discard(stage);
        stage_.reset();
        return false;
    }
    return true;
}

// ---- start -----------------------------------------------------------------

void EmulatorRun::go(Callbacks callbacks) {
    // A failed start gets both callbacks too: started(false) first, then finished(false) from
    // endOfRun().
    callbacks_ = std::move(callbacks);
    if (!prepare()) {
        startTold_ = true;
        if (callbacks_.started) callbacks_.started(false);
        // What a prepare step set up is undone by its after-tasks.
        endOfRun({});
        return;
    }
    if (r_.way == platform::RunWay::Direct)
        startDirectly();
    else
        startDosBox();
}

void EmulatorRun::startDirectly() {
    const platform::ProcessRequest request =
        emulatorStart(r_.emulatorFolder, r_.switches, r_.windowsArguments, hostPathStyle(), r_.program);
    beforeStart(services_.window, r_.action);
    // Watched only where the after phase has work to do once it ends.
    const bool watch = services_.ticker &&
                       (prep_.watched() || !prep_.afterTasks().empty() || writtenText_ != r_.previewText);
    // Stands when there is no process service, so that case ends in the same failure branch as a
    // program that did not start.
    platform::Outcome outcome = platform::Outcome::failure("no process service");
    if (services_.processes)
        outcome = watch ? services_.processes->startWatched(request, pid_)
                        : services_.processes->startDetached(request);
    if (!outcome) {
        // The user must see the message, and the launcher stays open.
        afterStart(services_.window, r_.action, false);
        show(startFailure(r_.emulatorFolder, outcome.error));
        startTold_ = true;
        if (callbacks_.started) callbacks_.started(false);
        endOfRun({});
        return;
    }
    startedOk_ = true;
    // Only a watched start fills pid_; a detached one leaves it at 0, so neither the record nor
    // the hooks are told.
    if (watch) iniRecord_.setEmulator(pid_);
    if (watch)
        for (const auto& hook : prep_.startedHooks()) hook(pid_);
    afterStart(services_.window, r_.action, true);
    startTold_ = true;
    if (callbacks_.started) callbacks_.started(true);
    if (!watch) {
        // The second value, `seen`, is false: after-tasks run now, perhaps while the emulator is
        // still open, and can tell so from it. A run without a ticker also ends here, even if a
        // step asked for watching.
        endOfRun({true, false, std::nullopt, false});
        return;
    }
    phase_ = Phase::Running;
    // The captured pointer keeps this object alive for as long as the ticker holds the function.
    // The object must therefore be owned by a shared_ptr, or shared_from_this() throws.
    auto self = shared_from_this();
    services_.ticker->repeat(kTick, [self] { return self->tick(); });
}

void EmulatorRun::startDosBox() {
    platform::ProcessRequest process;
    process.program = dosbox_;
    // Worked out again from the same stage and paths as in prepare(), so the arguments name the
    // files written there.
    process.arguments = dosboxPlan(*stage_, DosNames(runPaths())).arguments;
    process.workingDirectory = stage_->root;
    // Lies in the run folder, where said() reads it back through the staging service. It is gone
    // once endOfRun() has discarded that folder.
    process.outputFile = stage_->root + "/" + kLog;

    beforeStart(services_.window, r_.action);
    if (auto outcome = services_.processes->startWatched(process, pid_); !outcome) {
        // The failure is told first and the clean-up follows; endOfRun() then sees startTold_ and
        // does not tell it again.
        startFailed(dosboxStartFailure(r_.emulatorFolder, dosbox_, outcome.error));
        endOfRun({});
        return;
    }
    // A start can succeed without a usable process id. Such a run goes on, and step() treats pid_
    // <= 0 as a process whose end cannot be seen.
    if (pid_ > 0) services_.staging->own(*stage_, pid_);
    iniRecord_.setEmulator(pid_);
    for (const auto& hook : prep_.startedHooks()) hook(pid_);
    phase_ = Phase::Waiting;
    auto self = shared_from_this();
    services_.ticker->repeat(kTick, [self] { return self->tick(); });
}

// Tells the failure but leaves phase_ alone: the caller then either ends the run or lets DOSBox
// drain first.
void EmulatorRun::startFailed(const std::string& text) {
    // The user must see the message, and the launcher stays open.
    afterStart(services_.window, r_.action, false);
    show(text);
    startTold_ = true;
    if (callbacks_.started) callbacks_.started(false);
}

// The counterpart of startFailed(). startedOk_ is what endOfRun() later builds the run's outcome
// on.
void EmulatorRun::started() {
    startedOk_ = true;
    afterStart(services_.window, r_.action, true);
    startTold_ = true;
    if (callbacks_.started) callbacks_.started(true);
}

std::string EmulatorRun::said(const std::string& intro) {
    // An unreadable or empty log gives an empty string, so the message does not end in an
    // introduction with nothing after it.
    const std::string words = lastLines(services_.staging->read(*stage_, kLog).value_or(""), kLogLines);
    return words.empty() ? std::string() : " " + intro + ":\n" + words;
}

bool EmulatorRun::tick() {
    // A nested tick does no work and only answers whether the run goes on. Otherwise it could
    // change phase_ and ticks_ under a step that is waiting in a message box.
    if (ticking_) return phase_ != Phase::Done;
    ticking_ = true;
    const bool more = step();
    ticking_ = false;
    // phase_ has the last word: once it is Done the ticking stops, whatever step() answered.
    return more && phase_ != Phase::Done;
}

bool EmulatorRun::step() {
    platform::ProcessStarter& processes = *services_.processes;
    // A direct run has no status file and no time limits; it only waits for the process to end.
    if (r_.way == platform::RunWay::Direct) {
        if (!processes.ended(pid_)) return true;
        endOfRun({true, true, std::nullopt, false});
        return false;
    }
    platform::Staging& staging = *services_.staging;
    // Reads the file afresh at each call, because its content grows while the run goes on.
    const auto statusText = [&] { return staging.read(*stage_, kStatusFile).value_or(""); };
    const std::string checkDosBox =
        "Check the DOSBox program and your DOSBox configuration in " + kRunSettings + ", " + kTryAgain;
    // Without a process id only the time limit tells that DOSBox gave up.
    const auto gone = [&]() -> std::optional<platform::ProcessEnd> {
        if (pid_ <= 0) return std::nullopt;
        return processes.ended(pid_);
    };
    const auto ending = [&](const std::optional<platform::ProcessEnd>& end) {
        // Reads the status file, so it must be evaluated before endOfRun() discards the run
        // folder. As an argument of that call it is.
        RunEnding how{startedOk_, true, endCode(statusText()), false};
        how.killed = end && end->signal != 0;
        return how;
    };
    // 50 ms times 200 ticks is 10000 ms, so the message says 10 seconds.
    const auto limitSeconds = std::chrono::duration_cast<std::chrono::seconds>(kTick * kTicks).count();

    switch (phase_) {
    case Phase::Waiting: {
        std::string text = statusText();
        RunStatus now = readStatus(text);
        if (now == RunStatus::Pending) {
            const auto end = gone();
            if (end) {
                // Its last word may have come just before it ended.
                text = statusText();
                now = readStatus(text);
                if (now == RunStatus::Pending) {
                    startFailed(writtenBut(r_.emulatorFolder, "DOSBox " + inQuotes(dosbox_) +
                                                                  " ended before it started PaCifiST." +
                                                                  said("It said")) +
                                "\n" + checkDosBox);
                    endOfRun(ending(end));
                    return false;
                }
            } else {
                // ticks_ counts looks, not time: the 200th look without a status gives up. Each
                // change of phase sets it back to 0.
                if (++ticks_ < kTicks) return true;
                processes.terminate(pid_);
                // Only kept here. The failure is told from Stopping or Killing, once it is known
                // whether DOSBox went when asked, had to be killed or is still there.
                stopMessage_ =
                    "DOSBox did not start PaCifiST within " + std::to_string(limitSeconds) + " seconds";
                phase_ = Phase::Stopping;
                ticks_ = 0;
                return true;
            }
        }
        if (now == RunStatus::NoProgram) {
            const std::string mounts = lastLines(staging.read(*stage_, kMountsFile).value_or(""), kLogLines);
            // Both causes give the same status. The mounts file tells them apart: without this
            // line the folder was not mounted, with it the program was not found in the folder.
            if (mounts.find("Drive C is mounted") == std::string::npos)
                startFailed(
                    writtenBut(r_.emulatorFolder, "DOSBox could not mount that folder as drive C" +
                                                      (mounts.empty() ? std::string(".") : ":\n" + mounts)) +
                    "\nCheck that the folder can be read, " + kTryAgain);
            else
                startFailed(
                    writtenBut(r_.emulatorFolder, "DOSBox found no PACIFIST.EXE there. Set the folder "
                                                  "that holds pacifist.exe on the \"Locations\" tab, " +
                                                      kTryAgain));
            // The failure has been told, but DOSBox is still up. Draining waits for it, so that
            // the run folder is not removed under it.
            phase_ = Phase::Draining;
            ticks_ = 0;
            return true;
        }
        // Falls through in the same tick, so a program that has already stopped is noticed at
        // once.
        phase_ = Phase::Settling;
        ticks_ = 0;
        [[fallthrough]];
    }
    case Phase::Settling: {
        if (const auto code = endCode(statusText())) {
            // An error code this early counts as a failed start, so its output is shown. The same
            // code after settling is only a status line on the window.
            if (*code != 0) {
                const std::string printed =
                    lastLines(staging.read(*stage_, kOutputFile).value_or(""), kLogLines);
                startFailed("PaCifiST stopped at once with error code " + std::to_string(*code) + "." +
                            (printed.empty() ? std::string() : " It printed:\n" + printed) +
                            "\nCheck the PaCifiST folder and the settings it names, " + kTryAgain);
                phase_ = Phase::Draining;
                ticks_ = 0;
                return true;
            }
            started(); // a run that has already ended well
            phase_ = Phase::Running;
            if (const auto end = gone()) {
                endOfRun(ending(end));
                return false;
            }
            return true;
        }
        // 30 looks of 50 ms each: after about 1.5 seconds without an exit code the program counts
        // as started.
        if (++ticks_ < kSettleTicks) {
            // DOSBox ended (closed or killed) while PaCifiST ran: it had started.
            if (const auto end = gone()) {
                // The code can be written between the read at the top of this phase and DOSBox's
                // end. The next tick then judges it there, so an error is not taken for a good
                // start.
                if (endCode(statusText())) return true; // its last word, read next time
                started();
                endOfRun(ending(end));
                return false;
            }
            return true;
        }
        started();
        phase_ = Phase::Running;
        return true;
    }
    case Phase::Running: {
        // Without a process id the end cannot be seen: the run is left to itself.
        if (pid_ <= 0) {
            // `seen` is false, so endOfRun() shows no ending on the window. The after-tasks and
            // the INI's restoration run now and not at the real end.
            endOfRun({true, false, std::nullopt, false});
            return false;
        }
        const auto end = gone();
        if (!end) return true;
        endOfRun(ending(end));
        return false;
    }
    case Phase::Draining: {
        // DOSBox ends by itself after RUN.BAT; one that does not is ended.
        if (const auto end = gone(); end || pid_ <= 0) {
            endOfRun(ending(end));
            return false;
        }
        // Another 200 looks, about 10 seconds, this time for DOSBox to close by itself.
        if (++ticks_ < kTicks) return true;
        processes.terminate(pid_);
        // stopMessage_ is still empty on this path, so the stopping phases end DOSBox without
        // telling a second failure.
        phase_ = Phase::Stopping;
        ticks_ = 0;
        return true;
    }
    case Phase::Stopping:
    case Phase::Killing: {
        const auto end = gone();
        // Asks about the whole process group, since something DOSBox started can outlive it.
        // Without a process id nothing can be waited for, and the run ends at once.
        const bool left = pid_ > 0 && processes.groupRunning(pid_);
        if (!left) {
            if (!stopMessage_.empty())
                startFailed(
                    writtenBut(r_.emulatorFolder, stopMessage_ +
                                                      (phase_ == Phase::Stopping
                                                           ? ", so Fenwarde ended it."
                                                           : ", and it did not end when asked, so Fenwarde "
                                                             "killed it and everything it had started.") +
                                                      said("DOSBox said")) +
                    "\n" + checkDosBox);
            RunEnding how = ending(end);
            // Set whatever signal was seen, because this ending was brought about by Fenwarde and
            // not by the user.
            how.killed = true;
            endOfRun(how);
            return false;
        }
        // 40 looks, about 2 seconds, after asking, and the same again after the kill, as ticks_
        // restarts at 0.
        if (++ticks_ < kGraceTicks) return true;
        if (phase_ == Phase::Stopping) {
            processes.kill(pid_);
            phase_ = Phase::Killing;
            ticks_ = 0;
            return true;
        }
        // Still there after SIGKILL (a process stuck in the kernel): said as it is.
        if (!stopMessage_.empty())
            startFailed(writtenBut(r_.emulatorFolder, stopMessage_ +
                                                          ", and Fenwarde could not end it: process " +
                                                          std::to_string(pid_) + " is still there.") +
                        "\n" + checkDosBox);
        RunEnding how = ending(end);
        how.killed = true;
        endOfRun(how);
        return false;
    }
    case Phase::Done:
        break;
    }
    return false;
}

// ---- after -----------------------------------------------------------------

void EmulatorRun::endOfRun(RunEnding ending) {
    // Makes a second call harmless. phase_ becomes Done before the tasks run, because their
    // messages may let another tick in.
    if (phase_ == Phase::Done) return;
    phase_ = Phase::Done;
    // Overrides what the caller passed, so after-tasks see the same answer as the callbacks, also
    // for an ending given as {}.
    ending.started = startedOk_;
    bool ok = startedOk_;
    // Tasks run in the order they were added, and a failing one does not stop the rest; it only
    // turns the outcome into a failure.
    for (const AfterTask& task : prep_.afterTasks()) {
        const AfterResult result = task(ending);
        if (!result.message.empty()) show(result.message);
        if (!result.ok) ok = false;
    }
    // Pacifist.ini gets the preview's text with the user's paths back,
    // unless PaCifiST changed the file during the run.
    if (!writtenText_.empty() && writtenText_ != r_.previewText && services_.files) {
        std::string now;
        // All three must hold: the file can be read, it still has exactly the text this run wrote,
        // and it is no link. Otherwise it is left as it is, so changes saved during the run
        // survive.
        const bool unchanged = services_.files->read(iniPath_, now).ok() && now == writtenText_ &&
                               !services_.files->linkTarget(iniPath_);
        if (unchanged) {
            if (auto restored = services_.files->replace(iniPath_, r_.previewText); !restored) {
                show("Could not give Pacifist.ini in " + inQuotes(r_.emulatorFolder) +
                     " the paths of the Locations tab back after the run: " + restored.error +
                     ". It still names the run's own paths (D:\\...). Press \"Go !\" or "
                     "\"Save\" the INI again once the folder can be written.");
                ok = false;
            }
        }
    }
    // Comes after the restoring, so that a Fenwarde killed before this point still finds the
    // record at its next start.
    iniRecord_.end();
    if (stage_ && services_.staging) services_.staging->discard(*stage_);
    stage_.reset();
    // A later ending that was not a normal one shows on the window.
    if (ending.started && ending.seen && services_.window) {
        // An error code goes before a kill: if both are known, only the code is shown.
        if (ending.exitCode && *ending.exitCode != 0)
            services_.window->showStatus("PaCifiST ended with error code " +
                                         std::to_string(*ending.exitCode));
        else if (ending.killed)
            services_.window->showStatus("DOSBox was killed before PaCifiST ended");
    }
    // Backstop for an ending that has told nobody yet: started is told once, and before finished.
    if (!startTold_) {
        startTold_ = true;
        if (callbacks_.started) callbacks_.started(startedOk_);
    }
    endOfLaunch(services_.window, r_.action, startedOk_);
    // Told last, when the INI, the record and the run folder have been dealt with. `ok` is false
    // after a failed start, a failed after-task or a failed restoration.
    if (callbacks_.finished) callbacks_.finished(ok);
}

} // namespace fw::emulator
