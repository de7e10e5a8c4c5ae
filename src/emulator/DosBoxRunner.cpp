#include "emulator/DosBoxRunner.h"

#include "emulator/AfterLaunch.h"
#include "emulator/LaunchMessages.h"
#include "emulator/ProgramKind.h"
#include "media/LocationCheck.h"
#include "platform/ProgramSearch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

namespace fw::emulator {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOurConfig = "dosbox.conf";
constexpr const char* kLog = "dosbox.log";
constexpr const char* kBatch = "y/RUN.BAT";
constexpr const char* kStatus = "y/STATUS.TXT";
constexpr const char* kMounts = "y/MOUNT.TXT";
constexpr const char* kDefaultPrograms[] = {"dosbox", "dosbox-x", "dosbox-staging"};
constexpr std::size_t kLogLines = 6;

const std::string kNotWritten(kNotWrittenNotStarted);
const std::string kRunSettings(kRunSettingsPlace);
const std::string kTryAgain(kGoAgain);

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The path's extension as DOS can hold it: letters and digits, upper-cased, at most three.
std::string dosExtension(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    std::string dos;
    for (std::size_t i = 1; i < extension.size() && dos.size() < 3; ++i) {
        const char c = upper(extension[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) dos += c;
    }
    return dos;
}

std::string withExtension(std::string base, const std::string& path, IniPath role) {
    if (namesFolder(role)) return base;
    const std::string extension = dosExtension(path);
    return extension.empty() ? base : base + "." + extension;
}

// PaCifiST's command tail as DOS gets it: a space before each switch word.
std::string commandTail(const std::vector<std::string>& switches) {
    std::string tail;
    for (const auto& word : switches)
        tail += " " + word;
    return tail;
}

} // namespace

Environment processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

DosNames::DosNames(const std::vector<NamedPath>& paths) {
    std::map<IniPath, int> uses;
    for (const NamedPath& named : paths) {
        const auto key = std::make_pair(named.role, named.path);
        if (names_.count(key)) continue;
        const int use = ++uses[named.role];
        std::string base(dosBaseName(named.role));
        // A second path of one setting: TOS104_2, FLOPPY_2, HD1_2 (8 characters at most).
        if (use > 1) base = base.substr(0, 6) + "_" + std::to_string(use % 10);
        const std::string name = withExtension(base, named.path, named.role);
        names_[key] = "D:\\" + name;
        links_.emplace_back(name, named.path);
    }
}

std::string DosNames::map(IniPath role, const std::string& path) const {
    const auto it = names_.find({role, path});
    return it == names_.end() ? path : it->second;
}

std::string dosboxConfig(bool fullscreen, bool sound) {
    std::string text = "[sdl]\nfullscreen=";
    text += fullscreen ? "true" : "false";
    text += "\n\n[cpu]\ncycles=max\n\n[mixer]\nnosound=";
    text += sound ? "false" : "true";
    text += "\n\n[sblaster]\nsbtype=";
    text += sound ? "sb16" : "none";
    text += "\n\n[gus]\ngus=false\n\n[midi]\nmpu401=none\nmididevice=none\n";
    return text;
}

std::optional<std::string> dosCommandTail(const std::vector<std::string>& switches) {
    constexpr std::size_t kTailBytes = 126;
    std::string tail = commandTail(switches);
    if (tail.size() > kTailBytes || tail.find_first_of("<>|%\r\n") != std::string::npos) return std::nullopt;
    return tail;
}

std::string runBatch(const std::vector<std::string>& switches) {
    const std::string command = "PACIFIST.EXE" + commandTail(switches);
    std::vector<std::string> lines = {
        "@ECHO OFF",
        "C:",
        "CD \\",
        "IF NOT EXIST PACIFIST.EXE GOTO NOEXE",
        "ECHO RUN>Y:\\STATUS.TXT",
        command,
        "SET FWEXIT=0",
    };
    // Ascending, so the last step that holds sets the errorlevel exactly.
    for (int level = 1; level <= 255; ++level)
        lines.push_back("IF ERRORLEVEL " + std::to_string(level) + " SET FWEXIT=" + std::to_string(level));
    lines.insert(lines.end(),
                 {"ECHO END %FWEXIT%>Y:\\STATUS.TXT", "EXIT", ":NOEXE", "ECHO NOEXE>Y:\\STATUS.TXT", "EXIT"});
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> dosboxArguments(const std::string& userConfig, const std::string& ourConfig,
                                         const platform::Stage& stage) {
    std::vector<std::string> arguments;
    if (!userConfig.empty()) arguments.insert(arguments.end(), {"-conf", userConfig});
    arguments.insert(arguments.end(),
                     {"-conf", ourConfig, "-noautoexec", "-c", "mount Y \"" + stage.y + "\"", "-c",
                      "mount C \"" + stage.c + "\" > Y:\\MOUNT.TXT", "-c",
                      "mount D \"" + stage.d + "\" >> Y:\\MOUNT.TXT", "-c", "Y:\\RUN.BAT", "-c", "exit"});
    return arguments;
}

RunStatus readStatus(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return RunStatus::Pending;
    const auto end = text.find_last_not_of(" \t\r\n");
    const std::string_view word = text.substr(begin, end - begin + 1);
    if (word == "RUN" || word.substr(0, 4) == "END ") return RunStatus::Started;
    if (word == "NOEXE") return RunStatus::NoProgram;
    return RunStatus::Pending;
}

std::optional<std::string> findDosBox(const std::string& setting, const Environment& environment) {
    const std::string path = environment("PATH").value_or("");
    if (!setting.empty()) {
        if (setting.find('/') != std::string::npos)
            return platform::isExecutableFile(setting) ? std::optional<std::string>(setting) : std::nullopt;
        return platform::findOnPath(setting, path);
    }
    for (const char* name : kDefaultPrograms)
        if (auto found = platform::findOnPath(name, path)) return found;
    return std::nullopt;
}

std::string lastLines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    std::string joined;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        if (!joined.empty()) joined += "\n";
        joined += lines[i];
    }
    return joined;
}

void DosBoxRunner::fail(const std::string& text, settings::LaunchAction action, const Done& done) {
    // The user must see the message, and the launcher stays open.
    afterStart(services_.window, action, false);
    if (services_.messageBox) services_.messageBox->show(text);
    if (done) done(false);
}

// The checks before anything is written: each failure is shown, and nothing
// is written or started.
bool DosBoxRunner::check(const DosBoxStart& start, std::string& program) {
    const auto show = [&](const std::string& text) {
        if (services_.messageBox) services_.messageBox->show(text);
        return false;
    };
    const std::string& chosen = start.settings.dosboxProgram;
    auto found = findDosBox(chosen, environment_);
    if (!found) {
        if (!chosen.empty())
            return show("The DOSBox program " + inQuotes(chosen) + " was not found or cannot be run. " +
                        kNotWritten +
                        " Choose the DOSBox program in the run settings (Ctrl+, or right-click \"Go !\"; "
                        "--dosbox with --go), or install the dosbox package.");
        return show("PaCifiST is a DOS program and needs DOSBox to run, but none of dosbox, dosbox-x and "
                    "dosbox-staging was found on PATH. " +
                    kNotWritten +
                    " Install the dosbox package (sudo apt install dosbox), or choose the DOSBox program in "
                    "the run settings (Ctrl+, or right-click \"Go !\"; --dosbox with --go).");
    }
    program = *found;

    if (!dosCommandTail(start.switches)) {
        const std::string tail = commandTail(start.switches); // never empty when refused
        return show("DOS cannot pass on PaCifiST's switches " + inQuotes(std::string_view(tail).substr(1)) +
                    " (a DOS command line holds at most 126 characters, none of them < > | or %). " +
                    kNotWritten + " Shorten the switches, or run PaCifiST directly (run settings: Ctrl+,).");
    }

    // SDL 1.2 would otherwise draw the DOS screen as text on the terminal.
    const auto set = [&](const char* name) {
        auto value = environment_(name);
        return value && !value->empty();
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        return show("DOSBox needs a display, and there is none here (neither DISPLAY nor WAYLAND_DISPLAY "
                    "is set). " +
                    kNotWritten + " Start PaCifiST from a desktop session.");

    const std::string& config = start.settings.dosboxConfig;
    std::error_code error;
    // DOSBox passes over a file that it cannot read without a word (or uses
    // ~/.dosbox instead), so the user's settings would silently be missing.
    if (!config.empty()) {
        std::string_view problem;
        if (!fs::exists(fs::status(config, error)))
            problem = "does not exist";
        else if (!fs::is_regular_file(config, error))
            problem = "is not a file";
        else if (!std::ifstream(config))
            problem = "cannot be read";
        if (!problem.empty())
            return show("Your DOSBox configuration file " + inQuotes(config) + " " + std::string(problem) +
                        ". " + kNotWritten +
                        " Choose another one in the run settings (Ctrl+, or right-click \"Go !\"; "
                        "--dosbox-config with --go), or none.");
    }

    std::string missing;
    std::set<std::pair<IniPath, std::string>> seen;
    for (const NamedPath& named : start.paths) {
        if (!seen.insert({named.role, named.path}).second) continue;
        const fs::path target = media::pathFromEmulatorFolder(named.path, start.emulatorFolder);
        const fs::file_status status = fs::status(target, error);
        std::string_view problem;
        if (!fs::exists(status))
            problem = namesFolder(named.role) ? "no such folder" : "no such file";
        else if (namesFolder(named.role) && !fs::is_directory(status))
            problem = "not a folder";
        else if (!namesFolder(named.role) && !fs::is_regular_file(status))
            problem = "not a file";
        if (problem.empty()) continue;
        missing += "\n" + inQuotes(named.path) + " (" + std::string(describe(named.role)) + ": " +
                   std::string(problem) + ")";
    }
    if (!missing.empty())
        return show("PaCifiST was not started, because these paths cannot be opened:" + missing +
                    "\nPacifist.ini was not written. Correct the paths on the \"Locations\" tab, " +
                    kTryAgain);

    // DOS names know no letter case, and DOSBox picks one of such files by
    // the folder's order: PaCifiST could read an old INI instead of ours.
    std::string others;
    for (const std::string& name : allInAnyCase(start.emulatorFolder, "Pacifist.ini"))
        if (name != "Pacifist.ini") others += (others.empty() ? "" : ", ") + inQuotes(name);
    if (!others.empty())
        return show("The emulator folder " + inQuotes(start.emulatorFolder) + " also holds " + others +
                    ", which DOS cannot tell from the \"Pacifist.ini\" that Fenwarde writes, so PaCifiST "
                    "might read that one instead. " +
                    kNotWritten + " Remove or rename it, " + kTryAgain);
    return true;
}

void DosBoxRunner::run(const DosBoxStart& start, Done done) {
    using settings::LaunchAction;
    std::string program;
    if (!services_.staging || !services_.processes || !services_.ticker) {
        fail("DOSBox runs are not available in this program. " + kNotWritten +
                 " Choose to run PaCifiST directly in " + kRunSettings + ", " + kTryAgain,
             LaunchAction::NoAction, done);
        return;
    }
    if (!check(start, program)) {
        if (done) done(false);
        return;
    }

    platform::Staging& staging = *services_.staging;
    const DosNames names(start.paths);
    platform::StageRequest request{start.emulatorFolder, {}};
    for (const auto& [name, path] : names.links())
        request.links.emplace_back(name, media::pathFromEmulatorFolder(path, start.emulatorFolder));
    platform::Stage stage;
    // The run folder lies in the user's runtime or temporary folder.
    const auto unprepared = [&](const std::string& error) {
        fail("Could not prepare the DOSBox run: " + error + ". " + kNotWritten +
                 " Make sure that folder can be written and its disk is not full, " + kTryAgain,
             LaunchAction::NoAction, done);
    };
    if (auto made = staging.create(request, stage); !made) {
        unprepared(made.error);
        return;
    }
    const std::string ourConfig = stage.root + "/" + kOurConfig;
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{
                                          kOurConfig, dosboxConfig(start.settings.fullscreen, start.sound)},
                                      {kBatch, runBatch(start.switches)}}) {
        if (auto written = staging.write(stage, name, bytes); !written) {
            staging.discard(stage);
            unprepared(written.error);
            return;
        }
    }
    if (!start.writeIni(names)) {
        staging.discard(stage);
        if (done) done(false);
        return;
    }

    platform::ProcessRequest process;
    process.program = program;
    // DOSBox runs in the run folder: a relative path would name a file there.
    std::string userConfig = start.settings.dosboxConfig;
    if (!userConfig.empty()) {
        std::error_code error;
        if (const fs::path absolute = fs::absolute(userConfig, error); !error) userConfig = absolute.string();
    }
    process.arguments = dosboxArguments(userConfig, ourConfig, stage);
    process.workingDirectory = stage.root;
    process.outputFile = stage.root + "/" + kLog;

    beforeStart(services_.window, start.action);
    long long pid = 0;
    if (auto started = services_.processes->startWatched(process, pid); !started) {
        staging.discard(stage);
        fail(dosboxStartFailure(start.emulatorFolder, program, started.error), start.action, done);
        return;
    }
    if (pid > 0) staging.own(stage, pid);

    // Waits for RUN.BAT's word without holding up the window.
    auto ticks = std::make_shared<int>(0);
    const auto emulatorFolder = start.emulatorFolder;
    const auto action = start.action;
    // What to check when DOSBox ran but did not start PaCifiST.
    const std::string checkDosBox =
        "Check the DOSBox program and your DOSBox configuration in " + kRunSettings + ", " + kTryAgain;
    const auto tick = [this, &staging, stage, pid, ticks, emulatorFolder, action, program, checkDosBox,
                       done]() -> bool {
        const auto status = [&] { return readStatus(staging.read(stage, kStatus).value_or("")); };
        // DOSBox's last lines after `intro`, when it wrote any.
        const auto said = [&](const std::string& intro) {
            const std::string words = lastLines(staging.read(stage, kLog).value_or(""), kLogLines);
            return words.empty() ? std::string() : " " + intro + ":\n" + words;
        };
        RunStatus now = status();
        bool gone = false;
        if (now == RunStatus::Pending) {
            // Without a process id only the time limit tells that DOSBox gave up.
            gone = pid > 0 && !services_.processes->running(pid);
            if (gone) now = status(); // its last word may have come just before it ended
        }
        if (now == RunStatus::Pending) {
            if (gone) {
                fail(writtenBut(emulatorFolder, "DOSBox " + inQuotes(program) +
                                                    " ended before it started PaCifiST." + said("It said")) +
                         "\n" + checkDosBox,
                     action, done);
                return false;
            }
            if (++*ticks < kTicks) return true;
            services_.processes->terminate(pid);
            const auto limit = std::chrono::duration_cast<std::chrono::seconds>(kTick * kTicks).count();
            fail(writtenBut(emulatorFolder, "DOSBox did not start PaCifiST within " + std::to_string(limit) +
                                                " seconds, so Fenwarde ended it." + said("DOSBox said")) +
                     "\n" + checkDosBox,
                 action, done);
            return false;
        }
        if (now == RunStatus::NoProgram) {
            const std::string mounts = lastLines(staging.read(stage, kMounts).value_or(""), kLogLines);
            std::string text;
            if (mounts.find("Drive C is mounted") == std::string::npos)
                text = writtenBut(emulatorFolder, "DOSBox could not mount that folder as drive C" +
                                                      (mounts.empty() ? std::string(".") : ":\n" + mounts)) +
                       "\nCheck that the folder can be read, " + kTryAgain;
            else
                text = writtenBut(emulatorFolder, "DOSBox found no PACIFIST.EXE there. Set the folder that "
                                                  "holds pacifist.exe on the \"Locations\" tab, " +
                                                      kTryAgain);
            fail(text, action, done);
            return false;
        }
        afterStart(services_.window, action, true);
        if (done) done(true);
        return false;
    };
    services_.ticker->repeat(kTick, tick);
}

} // namespace fw::emulator
