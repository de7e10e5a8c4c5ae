#include "emulator/Launcher.h"

#include "emulator/AfterLaunch.h"
#include "emulator/LaunchMessages.h"
#include "emulator/ProgramKind.h"
#include "media/LocationCheck.h"

namespace fw::emulator {

namespace {

constexpr std::string_view kIniName = "Pacifist.ini";

// A switch field holds its word followed by spaces, or only spaces when off.
std::string_view switchWord(const FixedField& field) {
    std::string_view text = field.read();
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace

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
    return fields.MaxspeedSwitch.read() + " " + fields.YmrecordSwitch.read();
}

platform::ProcessRequest emulatorStart(std::string_view directory, const IniValueFields& fields,
                                       PathStyle style, std::string_view program) {
    platform::ProcessRequest request;
    request.program = joinPath(directory, program, style);
    request.arguments = switchArguments(fields);
    request.windowsArguments = switchArgumentString(fields);
    request.workingDirectory = std::string(directory);
    request.maximized = true;
    return request;
}

std::string Launcher::iniText() const {
    const auto& list = s_.lstINI;
    std::size_t size = 0;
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

void Launcher::go(Done done) {
    const std::string& directory = s_.txtPaCifiST.text();
    if (directory.empty()) {
        tell(locationsMessage(kSetEmulatorFolder));
        if (done) done(false);
        return;
    }
    // A folder without the emulator would get a stray Pacifist.ini and start nothing.
    if (media::folderLacks(directory, kProgramName)) {
        tell(noProgramFailure(directory));
        if (done) done(false);
        return;
    }
    // Folders of earlier DOSBox runs that have ended.
    if (services_.staging) services_.staging->removeEnded();
    const platform::RunSettings settings =
        services_.runSettings ? services_.runSettings->load() : platform::RunSettings{};

    const std::string program = findInAnyCase(directory, kProgramName).value_or(std::string(kProgramName));
    std::optional<ProgramKind> kind;
    if (settings.way == platform::RunWay::Automatic)
        kind = readProgramKind(joinPath(directory, program, hostPathStyle()));
    if (chooseRunWay(settings.way, kind) == platform::RunWay::DosBox)
        runInDosBox(directory, settings, done);
    else
        runDirectly(directory, program, done);
}

bool Launcher::writeIni(const std::string& directory, const std::string& text) {
    // The whole file is written at once and replaces the old one only when
    // complete, so a failure leaves the previous Pacifist.ini as it was.
    const std::string iniPath = joinPath(directory, kIniName, hostPathStyle());
    if (services_.files)
        if (auto refusal = iniLinkRefusal(*services_.files, directory, iniPath)) {
            tell(*refusal);
            return false;
        }
    const auto written = services_.files ? services_.files->replace(iniPath, text)
                                         : platform::Outcome::failure("no file service");
    if (!written) {
        tell(iniWriteFailure(directory, written.error));
        return false;
    }
    selectEveryLine();
    return true;
}

void Launcher::runDirectly(const std::string& directory, const std::string& program, const Done& done) {
    const PathStyle style = hostPathStyle();
    if (!writeIni(directory, iniText())) {
        if (done) done(false);
        return;
    }

    const auto request = emulatorStart(directory, f_, style, program);
    const auto action = s_.launchAction();
    beforeStart(services_.window, action);
    const auto started = services_.processes ? services_.processes->startDetached(request)
                                             : platform::Outcome::failure("no process service");
    if (!started) {
        // The user must see the message, and the launcher stays open.
        afterStart(services_.window, action, false);
        tell(startFailure(directory, started.error));
        if (done) done(false);
        return;
    }
    afterStart(services_.window, action, true);
    if (done) done(true);
}

void Launcher::runInDosBox(const std::string& directory, const platform::RunSettings& settings,
                           const Done& done) {
    DosBoxStart start;
    start.emulatorFolder = directory;
    start.paths = composer_.namedPaths();
    start.switches = switchArguments(f_);
    start.sound = f_.Sound.read() == "Yes" || f_.Samples.read() == "Yes";
    start.settings = settings;
    start.action = s_.launchAction();
    start.writeIni = [this, directory](const PathMapping& mapping) {
        return writeIni(directory, composer_.iniText(mapping));
    };
    dosbox_.run(start, done);
}

void Launcher::tell(std::string_view text) const {
    if (services_.messageBox) services_.messageBox->show(std::string(text));
}

// The selection passes over every line written and rests on the last one.
void Launcher::selectEveryLine() {
    auto& list = s_.lstINI;
    for (std::size_t i = 0; i < list.count(); ++i)
        list.setListIndex(static_cast<long>(i));
}

} // namespace fw::emulator
