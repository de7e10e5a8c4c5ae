#include "DosBoxFakes.h"
#include "StartedForm.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include "emulator/DosBoxRunner.h"
#include "emulator/LaunchMessages.h"
#include "emulator/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using fw::emulator::RunStatus;
using fw::platform::RunWay;
using fw::test::TempFolder;

namespace {

using Events = std::vector<std::string>;

// "Go !" in a DOSBox run, with the outside world faked: the emulator folder,
// the user's files and the DOSBox program are real files in a temp folder;
// the run folder, the process and the waiting are fakes.
class DosBoxGo : public ::testing::Test {
protected:
    TempFolder temp;
    fw::test::FakeWorld world;
    fw::test::FakeStaging staging{world.log};
    fw::test::FakeDosBoxProcesses processes{world.log};
    fw::test::FakeTicker ticker;
    fw::test::FakeRunSettings runSettings;
    std::map<std::string, std::string> environment;
    std::unique_ptr<fw::app::frmMain> form;
    std::string emulator, dosbox, ini;
    std::optional<bool> outcome;

    void SetUp() override {
        emulator = temp.folder("emu dir");
        temp.write("emu dir/PACIFIST.EXE", "\xB4\x4C\xCD\x21"); // a .COM image: DOS
        ini = emulator + "/Pacifist.ini";
        dosbox = temp.write("bin/dosbox", "#!/bin/sh\n");
        std::filesystem::permissions(dosbox, std::filesystem::perms::owner_all);
        environment = {{"PATH", temp / "bin"}, {"DISPLAY", ":7"}};

        auto services = world.services();
        services.processes = &processes;
        services.staging = &staging;
        services.ticker = &ticker;
        services.runSettings = &runSettings;
        form = fw::test::startedForm(services);
        form->launcher().dosBoxRunner().setEnvironment(
            [this](const char* name) -> std::optional<std::string> {
                auto it = environment.find(name);
                return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        s().txtPaCifiST.setText(emulator);
    }

    fw::settings::LaunchSettings& s() { return form->settings(); }

    void go() {
        world.log.events.clear();
        outcome.reset();
        form->launcher().go([this](bool started) { outcome = started; });
    }
    // DOSBox's side: RUN.BAT writes this into the status file.
    void status(const std::string& text) { staging.files["y/STATUS.TXT"] = text; }
    // Nothing was written into the emulator folder and nothing was started.
    void expectNothingDone() {
        EXPECT_TRUE(world.files.files.empty());
        EXPECT_TRUE(processes.started.empty());
        EXPECT_TRUE(staging.requests.empty());
        EXPECT_EQ(outcome, false);
    }
};

TEST_F(DosBoxGo, ADosProgramStartsInDosBoxAndTheWindowWaitsForItsWord) {
    s().optFenwardeEnd.setValue(true);
    s().chkMaxSpeed.setValue(1);
    s().txtHd1.setText(temp.folder("hard disk ü"));
    s().txtTos104.setText(temp.write("tos (de).img", "t"));
    form->fullComposition();
    go();

    EXPECT_EQ(world.log.events, (Events{"clean up", "stage", "write: " + ini, "start: " + dosbox}));
    ASSERT_EQ(staging.requests.size(), 1u);
    EXPECT_EQ(staging.requests[0].emulatorFolder, emulator);
    EXPECT_EQ(staging.requests[0].links,
              (std::vector<std::pair<std::string, std::string>>{{"HD1", temp / "hard disk ü"},
                                                                {"TOS104.IMG", temp / "tos (de).img"}}));
    EXPECT_EQ(world.files.files.at(ini), form->launcher().dosBoxIniText());
    EXPECT_NE(world.files.files.at(ini).find("Tos = D:\\TOS104.IMG\r\n"), std::string::npos);
    EXPECT_NE(staging.files.at("y/RUN.BAT").find("\r\nPACIFIST.EXE /maxspeed\r\n"), std::string::npos);
    EXPECT_NE(staging.files.at("dosbox.conf").find("cycles=max"), std::string::npos);
    EXPECT_EQ(staging.owner, 42) << "the run folder stays while DOSBox runs";

    const auto& request = processes.started.at(0);
    EXPECT_EQ(request.outputFile, "/run/stage/dosbox.log");
    EXPECT_EQ(request.arguments,
              fw::emulator::dosboxArguments("", "/run/stage/dosbox.conf",
                                            {"/run/stage", "/run/stage/c", "/run/stage/d", "/run/stage/y"}));

    // No word yet: the launcher neither ends nor says anything.
    EXPECT_TRUE(ticker.step());
    EXPECT_TRUE(ticker.step());
    EXPECT_FALSE(world.window.quitCalled);
    EXPECT_FALSE(outcome.has_value());
    status("RUN\r\n");
    EXPECT_FALSE(ticker.step());
    EXPECT_TRUE(world.window.quitCalled);
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST(DosBoxStatus, EveryWordOfTheStatusFileIsRead) {
    struct Case {
        std::string text;
        RunStatus status;
    };
    const Case cases[] = {
        {"", RunStatus::Pending}, // a false IF ... > file leaves it empty
        {"RUN\r\n", RunStatus::Started},
        {"END 0\r\n", RunStatus::Started},
        {"END 255 \r\n", RunStatus::Started},
        {"NOEXE\r\n", RunStatus::NoProgram},
        {"RU", RunStatus::Pending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::emulator::readStatus(c.text), c.status);
    }
}

TEST_F(DosBoxGo, MinimizeAtTheStartAndTheWindowBackWithTheReasonOnEachFailure) {
    s().optMinimize.setValue(true);
    const std::string gone =
        "message: Pacifist.ini was written in \"" + emulator + "\", but DOSBox \"" + dosbox +
        "\" ended before it started PaCifiST. It said:\nDOSBox version 0.74-3\nExit to error: Can't init "
        "SDL\n"
        "Check the DOSBox program and your DOSBox configuration in the run settings (Ctrl+, or right-click "
        "\"Go !\"), then press \"Go !\" again.";
    struct Case {
        std::string name;
        std::function<void()> dosboxSide;
        std::string message;
    };
    const Case cases[] = {
        {"no program",
         [&] {
             status("NOEXE\r\n");
             staging.files["y/MOUNT.TXT"] = "Drive C is mounted as local directory /run/stage/c/\r\n";
         },
         "message: Pacifist.ini was written in \"" + emulator +
             "\", but DOSBox found no PACIFIST.EXE there. Set the folder that holds pacifist.exe on the "
             "\"Locations\" tab, then press \"Go !\" again."},
        {"the folder not mounted",
         [&] {
             status("NOEXE\r\n");
             staging.files["y/MOUNT.TXT"] = "Directory /run/stage/c doesn't exist.\r\n";
         },
         "message: Pacifist.ini was written in \"" + emulator +
             "\", but DOSBox could not mount that folder as drive C:\nDirectory /run/stage/c doesn't exist.\n"
             "Check that the folder can be read, then press \"Go !\" again."},
        {"DOSBox gone without a word",
         [&] {
             processes.alive = false;
             staging.files["dosbox.log"] = "DOSBox version 0.74-3\n\nExit to error: Can't init SDL\n";
         },
         gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        staging.files.clear();
        processes.alive = true;
        go();
        EXPECT_TRUE(world.window.minimized);
        ticker.step();
        c.dosboxSide();
        ticker.run();
        ASSERT_EQ(world.log.events.size(), 7u);
        EXPECT_EQ(Events(world.log.events.begin(), world.log.events.begin() + 4),
                  (Events{"clean up", "stage", "write: " + ini, "minimize"}));
        EXPECT_EQ(world.log.events[5], "restore");
        EXPECT_EQ(world.log.events[6], c.message);
        EXPECT_FALSE(world.window.minimized);
        EXPECT_EQ(outcome, false);
    }
}

TEST_F(DosBoxGo, ALastWordJustBeforeDosBoxEndedCounts) {
    go();
    // The program ran and ended (END 3) in the moment between two looks.
    staging.onRead = [&](const std::string& name) {
        if (name == "y/STATUS.TXT" && !processes.alive) status("END 3\r\n");
    };
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST_F(DosBoxGo, ADosBoxThatSaysNothingForTenSecondsIsEnded) {
    go();
    const int ticks = ticker.run();
    EXPECT_EQ(ticks, fw::emulator::DosBoxRunner::kTicks);
    EXPECT_EQ(ticker.interval * ticks, std::chrono::seconds(10));
    EXPECT_EQ(world.log.events.at(world.log.events.size() - 2), "terminate 42");
    EXPECT_EQ(world.messageBox.shown.at(0),
              "Pacifist.ini was written in \"" + emulator +
                  "\", but DOSBox did not start PaCifiST within 10 seconds, so Fenwarde ended it.\nCheck the "
                  "DOSBox program and your DOSBox configuration in the run settings (Ctrl+, or right-click "
                  "\"Go !\"), then press \"Go !\" again.");
    EXPECT_EQ(outcome, false);
}

TEST_F(DosBoxGo, ChecksBeforeTheStartWriteNothing) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string message;
    };
    const std::string tos = temp / "missing tos.img";
    const Case cases[] = {
        {"no DOSBox on PATH", [&] { environment["PATH"] = temp / "nothing here"; },
         "PaCifiST is a DOS program and needs DOSBox to run, but none of dosbox, dosbox-x and dosbox-staging "
         "was found on PATH. Pacifist.ini was not written and PaCifiST was not started. Install the dosbox "
         "package (sudo apt install dosbox), or choose the DOSBox program in the run settings (Ctrl+, or "
         "right-click \"Go !\"; --dosbox with --go)."},
        {"the chosen DOSBox missing", [&] { runSettings.settings.dosboxProgram = temp / "bin/dosbox-x"; },
         "The DOSBox program \"" + (temp / "bin/dosbox-x") +
             "\" was not found or cannot be run. Pacifist.ini was not written and PaCifiST was not started. "
             "Choose the DOSBox program in the run settings (Ctrl+, or right-click \"Go !\"; --dosbox with "
             "--go), or install the dosbox package."},
        {"no display", [&] { environment.erase("DISPLAY"); },
         "DOSBox needs a display, and there is none here (neither DISPLAY nor WAYLAND_DISPLAY is set). "
         "Pacifist.ini was not written and PaCifiST was not started. Start PaCifiST from a desktop session."},
        {"the user's DOSBox configuration missing",
         [&] { runSettings.settings.dosboxConfig = temp / "my.conf"; },
         "Your DOSBox configuration file \"" + (temp / "my.conf") +
             "\" does not exist. Pacifist.ini was not written and PaCifiST was not started. Choose another "
             "one in the run settings (Ctrl+, or right-click \"Go !\"; --dosbox-config with --go), or none."},
        {"the user's DOSBox configuration a folder",
         [&] { runSettings.settings.dosboxConfig = temp.folder("conf.d"); },
         "Your DOSBox configuration file \"" + (temp / "conf.d") +
             "\" is not a file. Pacifist.ini was not written and PaCifiST was not started. Choose another "
             "one in the run settings (Ctrl+, or right-click \"Go !\"; --dosbox-config with --go), or none."},
        {"missing and wrong-kind paths",
         [&] {
             s().txtTos104.setText(tos);
             s().txtHd2.setText(temp.write("a file", "x"));
             s().txtDisketteA.setText(temp.folder("a folder"));
             form->fullComposition();
         },
         "PaCifiST was not started, because these paths cannot be opened:\n\"" + (temp / "a file") +
             "\" (hard disk 2 folder: not a folder)\n\"" + (temp / "a folder") +
             "\" (floppy A image: not a file)\n\"" + tos +
             "\" (TOS 1.04 image: no such file)\nPacifist.ini was not written. Correct the paths on the "
             "\"Locations\" tab, then press \"Go !\" again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.messageBox.shown.clear();
        runSettings.settings = {};
        SetUp();
        c.arrange();
        go();
        EXPECT_EQ(world.messageBox.shown, std::vector<std::string>{c.message});
        expectNothingDone();
    }
}

// Root reads every file, so the run is made by a user who is not root.
TEST_F(DosBoxGo, AnUnreadableUserConfigurationStopsTheRun) {
    runSettings.settings.dosboxConfig = temp.write("my.conf", "[cpu]\n");
    std::filesystem::permissions(runSettings.settings.dosboxConfig, std::filesystem::perms::none);
    // Everything else of the run stays open to that user.
    using std::filesystem::perms;
    std::filesystem::permissions(temp.path(), perms::owner_all | perms::group_all | perms::others_read |
                                                  perms::others_exec);
    std::filesystem::permissions(dosbox, perms::owner_all | perms::others_read | perms::others_exec);
    const auto run = fw::test::runUnprivileged([this] {
        go();
        std::string answer;
        for (const auto& message : world.messageBox.shown)
            answer += message + "\n";
        const bool nothingDone = world.files.files.empty() && processes.started.empty() &&
                                 staging.requests.empty() && outcome == false;
        return answer + (nothingDone ? "nothing done" : "something done");
    });
    if (!run.output) GTEST_SKIP() << run.whyNot;
    EXPECT_EQ(*run.output, "Your DOSBox configuration file \"" + (temp / "my.conf") +
                               "\" cannot be read. Pacifist.ini was not written and PaCifiST was not "
                               "started. Choose another one in the run settings (Ctrl+, or right-click "
                               "\"Go !\"; --dosbox-config with --go), or none.\nnothing done");
}

TEST_F(DosBoxGo, ARelativeUserConfigurationReachesDosBoxAsAWholePath) {
    // DOSBox runs in the run folder, where the relative name finds nothing.
    temp.write("confs/my dosbox.conf", "[cpu]\ncycles=100\n");
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(temp / "confs");
    runSettings.settings.dosboxConfig = "my dosbox.conf";
    go();
    std::filesystem::current_path(here);
    ASSERT_EQ(processes.started.size(), 1u) << ::testing::PrintToString(world.messageBox.shown);
    const auto& arguments = processes.started[0].arguments;
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "-conf");
    EXPECT_TRUE(std::filesystem::path(arguments[1]).is_absolute()) << arguments[1];
    EXPECT_TRUE(std::filesystem::equivalent(arguments[1], temp / "confs/my dosbox.conf")) << arguments[1];
}

TEST_F(DosBoxGo, AnIniOfAnotherLetterCaseInTheFolderStopsTheRun) {
    temp.write("emu dir/PACIFIST.INI", "[old]\r\n");
    go();
    EXPECT_EQ(
        world.messageBox.shown,
        std::vector<std::string>{"The emulator folder \"" + emulator +
                                 "\" also holds \"PACIFIST.INI\", which DOS cannot tell from the "
                                 "\"Pacifist.ini\" that Fenwarde writes, so PaCifiST might read that one "
                                 "instead. Pacifist.ini was not written and PaCifiST was not started. Remove "
                                 "or rename it, then press \"Go !\" again."});
    expectNothingDone();

    // Our own file of the exact name is no obstacle.
    std::filesystem::remove(temp / "emu dir/PACIFIST.INI");
    temp.write("emu dir/Pacifist.ini", "[ours]\r\n");
    world.messageBox.shown.clear();
    go();
    EXPECT_TRUE(world.messageBox.shown.empty());
    EXPECT_EQ(processes.started.size(), 1u);
}

TEST_F(DosBoxGo, WaylandOrAnSdlDriverCountAsADisplay) {
    for (const auto& [name, value] :
         {std::pair{"WAYLAND_DISPLAY", "wayland-0"}, {"SDL_VIDEODRIVER", "dummy"}}) {
        environment.erase("DISPLAY");
        environment.erase("WAYLAND_DISPLAY");
        environment.erase("SDL_VIDEODRIVER");
        environment[name] = value;
        processes.started.clear();
        go();
        EXPECT_EQ(processes.started.size(), 1u) << name;
    }
}

TEST_F(DosBoxGo, AFailedStartOrStageLeavesNoRunFolderAndTheLauncherOpen) {
    s().optFenwardeEnd.setValue(true);
    processes.failure = "No such file or directory";
    go();
    EXPECT_EQ(world.log.events,
              (Events{"clean up", "stage", "write: " + ini, "start: " + dosbox, "discard",
                      "message: Pacifist.ini was written in \"" + emulator + "\", but DOSBox \"" + dosbox +
                          "\" could not be started: No such file or directory. Check the DOSBox program in "
                          "the run settings (Ctrl+, or right-click \"Go !\"), then press \"Go !\" again."}));
    EXPECT_FALSE(world.window.quitCalled);
    EXPECT_EQ(outcome, false);

    processes.failure.reset();
    staging.failCreate = "/run/user/1000/fenwarde: No space left on device";
    world.files.files.clear();
    go();
    EXPECT_EQ(
        world.messageBox.shown.back(),
        "Could not prepare the DOSBox run: /run/user/1000/fenwarde: No space left on device. Pacifist.ini "
        "was not written and PaCifiST was not started. Make sure that folder can be written and its "
        "disk is not full, then press \"Go !\" again.");
    EXPECT_TRUE(world.files.files.empty());

    staging.failCreate.reset();
    world.files.failWrite[ini] = "Permission denied";
    go();
    EXPECT_EQ(
        world.log.events,
        (Events{"clean up", "stage", "write: " + ini,
                "message: " + fw::emulator::iniWriteFailure(emulator, "Permission denied"), "discard"}));
}

// The run folder is ready when Pacifist.ini turns out to be a link: the run
// stops there, as a direct start does, the run folder goes, DOSBox is not
// started and a window that was to be minimized stays as it is.
TEST_F(DosBoxGo, APacifistIniThatIsALinkIsNotWrittenThrough) {
    struct Case {
        std::string target;
        bool minimize;
    };
    for (const auto& c : {Case{"/etc/passwd", false}, Case{"/home/anna/.profile", true}}) {
        SCOPED_TRACE(c.target);
        if (c.minimize) s().optMinimize.setValue(true);
        world.files.links[ini] = c.target;
        go();
        EXPECT_EQ(
            world.log.events,
            (Events{"clean up", "stage",
                    "message: " + *fw::emulator::iniLinkRefusal(world.files, emulator, ini), "discard"}));
        EXPECT_NE(world.log.events.at(2).find("is a link to \"" + c.target +
                                              "\"; Fenwarde does not write through links"),
                  std::string::npos);
        EXPECT_TRUE(world.files.files.empty());
        EXPECT_TRUE(processes.started.empty());
        EXPECT_FALSE(world.window.minimized);
        EXPECT_EQ(outcome, false);
    }
}

// A program built without run folders cannot run DOSBox: it says so and
// where to choose a direct start instead.
TEST(DosBoxUnavailable, SaysNothingWasWrittenAndHowToRunDirectly) {
    fw::test::FakeWorld world;
    fw::test::FakeRunSettings runSettings;
    runSettings.settings.way = RunWay::DosBox;
    auto services = world.services();
    services.runSettings = &runSettings;
    auto form = fw::test::startedForm(services);
    form->settings().txtPaCifiST.setText("/games/pacifist");

    EXPECT_FALSE(form->launcher().go());

    EXPECT_EQ(
        world.messageBox.shown,
        std::vector<std::string>{
            "DOSBox runs are not available in this program. Pacifist.ini was not written and PaCifiST was "
            "not started. Choose to run PaCifiST directly in the run settings (Ctrl+, or right-click "
            "\"Go !\"), then press \"Go !\" again."});
    EXPECT_TRUE(world.files.files.empty());
    EXPECT_TRUE(world.processes.started.empty());
}

TEST_F(DosBoxGo, TheRunSettingsDecideTheWayAndTheProgramIsFoundInAnyCase) {
    runSettings.settings.way = RunWay::Direct;
    go();
    EXPECT_EQ(world.log.events,
              (Events{"clean up", "write: " + ini, "start: " + emulator + "/PACIFIST.EXE"}));

    // An ELF program runs directly by itself, and inside DOSBox when the user says so.
    temp.write("emu dir/PACIFIST.EXE", "\x7F"
                                       "ELF\x02\x01\x01");
    runSettings.settings.way = RunWay::Automatic;
    go();
    EXPECT_EQ(world.log.events.back(), "start: " + emulator + "/PACIFIST.EXE");
    runSettings.settings.way = RunWay::DosBox;
    go();
    EXPECT_EQ(world.log.events.back(), "start: " + dosbox);
}

TEST(DosBoxPieces, TheBatchRecordsTheStartAndTheErrorlevelInDosLines) {
    const std::string batch = fw::emulator::runBatch({"/maxspeed", "/ymrecord"});
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < batch.size();) {
        const auto end = batch.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(batch.substr(start, end - start));
        start = end + 2;
    }
    // No bare CR or LF inside a line.
    EXPECT_EQ(static_cast<std::size_t>(std::count(batch.begin(), batch.end(), '\n')), lines.size());
    EXPECT_EQ(static_cast<std::size_t>(std::count(batch.begin(), batch.end(), '\r')), lines.size());
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("IF NOT EXIST PACIFIST.EXE GOTO NOEXE"), at("ECHO RUN>Y:\\STATUS.TXT"));
    EXPECT_LT(at("ECHO RUN>Y:\\STATUS.TXT"), at("PACIFIST.EXE /maxspeed /ymrecord"));
    // Ascending steps: the last one that holds is the errorlevel.
    EXPECT_LT(at("IF ERRORLEVEL 3 SET FWEXIT=3"), at("IF ERRORLEVEL 4 SET FWEXIT=4"));
    EXPECT_LT(at("IF ERRORLEVEL 255 SET FWEXIT=255"), at("ECHO END %FWEXIT%>Y:\\STATUS.TXT"));
    EXPECT_LT(at(":NOEXE"), at("ECHO NOEXE>Y:\\STATUS.TXT"));
    EXPECT_EQ(batch.find("%ERRORLEVEL%"), std::string::npos);
    EXPECT_NE(fw::emulator::runBatch({}).find("\r\nPACIFIST.EXE\r\n"), std::string::npos);
}

TEST(DosBoxPieces, TheCommandTailFitsDosOrIsRefused) {
    struct Case {
        std::vector<std::string> switches;
        std::optional<std::string> tail;
    };
    const std::string longest(125, 'x'); // with its space, the 126 bytes of a DOS tail
    const Case cases[] = {
        {{}, ""},
        {{"/maxspeed", "/ymrecord"}, " /maxspeed /ymrecord"},
        {{longest}, " " + longest},
        {{longest + "x"}, std::nullopt},
        {{std::string(62, 'a'), std::string(62, 'b')},
         " " + std::string(62, 'a') + " " + std::string(62, 'b')},
        {{std::string(62, 'a'), std::string(63, 'b')}, std::nullopt},
        {{"/a>NUL"}, std::nullopt},
        {{"/a<b"}, std::nullopt},
        {{"/a|MORE"}, std::nullopt},
        {{"/100%"}, std::nullopt},
        {{"/a\r\nDEL"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.switches));
        EXPECT_EQ(fw::emulator::dosCommandTail(c.switches), c.tail);
    }
}

TEST_F(DosBoxGo, SwitchesThatDosCannotPassOnStopTheRun) {
    fw::emulator::DosBoxStart start;
    start.emulatorFolder = emulator;
    start.switches = {"/maxspeed", "/log>C:\\LOG.TXT"};
    start.writeIni = [&](const fw::emulator::PathMapping&) {
        world.log.events.push_back("write");
        return true;
    };
    form->launcher().dosBoxRunner().run(start, [&](bool started) { outcome = started; });
    EXPECT_EQ(
        world.messageBox.shown,
        std::vector<std::string>{"DOS cannot pass on PaCifiST's switches \"/maxspeed /log>C:\\LOG.TXT\" (a "
                                 "DOS command line holds at most 126 characters, none of them < > | or %). "
                                 "Pacifist.ini was not written and PaCifiST was not started. Shorten the "
                                 "switches, or run PaCifiST directly (run settings: Ctrl+,)."});
    expectNothingDone();
}

TEST(DosBoxPieces, ArgumentsKeepToElevenCommandsAndEndInExit) {
    const fw::platform::Stage stage{"/s", "/s/c", "/s/d", "/s/y"};
    const auto arguments = fw::emulator::dosboxArguments("/home/a/my dosbox.conf", "/s/dosbox.conf", stage);
    EXPECT_EQ(arguments, (std::vector<std::string>{
                             "-conf", "/home/a/my dosbox.conf", "-conf", "/s/dosbox.conf", "-noautoexec",
                             "-c", "mount Y \"/s/y\"", "-c", "mount C \"/s/c\" > Y:\\MOUNT.TXT", "-c",
                             "mount D \"/s/d\" >> Y:\\MOUNT.TXT", "-c", "Y:\\RUN.BAT", "-c", "exit"}));
    EXPECT_LE(std::count(arguments.begin(), arguments.end(), "-c"), 11);
    EXPECT_EQ(fw::emulator::dosboxArguments("", "/s/dosbox.conf", stage).at(0), "-conf");
    EXPECT_EQ(fw::emulator::dosboxArguments("", "/s/dosbox.conf", stage).at(1), "/s/dosbox.conf");
}

TEST(DosBoxPieces, SoundOnlyWhenTheEmulatorMakesSound) {
    const std::string quiet = fw::emulator::dosboxConfig(false, false);
    const std::string loud = fw::emulator::dosboxConfig(true, true);
    for (const auto& key : {"cycles=max", "mpu401=none", "mididevice=none"}) {
        EXPECT_NE(quiet.find(key), std::string::npos) << key;
        EXPECT_NE(loud.find(key), std::string::npos) << key;
    }
    EXPECT_NE(quiet.find("fullscreen=false"), std::string::npos);
    EXPECT_NE(quiet.find("sbtype=none"), std::string::npos);
    EXPECT_NE(quiet.find("nosound=true"), std::string::npos);
    EXPECT_NE(loud.find("fullscreen=true"), std::string::npos);
    EXPECT_NE(loud.find("sbtype=sb16"), std::string::npos);
    EXPECT_NE(loud.find("nosound=false"), std::string::npos);
    // DOSBox 0.74 takes everything after "=" as the value.
    EXPECT_EQ(loud.find('#'), std::string::npos);
}

} // namespace
