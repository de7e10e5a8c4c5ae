/*
 * Turns the current settings into one emulator start and keeps that start alive until it has
 * ended. go() refuses an unset folder or one without the program, then request() gathers paths,
 * switches and hardware wishes into a RunRequest, and an EmulatorRun carries it out. plan() takes
 * the same route through request() but reports refusals as problems instead of message boxes. The
 * runs hold callbacks into the Launcher, so it must outlive them.
 */
#include "emulator/Launcher.h"

#include "emulator/AfterLaunch.h"
#include "emulator/LaunchMessages.h"
#include "emulator/ProgramKind.h"
#include "media/LocationCheck.h"

#include <cstdlib>
#include <utility>

namespace fw::emulator {

namespace {

// A switch field holds its word followed by spaces, or only spaces when off.
std::string_view switchWord(const FixedField& field) {
    std::string_view text = field.read();
    // Only trailing spaces are cut: "/maxspeed " becomes "/maxspeed". A field of nothing but
    // spaces finds no such character and gives an empty word, which switchArguments leaves out.
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace

// An empty directory would give a path at the root, such as "/pacifist.exe"; go() and plan() turn
// an empty folder away before they get here.
std::string joinPath(std::string_view directory, std::string_view name, PathStyle style) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory);
    path.push_back(style == PathStyle::Windows ? '\\' : '/');
    path.append(name);
    return path;
}

std::vector<std::string> switchArguments(const IniValueFields& fields) {
    std::vector<std::string> words;
    for (const FixedField* field : {&fields.MaxspeedSwitch, &fields.YmrecordSwitch})
        if (auto word = switchWord(*field); !word.empty()) words.emplace_back(word);
    return words;
}

std::string switchArgumentString(const IniValueFields& fields) {
    // The padding stays, so two 10-character fields always make 21 characters, even when both
    // switches are off.
    return fields.MaxspeedSwitch.read() + " " + fields.YmrecordSwitch.read();
}

platform::ProcessRequest emulatorStart(std::string_view directory, const IniValueFields& fields,
                                       PathStyle style, std::string_view program) {
    return emulatorStart(directory, switchArguments(fields), switchArgumentString(fields), style, program);
}

platform::ProcessRequest emulatorStart(std::string_view directory, std::vector<std::string> switches,
                                       std::string windowsArguments, PathStyle style, std::string_view program) {
    platform::ProcessRequest request;
    request.program = joinPath(directory, program, style);
    // The same switches travel in two forms, as separate words and as one padded string, and the
    // two must describe the same composition.
    request.arguments = std::move(switches);
    request.windowsArguments = std::move(windowsArguments);
    request.workingDirectory = std::string(directory);
    request.maximized = true;
    return request;
}

std::string Launcher::iniText() const {
    const auto& list = s_.lstINI;
    std::size_t size = 0;
    // The 2 is the CR LF after each line: lines of 3 and 5 characters need 5 + 7 = 12 bytes.
    for (std::size_t i = 0; i < list.count(); ++i)
        size += list.item(i).size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < list.count(); ++i) {
        text += list.item(i);
        text += "\r\n";
    }
    return text;
}

std::string Launcher::dosBoxIniText() const { return composer_.iniText(DosNames(composer_.namedPaths())); }

bool Launcher::go() {
    bool started = false;
    go([&started](bool ok) { started = ok; });
    return started;
}

namespace {

// A fixed-width field's value without its padding.
std::string trimmed(const FixedField& field) {
    std::string text = field.read();
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The comparison is exact after trailing spaces are dropped: "Yes " counts, "yes" and an empty
// field do not.
bool yes(const FixedField& field) { return trimmed(field) == "Yes"; }

} // namespace

// Takes a snapshot of the settings for one run. Most values are copied now, but the iniText and
// written callbacks reach back into this Launcher when they are called.
RunRequest Launcher::request(const platform::RunSettings& settings) {
    RunRequest r;
    r.emulatorFolder = s_.txtPaCifiST.text();
    r.settings = settings;
    // When no spelling is found, the default name is kept, so later steps still have a name to
    // report.
    r.program = findInAnyCase(r.emulatorFolder, kProgramName).value_or(std::string(kProgramName));
    std::optional<ProgramKind> kind;
    // The file is examined only for the automatic way. With a fixed way `kind` stays empty, which
    // is why the reasons below test the setting before they test `kind`.
    if (settings.way == platform::RunWay::Automatic)
        kind = readProgramKind(joinPath(r.emulatorFolder, r.program, hostPathStyle()));
    r.way = chooseRunWay(settings.way, kind);
    if (settings.way == platform::RunWay::DosBox)
        r.why = "the run settings say always in DOSBox";
    else if (settings.way == platform::RunWay::Direct)
        r.why = "the run settings say always directly";
    else if (!kind)
        r.why = r.program + " cannot be read";
    else if (r.way == platform::RunWay::DosBox)
        r.why = r.program + " is a DOS program";
    else
        r.why = r.program + " is a program of this system";
    r.action = s_.launchAction();
    r.paths = composer_.namedPaths();
    r.switches = switchArguments(f_);
    r.windowsArguments = switchArgumentString(f_);
    // The padding is removed first, then "4" gives 4; text that does not start with a number gives
    // 0.
    r.wishes.stMegabytes = std::atoi(trimmed(f_.Ramsize).c_str());
    r.wishes.sound = yes(f_.Sound) || yes(f_.Samples);
    r.wishes.joystick = yes(f_.Joystick);
    // 0 stands for no mouse port, whatever port is chosen in the settings.
    r.wishes.mouseCom = yes(f_.Internalmouse) ? s_.Mousecom : 0;
    r.wishes.pcDrive = yes(f_.Pcdrive);
    r.wishes.serial = yes(f_.Serial);
    r.wishes.parallel = yes(f_.Parallel);
    r.previewText = iniText();
    // Composes the INI anew with the mapping the run passes in, so replaced paths reach the
    // written file while the preview text above keeps the user's own.
    r.iniText = [this](const PathMapping& mapping) { return composer_.iniText(mapping); };
    r.written = [this] { selectEveryLine(); };
    r.steps = steps_;
    r.planSteps = planSteps_;
    return r;
}

void Launcher::go(Done done, Done finished) {
    const std::string& directory = s_.txtPaCifiST.text();
    // Both refusals come before anything is cleaned up, loaded or started, and both still answer
    // `done` and `finished`, so a caller waiting for either is not left hanging.
    if (directory.empty()) {
        tell(locationsMessage(kSetEmulatorFolder));
        if (done) done(false);
        if (finished) finished(false);
        return;
    }
    // A folder without the emulator would get a stray Pacifist.ini and start nothing.
    if (media::folderLacks(directory, kProgramName)) {
        tell(noProgramFailure(directory));
        if (done) done(false);
        if (finished) finished(false);
        return;
    }
    // Folders of earlier DOSBox runs that have ended.
    if (services_.staging) services_.staging->removeEnded();
    if (services_.window) services_.window->showStatus({});
    // Read afresh for each start, so a changed setting applies to the next one; without a settings
    // service the defaults are used.
    const platform::RunSettings settings =
        services_.runSettings ? services_.runSettings->load() : platform::RunSettings{};

    auto run = std::make_shared<EmulatorRun>(services_, environment_, request(settings));
    // Stored before go() is called, because a run that ends within that call must already be in
    // the list for its callback to remove it.
    live_.push_back(run);
    // The callback gets a plain pointer, used only for comparing. A shared pointer inside the
    // run's own callback would keep the run alive for as long as it held that callback.
    EmulatorRun* held = run.get();
    run->go({std::move(done), [this, held, finished = std::move(finished)](bool ok) {
                 // The run goes once the one holding it here has let go.
                 std::erase_if(live_, [held](const auto& r) { return r.get() == held; });
                 if (finished) finished(ok);
                 // Tested after `finished`, which may itself have started another run; the
                 // launcher is then not idle.
                 if (live_.empty() && whenIdle_) whenIdle_();
             }});
}

std::size_t Launcher::liveRuns() const { return live_.size(); }

RunPlan Launcher::plan(const platform::RunSettings& settings) {
    const std::string& directory = s_.txtPaCifiST.text();
    if (directory.empty() || media::folderLacks(directory, kProgramName)) {
        RunPlan none;
        // No program file has been classified at this point, so the way may still be Automatic
        // here.
        none.way = settings.way;
        none.problems.emplace_back(directory.empty() ? locationsMessage(kSetEmulatorFolder)
                                                     : noProgramFailure(directory));
        return none;
    }
    // This run is local and never enters live_, so planning changes neither liveRuns() nor the
    // idle callback.
    EmulatorRun run(services_, environment_, request(settings));
    return run.plan();
}

void Launcher::tell(std::string_view text) const {
    // Without a message box service the text is dropped, and callers learn of the refusal only
    // through their callbacks.
    if (services_.messageBox) services_.messageBox->show(std::string(text));
}

// The selection passes over every line written and rests on the last one.
void Launcher::selectEveryLine() {
    auto& list = s_.lstINI;
    for (std::size_t i = 0; i < list.count(); ++i)
        list.setListIndex(static_cast<long>(i));
}

} // namespace fw::emulator
