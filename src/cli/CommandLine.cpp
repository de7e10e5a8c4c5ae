#include "cli/CommandLine.h"

#include "app/SetUpStart.h"
#include "app/frmMain.h"
#include "cli/ListCommand.h"
#include "emulator/RunMedia.h"
#include "media/ArchiveSession.h"
#include "cli/StderrMessageBox.h"
#include "platform/PosixStaging.h"
#include "platform/Ticker.h"
#include "platform/WindowState.h"
#include "platform/qt/QtDosBoxBanners.h"
#include "platform/qt/QtProcessStarter.h"
#include "platform/qt/QtRunSettingsStore.h"
#include "platform/qt/QtTextFiles.h"

#include <QByteArrayView>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace fw::cli {

namespace {

// Without a window there is nothing to centre, minimize or restore, and the
// program ends by itself once "Go !" has run.
class NoWindow : public platform::WindowState {
public:
    void centreOnScreen() override {}
    void minimize() override {}
    void restore() override {}
    void quit() override {}
    // What the window's status shows (the disks put into the drives) goes to standard output.
    void showStatus(const std::string& text) override {
        if (text.empty()) return;
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

void printTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int usageError(const QString& text) {
    printTo(stderr, QStringLiteral("fenwarde: %1 See 'fenwarde --help'.\n").arg(text));
    return kExitUsage;
}

// Writes bytes unchanged: on Windows standard output would otherwise turn
// every LF into CR LF.
bool writeBinary(std::FILE* stream, const std::string& bytes) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    return std::fflush(stream) == 0 && written;
}

// Qt's own window options (-platform, -style, ...) are accepted and left for
// QApplication, which reads them when the window starts.
void acceptToolkitOptions(QCommandLineParser& parser) {
    static constexpr const char* withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "display",       "session", "style",
        "stylesheet"};
    static constexpr const char* flags[] = {"reverse", "widgetcount"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The file named on the command line, as bytes. QString holds no file name
// that is not valid UTF-8 (it would become replacement characters and then
// "No such file or directory"), so such a name is taken from argv unchanged;
// the file is only opened, never written into a text.
std::string fileArgument(int argc, char** argv, const QString& argument, bool absolute) {
#ifndef _WIN32
    for (int i = argc - 1; i > 0; --i) {
        const std::string bytes = argv[i];
        if (QString::fromLocal8Bit(argv[i]) != argument || QByteArrayView(bytes).isValidUtf8()) continue;
        if (!absolute || bytes.front() == '/') return bytes;
        return std::filesystem::current_path().native() + "/" + bytes;
    }
#else
    (void)argc;
    (void)argv;
#endif
    return absolute ? QFileInfo(argument).absoluteFilePath().toStdString() : argument.toStdString();
}

// The end of --help: what the exit statuses mean.
constexpr const char* kExitStatusHelp =
    "\nExit status:\n"
    "  0  done: the window was closed, the INI text, the run or the list was\n"
    "     printed, or the emulator was started (in DOSBox: and the run has ended\n"
    "     well)\n"
    "  1  the configuration file could not be loaded, Pacifist.ini could not be\n"
    "     written, the emulator could not be started, the work after a DOSBox run\n"
    "     failed, or --list could read none of its folders\n"
    "  2  the command line is wrong\n";

enum class Headless { Go, PrintIni, PrintRun };

// Starts the main form without a window, with the real files and process
// start, loads the file as "Load Configuration" does (which ends in a full
// composition) and then runs "Go !" or prints what it would write.
int runHeadless(int argc, char** argv, Headless what, const std::string& file,
                const platform::RunSettings& runSettings, bool dosNames) {
    QCoreApplication application(argc, argv);
    StderrMessageBox messages;
    NoWindow window;
    platform::QtTextFiles files;
    platform::QtProcessStarter processes;
    // The stored run settings with the options' choices over them, for this
    // run only: the user's settings file is not written.
    platform::FixedRunSettings settings(runSettings);
    // Declared before the form: the run folders of ended runs go when the
    // program ends, after the form.
    platform::PosixStaging staging;
    // Nothing else to do while a DOSBox run starts: wait for it in place.
    platform::SleepingTicker ticker;
    platform::QtDosBoxBanners banners;
    banners.setRemember(what == Headless::Go); // --print-run writes nothing
    platform::Services services;
    services.messageBox = &messages;
    services.files = &files;
    services.processes = &processes;
    services.window = &window;
    services.runSettings = &settings;
    services.staging = &staging;
    services.ticker = &ticker;
    services.dosboxBanners = &banners;
    // --print-run names it for the images the run would unpack, writing nothing there.
    if (what != Headless::PrintIni) services.unpackFolder = media::unpackBase();

    // Exits once the run has ended (a direct start: once the emulator has
    // started), 0 when it started and the after-run work succeeded. The
    // library starts a set-up through the same object.
    if (what == Headless::Go) {
        // A run whose Fenwarde was killed is completed first, and said once.
        if (const std::string left = emulator::completeLeftOverRuns(services.unpackFolder); !left.empty())
            messages.show(left);
        return app::SetUpStart(services).run(file) ? kExitOk : kExitFailed;
    }

    app::frmMain form(services);
    form.Form_Load();
    if (!form.config().loadFile(file)) return kExitFailed;

    std::string text;
    if (what == Headless::PrintRun)
        text = emulator::describePlan(form.launcher().plan(runSettings));
    else
        text = dosNames ? form.launcher().dosBoxIniText() : form.launcher().iniText();
    if (!writeBinary(stdout, platform::toSystemEncoding(text))) {
        messages.show(std::string("Could not write the INI text to standard output: ") +
                      std::strerror(errno) + ".");
        return kExitFailed;
    }
    return kExitOk;
}

// The run settings that the window would use, from the user's settings file.
platform::RunSettings storedRunSettings() { return platform::QtRunSettingsStore().load(); }

// --library [FOLDER...]: any number of folders, no other form with it.
Request libraryRequest(int argc, char** argv, const QCommandLineParser& parser, const QStringList& folders) {
    for (const char* other :
         {"go", "print-ini", "print-run", "list", "way", "dosbox", "dosbox-config", "fullscreen", "windowed"})
        if (parser.isSet(QString::fromLatin1(other)))
            return {usageError(QStringLiteral("--library cannot be used with --%1.").arg(QLatin1String(other))),
                    {}};
    Request request;
    request.library = true;
    for (const QString& folder : folders)
        request.libraryFolders.push_back(fileArgument(argc, argv, folder, true));
    return request;
}

} // namespace

Request run(int argc, char** argv) {
    // Without arguments the window opens as it is: there is nothing to parse,
    // and the parser's code stays out of the window's start.
    if (argc <= 1) return {};
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fenwarde, the launcher for the PaCifiST Atari ST emulator.\n"
                       "Without options it opens its window and loads FILE into it, when given."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption go(
        QStringLiteral("go"),
        QStringLiteral("Load FILE, write Pacifist.ini into the emulator directory and start the emulator, "
                       "without opening the window."));
    const QCommandLineOption printIni(
        QStringLiteral("print-ini"),
        QStringLiteral("Load FILE and write the Pacifist.ini text that \"Go !\" would write to standard "
                       "output, without opening the window."));
    const QCommandLineOption printRun(
        QStringLiteral("print-run"),
        QStringLiteral("Load FILE and print what \"Go !\" would do, without starting or writing anything: "
                       "the way to run, the program and its arguments, every file the run writes and the "
                       "warnings."));
    const QCommandLineOption way(
        QStringLiteral("way"),
        QStringLiteral("With --go: how to run the emulator: automatic (inside DOSBox when pacifist.exe is "
                       "a DOS program), dosbox or direct. With --print-ini: dosbox prints the INI as a "
                       "DOSBox run writes it, with the DOS names of the paths."),
        QStringLiteral("WAY"));
    const QCommandLineOption dosbox(
        QStringLiteral("dosbox"), QStringLiteral("With --go: the DOSBox program (a path or a name on PATH)."),
        QStringLiteral("PROGRAM"));
    const QCommandLineOption dosboxConfig(
        QStringLiteral("dosbox-config"),
        QStringLiteral("With --go: your own DOSBox configuration file, read before Fenwarde's; an empty "
                       "value for none."),
        QStringLiteral("FILE"));
    const QCommandLineOption fullscreen(QStringLiteral("fullscreen"),
                                        QStringLiteral("With --go: DOSBox starts fullscreen."));
    const QCommandLineOption windowed(QStringLiteral("windowed"),
                                      QStringLiteral("With --go: DOSBox starts in a window."));
    const QCommandLineOption library(
        QStringLiteral("library"),
        QStringLiteral("Open the library window: every set-up in your library folders, or in the FOLDERs "
                       "given (for this start only; they are not saved)."));
    const QCommandLineOption list(
        QStringLiteral("list"),
        QStringLiteral("Print the library (the set-ups under FOLDER..., else under the library's folders) on "
                       "standard output, one a line, tab-separated: path, name, Disk A, TOS, memory, last "
                       "started."));
    parser.addOption(go);
    parser.addOption(printIni);
    parser.addOption(printRun);
    parser.addOption(library);
    parser.addOption(list);
    for (const auto* option : {&way, &dosbox, &dosboxConfig, &fullscreen, &windowed})
        parser.addOption(*option);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    acceptToolkitOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A Fenwarde configuration file (.fwc)."),
                                 QStringLiteral("[FILE]"));

    // Parsed before any application object exists: the window form must be
    // able to create its QApplication afterwards.
    if (!parser.parse(arguments)) return {usageError(parser.errorText()), {}};

    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QCoreApplication application(argc, argv); // the usage line names the program
        printTo(stdout, parser.helpText() + QLatin1String(kExitStatusHelp));
        return {kExitOk, {}};
    }
    if (parser.isSet(version)) {
        printTo(stdout, QStringLiteral("Fenwarde %1\n").arg(QStringLiteral(FENWARDE_VERSION)));
        return {kExitOk, {}};
    }

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(library)) return libraryRequest(argc, argv, parser, files);
    if (parser.isSet(list)) {
        for (const auto* option :
             {&go, &printIni, &printRun, &way, &dosbox, &dosboxConfig, &fullscreen, &windowed})
            if (parser.isSet(*option))
                return {usageError(QStringLiteral("--list cannot be used with --%1.")
                                       .arg(option->names().constFirst())),
                        {}};
        std::vector<std::string> folders;
        for (int i = 0; i < files.size(); ++i)
            folders.push_back(fileArgument(argc, argv, files[i], true));
        return {listLibrary(argc, argv, folders), {}};
    }
    if (files.size() > 1)
        return {usageError(QStringLiteral("Give one configuration file, not %1.").arg(files.size())), {}};
    const std::string file = files.isEmpty() ? std::string() : fileArgument(argc, argv, files.first(), false);

    if (int(parser.isSet(go)) + int(parser.isSet(printIni)) + int(parser.isSet(printRun)) > 1)
        return {usageError(QStringLiteral("Use one of --go, --print-ini and --print-run.")), {}};
    const bool runOptions = parser.isSet(go) || parser.isSet(printRun);
    if (parser.isSet(fullscreen) && parser.isSet(windowed))
        return {usageError(QStringLiteral("--fullscreen and --windowed cannot be used together.")), {}};
    // The run options act on one start: without one they would be lost without a word.
    for (const auto* option : {&dosbox, &dosboxConfig, &fullscreen, &windowed})
        if (parser.isSet(*option) && !runOptions)
            return {usageError(QStringLiteral("--%1 works only with --go or --print-run.")
                                   .arg(option->names().constFirst())),
                    {}};
    if (parser.isSet(way) && !runOptions && !parser.isSet(printIni))
        return {usageError(QStringLiteral("--way works only with --go, --print-ini or --print-run.")), {}};
    platform::RunSettings runSettings = storedRunSettings();
    if (parser.isSet(way)) {
        const QString word = parser.value(way);
        // The settings file's words, spelt exactly so, and "auto" for automatic.
        const auto named = word == QLatin1String("auto") ? platform::RunWay::Automatic
                                                         : platform::runWayNamed(word.toStdString());
        if (!named)
            return {
                usageError(QStringLiteral("--way takes automatic, dosbox or direct, not \"%1\".").arg(word)),
                {}};
        runSettings.way = *named;
    }
    if (parser.isSet(dosbox)) runSettings.dosboxProgram = parser.value(dosbox).toStdString();
    if (parser.isSet(dosboxConfig)) runSettings.dosboxConfig = parser.value(dosboxConfig).toStdString();
    if (parser.isSet(fullscreen)) runSettings.fullscreen = true;
    if (parser.isSet(windowed)) runSettings.fullscreen = false;

    if (parser.isSet(go) || parser.isSet(printIni) || parser.isSet(printRun)) {
        const QString option = parser.isSet(go)         ? QStringLiteral("--go")
                               : parser.isSet(printRun) ? QStringLiteral("--print-run")
                                                        : QStringLiteral("--print-ini");
        if (file.empty())
            return {usageError(QStringLiteral("%1 needs a configuration file.").arg(option)), {}};
        // --print-ini shows the DOS names only when asked for on the command line.
        const bool dosNames = parser.isSet(way) && runSettings.way == platform::RunWay::DosBox;
        const Headless what = parser.isSet(go)         ? Headless::Go
                              : parser.isSet(printRun) ? Headless::PrintRun
                                                       : Headless::PrintIni;
        return {runHeadless(argc, argv, what, file, runSettings, dosNames), {}};
    }
    if (file.empty()) return {std::nullopt, {}};
    return {std::nullopt, fileArgument(argc, argv, files.first(), true)};
}

bool openInWindow(app::frmMain& form, const std::string& file) {
    if (platform::FileDialog* dialog = form.services().CD2) dialog->setFileName(file);
    return form.config().loadFile(file);
}

} // namespace fw::cli
