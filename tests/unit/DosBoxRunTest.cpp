/*
 * Plays "Go !" from the press to the end of the after phase without a real DOSBox, and checks the
 * pieces such a run is built from. In the fixture the launcher works on fakes that share one event
 * log, so a test can compare the order of staging, writing, starting, messages and clean-up as a
 * single list. The run moves on only when a test steps the ticker; between steps the test plays
 * DOSBox by writing its files and changing `alive`. Other tests call the functions for the batch,
 * the configurations, the arguments and the warnings directly.
 */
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
    // This fake and the next one keep a reference to world.log, so `world` has to stay declared
    // above them.
    fw::test::FakeStaging staging{world.log};
    fw::test::FakeDosBoxProcesses processes{world.log};
    fw::test::FakeTicker ticker;
    fw::test::FakeRunSettings runSettings;
    // The lookup set in SetUp reads this map at each call, so a test can change a variable after
    // the form has been made and the next "Go !" sees it.
    std::map<std::string, std::string> environment;
    // Declared below the fakes because members are destroyed in reverse order: the form goes
    // first, while the services it was given pointers to still exist.
    std::unique_ptr<fw::app::frmMain> form;
    std::string emulator, dosbox, ini;
    // Empty until the start is decided, then whether PaCifiST counts as started. "Still empty" and
    // "false" are different answers, and the tests check for both.
    std::optional<bool> outcome;

    // Runs again within one test to get a fresh form and environment. It does not reset
    // runSettings, the temp folder or what the fakes have recorded; a test that repeats it clears
    // those itself.
    void SetUp() override {
        emulator = temp.folder("emu dir");
        temp.write("emu dir/PACIFIST.EXE", "\xB4\x4C\xCD\x21"); // a .COM image: DOS
        ini = emulator + "/Pacifist.ini";
        dosbox = temp.write("bin/dosbox", "#!/bin/sh\n");
        // A shell script stands in for DOSBox. It is not started, but it needs the execute right
        // to pass as a program that can be run.
        std::filesystem::permissions(dosbox, std::filesystem::perms::owner_all);
        // Assigns the whole map, so variables that were added or erased earlier are back to these
        // two. Without DISPLAY the run would be refused before anything is staged.
        environment = {{"PATH", temp / "bin"}, {"DISPLAY", ":7"}};

        // Four services are replaced by the fixture's own fakes; the files, the message box and
        // the window remain those of `world`, and the tests read them there.
        auto services = world.services();
        services.processes = &processes;
        services.staging = &staging;
        services.ticker = &ticker;
        services.runSettings = &runSettings;
        form = fw::test::startedForm(services);
        form->launcher().setEnvironment([this](const char* name) -> std::optional<std::string> {
            auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        s().txtPaCifiST.setText(emulator);
    }

    fw::settings::LaunchSettings& s() { return form->settings(); }

    // Empties the event log and the outcome, so that both speak for this run alone. Messages
    // shown, processes started and folders requested add up over several calls; a test with more
    // than one run has to clear them or look at the last entry.
    void go() {
        world.log.events.clear();
        outcome.reset();
        form->launcher().go([this](bool started) { outcome = started; });
    }
    // Root reads every file: "Go !" run by a user who is not root, in a child
    // process, with the rest of the run open to that user. Its messages, one a
    // line, and whether nothing was done.
    fw::test::UnprivilegedRun goUnprivileged() {
        using std::filesystem::perms;
        // The other user must be able to enter the temp folder to reach the files in it. Others
        // get no write right, and the rights of the single files stay as the test set them.
        std::filesystem::permissions(temp.path(), perms::owner_all | perms::group_all | perms::others_read |
                                                      perms::others_exec);
        // SetUp gave the program to its owner alone. Without these rights the child would stop at
        // the DOSBox check and not reach the one that the test is about.
        std::filesystem::permissions(dosbox, perms::owner_all | perms::others_read | perms::others_exec);
        // What go() changes in the fakes happens in the child's own memory and does not come back
        // to the parent. So the child judges the result itself and hands it over as text.
        return fw::test::runUnprivileged([this] {
            go();
            std::string answer;
            for (const auto& message : world.messageBox.shown)
                answer += message + "\n";
            // The four conditions of expectNothingDone once more, here as one value that can go
            // into the answer.
            const bool nothingDone = world.files.files.empty() && processes.started.empty() &&
                                     staging.requests.empty() && outcome == false;
            return answer + (nothingDone ? "nothing done" : "something done");
        });
    }
    // DOSBox's side: RUN.BAT writes this into the status file.
    void status(const std::string& text) { staging.files["y/STATUS.TXT"] = text; }
    // Nothing was written into the emulator folder and nothing was started.
    void expectNothingDone() {
        EXPECT_TRUE(world.files.files.empty());
        EXPECT_TRUE(processes.started.empty());
        EXPECT_TRUE(staging.requests.empty());
        // An empty outcome fails here too: a refusal has to be reported by the time go() returns,
        // without a tick.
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

    // The order is part of the rule. The run folder is made before Pacifist.ini is touched, so a
    // failed stage leaves that file alone, and the file is complete before DOSBox starts and can
    // read it.
    EXPECT_EQ(world.log.events, (Events{"clean up", "stage", "write: " + ini, "start: " + dosbox}));
    ASSERT_EQ(staging.requests.size(), 1u);
    EXPECT_EQ(staging.requests[0].emulatorFolder, emulator);
    // Only settings that hold a path get a link. Its name is made from the role and the extension,
    // so the blanks, brackets and "ü" of the user's paths stay on the target's side.
    EXPECT_EQ(staging.requests[0].links,
              (std::vector<std::pair<std::string, std::string>>{{"HD1", temp / "hard disk ü"},
                                                                {"TOS104.IMG", temp / "tos (de).img"}}));
    // During the run the file holds the text with D: names. It differs from iniText(), the
    // preview's text with the user's paths, which is what the end of this test expects.
    EXPECT_EQ(world.files.files.at(ini), form->launcher().dosBoxIniText());
    EXPECT_NE(world.files.files.at(ini).find("Tos = D:\\TOS104.IMG\r\n"), std::string::npos);
    EXPECT_NE(staging.files.at("y/RUN.BAT").find("\r\nPACIFIST.EXE /maxspeed >Y:\\OUTPUT.TXT\r\n"),
              std::string::npos);
    EXPECT_NE(staging.files.at("defaults.conf").find("cycles=max"), std::string::npos);
    EXPECT_NE(staging.files.at("decided.conf").find("memsize=16"), std::string::npos);
    EXPECT_EQ(staging.owner, 42) << "the run folder stays while DOSBox runs";

    const auto& request = processes.started.at(0);
    EXPECT_EQ(request.outputFile, "/run/stage/dosbox.log");
    // The empty second name stands for "no user configuration", so the expected arguments hold two
    // -conf pairs and not three.
    EXPECT_EQ(request.arguments,
              fw::emulator::dosboxArguments("/run/stage/defaults.conf", "", "/run/stage/decided.conf",
                                            {"/run/stage", "/run/stage/c", "/run/stage/d", "/run/stage/y"}));

    // No word yet: the launcher neither ends nor says anything.
    EXPECT_TRUE(ticker.step());
    EXPECT_TRUE(ticker.step());
    EXPECT_FALSE(outcome.has_value());
    // PaCifiST runs: it counts as started once it has kept running a moment.
    status("RUN\r\n");
    // RUN alone is not enough: the run must stay alive for kSettleTicks ticks after it. The loop
    // does all of them but one, and the outcome has to be empty until the last.
    for (int i = 0; i < fw::emulator::EmulatorRun::kSettleTicks - 1; ++i)
        EXPECT_TRUE(ticker.step());
    EXPECT_FALSE(outcome.has_value());
    // Still true although the start is decided now: the run keeps its tick, because it has to
    // notice when DOSBox ends.
    EXPECT_TRUE(ticker.step());
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(world.window.hidden) << "Fenwarde End puts the window away";
    EXPECT_FALSE(world.window.quitCalled) << "and ends only once the run has ended";
    EXPECT_TRUE(world.messageBox.shown.empty());

    // DOSBox ends: Pacifist.ini gets the preview's text back, the run folder goes, the launcher ends.
    EXPECT_TRUE(ticker.step());
    // Cleared before the deciding tick so that the list below shows the after phase alone.
    processes.alive = false;
    world.log.events.clear();
    EXPECT_FALSE(ticker.step());
    // The file is read before it is written because it is put back only if the run's own text is
    // still in it. "quit" has to be last: once the launcher has gone, nobody would restore the
    // file or remove the folder.
    EXPECT_EQ(world.log.events, (Events{"read: " + ini, "write: " + ini, "discard", "quit"}));
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText());
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST(DosBoxStatus, EveryWordOfTheStatusFileIsRead) {
    struct Case {
        std::string text;
        RunStatus status;
    };
    // END counts as started with whatever code, since the program did run; the code is judged
    // elsewhere. "RU" is a word caught half-written and is read as no word yet, so that a later
    // tick can find the whole of it.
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
    s().txtTos104.setText(temp.write("tos.img", "t"));
    form->fullComposition();
    // The message quotes the DOSBox log without its empty lines: the log in the third case has
    // "0.74-3\n\nExit to error", the text here a single line break between the two.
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
    // The first two cases leave the same word, NOEXE. What MOUNT.TXT says about drive C decides
    // between "no PACIFIST.EXE there" and "could not mount that folder". In the third there is no
    // word at all, and dosbox.log gives the reason.
    const Case cases[] = {
        {"no program",
         [&] {
             status("NOEXE\r\n");
             processes.alive = false;
             staging.files["y/MOUNT.TXT"] = "Drive C is mounted as local directory /run/stage/c/\r\n";
         },
         "message: Pacifist.ini was written in \"" + emulator +
             "\", but DOSBox found no PACIFIST.EXE there. Set the folder that holds pacifist.exe on the "
             "\"Locations\" tab, then press \"Go !\" again."},
        {"the folder not mounted",
         [&] {
             status("NOEXE\r\n");
             processes.alive = false;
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
        // The files and the ended process of the case before must go, or the new run would find an
        // old answer at its first tick.
        staging.files.clear();
        processes.alive = true;
        go();
        EXPECT_TRUE(world.window.minimized);
        // One tick without a word comes first, so that the failure meets a run that is already
        // waiting.
        ticker.step();
        c.dosboxSide();
        // Runs until the ticks stop. In the list below the window comes back before the message is
        // shown, so the message does not appear over a minimized window.
        ticker.run();
        // After the message, Pacifist.ini gets the preview's text back and the run folder goes.
        EXPECT_EQ(world.log.events,
                  (Events{"clean up", "stage", "write: " + ini, "minimize", "start: " + dosbox, "restore",
                          c.message, "read: " + ini, "write: " + ini, "discard"}));
        EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText());
        EXPECT_FALSE(world.window.minimized);
        EXPECT_EQ(outcome, false);
    }
}

TEST_F(DosBoxGo, ALastWordJustBeforeDosBoxEndedCounts) {
    go();
    // The program ran and ended well (END 0) in the moment between two looks.
    staging.onRead = [&](const std::string& name) {
        // The status file stays empty until it is read with the process already gone. The run gets
        // this right only if it reads the file after the end and before it calls the end a
        // failure; otherwise the user would be told that DOSBox ended without starting PaCifiST.
        if (name == "y/STATUS.TXT" && !processes.alive) status("END 0\r\n");
    };
    processes.alive = false;
    ticker.run();
    // END 0 counts at once and needs no settle ticks, which could not pass any more with DOSBox
    // gone.
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST_F(DosBoxGo, ADosBoxThatSaysNothingForTenSecondsIsEnded) {
    go();
    // Nothing writes a status here, so the run uses up its kTicks silent ticks and needs one more
    // to finish.
    const int ticks = ticker.run();
    using Run = fw::emulator::EmulatorRun;
    EXPECT_EQ(ticks, Run::kTicks + 1);
    // Ties the constants to the "10 seconds" in the message: whoever changes the interval or
    // kTicks alone makes that text untrue, and this line fails.
    EXPECT_EQ(ticker.interval * Run::kTicks, std::chrono::seconds(10));
    // The log ends with terminate, message and discard. No path is set in this test, so the text
    // written for the run equals the preview's and there is no read and write of Pacifist.ini in
    // between.
    EXPECT_EQ(world.log.events.at(world.log.events.size() - 3), "terminate 42");
    EXPECT_EQ(world.messageBox.shown.at(0),
              "Pacifist.ini was written in \"" + emulator +
                  "\", but DOSBox did not start PaCifiST within 10 seconds, so Fenwarde ended it.\nCheck the "
                  "DOSBox program and your DOSBox configuration in the run settings (Ctrl+, or right-click "
                  "\"Go !\"), then press \"Go !\" again.");
    EXPECT_EQ(outcome, false);
}

// A DOSBox (or a wrapper) that ignores SIGTERM is killed after a grace time, and the message says so.
TEST_F(DosBoxGo, ADosBoxThatIgnoresTheRequestToEndIsKilled) {
    // terminate() is logged but leaves `alive` true, so only kill() can end the process.
    processes.ignoreTerminate = true;
    // The second callback reports the whole run including its after phase, and the first one only
    // the start. It therefore comes last, and is false when the start has failed.
    std::optional<bool> finished;
    world.log.events.clear();
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    using Run = fw::emulator::EmulatorRun;
    // The grace ticks are added to the silent ones: DOSBox gets kGraceTicks after the request to
    // end before it is killed, and the last tick finishes the run.
    EXPECT_EQ(ticker.run(), Run::kTicks + Run::kGraceTicks + 1);
    // The kill has to be the very next event after the request. A message in between would claim
    // an end that had not come yet.
    const auto terminate = std::find(world.log.events.begin(), world.log.events.end(), "terminate 42");
    ASSERT_NE(terminate, world.log.events.end());
    EXPECT_EQ(*(terminate + 1), "kill 42");
    EXPECT_EQ(
        world.messageBox.shown.at(0),
        "Pacifist.ini was written in \"" + emulator +
            "\", but DOSBox did not start PaCifiST within 10 seconds, and it did not end when asked, so "
            "Fenwarde killed it and everything it had started.\nCheck the DOSBox program and your DOSBox "
            "configuration in the run settings (Ctrl+, or right-click \"Go !\"), then press \"Go !\" "
            "again.");
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(finished, false);
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText()) << "the preview's text is back";
}

TEST_F(DosBoxGo, ChecksBeforeTheStartWriteNothing) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string message;
    };
    // Only puts a path together; the file itself is not created.
    const std::string tos = temp / "missing tos.img";
    // The messages are composed here, before any `arrange` has run, so they name files that are
    // created only later, when their case comes up.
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
             // Set in the order TOS, hard disk, floppy, while the message lists hard disk, floppy,
             // TOS: its order does not follow the order of typing. All three faults have to come
             // in one message, so that the user can correct them in one go.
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
        // The whole list is compared below, so the message of the case before must not be in it.
        world.messageBox.shown.clear();
        // SetUp leaves runSettings alone. Without this line the missing dosbox-x of one case would
        // also stop the cases after it, with the wrong message.
        runSettings.settings = {};
        // Gives each case a new form and the full environment, which undoes erased variables and
        // typed paths. It must come before `arrange`, whose changes it would overwrite.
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
    const auto run = goUnprivileged();
    // No output means that the run could not be made as another user here. That says nothing about
    // the launcher, so the test is skipped with the reason and does not fail.
    if (!run.output) GTEST_SKIP() << run.whyNot;
    // The answer is the message, a line break and then goUnprivileged's verdict, so one comparison
    // covers both the wording and that nothing was touched.
    EXPECT_EQ(*run.output, "Your DOSBox configuration file \"" + (temp / "my.conf") +
                               "\" cannot be read. Pacifist.ini was not written and PaCifiST was not "
                               "started. Choose another one in the run settings (Ctrl+, or right-click "
                               "\"Go !\"; --dosbox-config with --go), or none.\nnothing done");
}

TEST_F(DosBoxGo, AnUnreadableTosImageStopsTheRunNamingIt) {
    const std::string tos = temp.write("tos.img", "T");
    std::filesystem::permissions(tos, std::filesystem::perms::none);
    s().txtTos104.setText(tos);
    form->fullComposition();
    const auto run = goUnprivileged();
    if (!run.output) GTEST_SKIP() << run.whyNot;
    EXPECT_EQ(*run.output, "PaCifiST was not started, because these paths cannot be opened:\n\"" + tos +
                               "\" (TOS 1.04 image: cannot be read)\nPacifist.ini was not written. Correct "
                               "the paths on the \"Locations\" tab, then press \"Go !\" again.\nnothing done");
}

TEST_F(DosBoxGo, ARelativeUserConfigurationReachesDosBoxAsAWholePath) {
    // DOSBox runs in the run folder, where the relative name finds nothing.
    temp.write("confs/my dosbox.conf", "[cpu]\ncycles=100\n");
    // The current folder belongs to the whole process. It is put back right after go(), ahead of
    // the ASSERT lines that can leave the test early, so that later tests do not run in a folder
    // that is gone.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(temp / "confs");
    runSettings.settings.dosboxConfig = "my dosbox.conf";
    go();
    std::filesystem::current_path(here);
    ASSERT_EQ(processes.started.size(), 1u) << ::testing::PrintToString(world.messageBox.shown);
    const auto& arguments = processes.started[0].arguments;
    // Entries 0 and 1 are the pair for the defaults, so the user's pair is at 2 and 3. The size is
    // checked first because the lines below use these indexes.
    ASSERT_GE(arguments.size(), 4u);
    EXPECT_EQ(arguments[2], "-conf");
    EXPECT_TRUE(std::filesystem::path(arguments[3]).is_absolute()) << arguments[3];
    // Compares the files and not the spelling, so a temp folder reached through a symbolic link
    // passes as well.
    EXPECT_TRUE(std::filesystem::equivalent(arguments[3], temp / "confs/my dosbox.conf")) << arguments[3];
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
    // The first run started nothing, as expectNothingDone has shown, so the single entry belongs
    // to the second run.
    EXPECT_EQ(processes.started.size(), 1u);
}

TEST_F(DosBoxGo, WaylandOrAnSdlDriverCountAsADisplay) {
    for (const auto& [name, value] :
         {std::pair{"WAYLAND_DISPLAY", "wayland-0"}, {"SDL_VIDEODRIVER", "dummy"}}) {
        // All three variables go in each round, so that the one set afterwards is the only reason
        // for the run to be let through. SDL's "dummy" driver draws on no screen and so needs no
        // display server.
        environment.erase("DISPLAY");
        environment.erase("WAYLAND_DISPLAY");
        environment.erase("SDL_VIDEODRIVER");
        environment[name] = value;
        // Emptied because the count below is for one round; without this the second round would
        // find two.
        processes.started.clear();
        go();
        EXPECT_EQ(processes.started.size(), 1u) << name;
    }
}

TEST_F(DosBoxGo, AFailedStartOrStageLeavesNoRunFolderAndTheLauncherOpen) {
    s().optFenwardeEnd.setValue(true);
    // The fake logs the attempt before it reports the failure, which is why the expected events
    // contain a "start" line.
    processes.failure = "No such file or directory";
    go();
    // Pacifist.ini was already written when the start failed, and the message says so; the failed
    // stage further down says the opposite. The run folder goes after the message, without waiting
    // for a tick.
    EXPECT_EQ(world.log.events,
              (Events{"clean up", "stage", "write: " + ini, "start: " + dosbox,
                      "message: Pacifist.ini was written in \"" + emulator + "\", but DOSBox \"" + dosbox +
                          "\" could not be started: No such file or directory. Check the DOSBox program in "
                          "the run settings (Ctrl+, or right-click \"Go !\"), then press \"Go !\" again.",
                      "discard"}));
    // "Fenwarde End" was chosen, but it applies to a run that has started. After a failure the
    // launcher stays open so that the user can correct the settings.
    EXPECT_FALSE(world.window.quitCalled);
    EXPECT_EQ(outcome, false);

    processes.failure.reset();
    // Now the step before the write fails, so Pacifist.ini must not be touched at all.
    staging.failCreate = "/run/user/1000/fenwarde: No space left on device";
    // The run before left its Pacifist.ini here. It has to go, or the check for an empty map would
    // fail because of that one.
    world.files.files.clear();
    go();
    // Messages add up over the three runs, hence the last one.
    EXPECT_EQ(
        world.messageBox.shown.back(),
        "Could not prepare the DOSBox run: /run/user/1000/fenwarde: No space left on device. Pacifist.ini "
        "was not written and PaCifiST was not started. Make sure that folder can be written and its "
        "disk is not full, then press \"Go !\" again.");
    EXPECT_TRUE(world.files.files.empty());

    staging.failCreate.reset();
    // The third failure lies between the other two: the folder is staged, but the write is
    // refused. DOSBox must not start then, as it would read whatever Pacifist.ini was there
    // before.
    world.files.failWrite[ini] = "Permission denied";
    go();
    // No "start" in the list, and "discard" at its end: the folder that was already staged does
    // not stay behind.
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
        // Set but not taken back, so a case without it has to come before the one that minimizes.
        if (c.minimize) s().optMinimize.setValue(true);
        world.files.links[ini] = c.target;
        go();
        // The refusal comes where "write" would have been, so neither "minimize" nor "start" can
        // follow, and there is nothing to restore.
        EXPECT_EQ(
            world.log.events,
            (Events{"clean up", "stage",
                    "message: " + *fw::emulator::iniLinkRefusal(world.files, emulator, ini), "discard"}));
        // Entry 2 is the message, after "clean up" and "stage". The comparison above takes its
        // text from iniLinkRefusal itself, so this line checks separately that the text names the
        // target and gives the reason.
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
    // Only the run settings are put in. The fixture's fakes for staging, processes and ticks are
    // left out, so this launcher has no place to make a run folder.
    auto services = world.services();
    services.runSettings = &runSettings;
    auto form = fw::test::startedForm(services);
    form->settings().txtPaCifiST.setText("/games/pacifist");

    // Called without callbacks: the return value is then the only answer, and it has to be false
    // at once.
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
    // A direct start needs no run folder, so "stage" is absent, but folders of ended runs are
    // still cleaned up. No path is set, so nothing has to be put back and the log ends with the
    // start.
    EXPECT_EQ(world.log.events,
              (Events{"clean up", "write: " + ini, "start: " + emulator + "/PACIFIST.EXE"}));

    // An ELF program runs directly by itself, and inside DOSBox when the user says so.
    temp.write("emu dir/PACIFIST.EXE", "\x7F"
                                       "ELF\x02\x01\x01");
    // Automatic goes by what the file contains and not by its name: PACIFIST.EXE now begins with
    // an ELF header, so it is started directly.
    runSettings.settings.way = RunWay::Automatic;
    go();
    EXPECT_EQ(world.log.events.back(), "start: " + emulator + "/PACIFIST.EXE");
    // The user's choice goes before what the file contains: the same ELF file is now started
    // through DOSBox.
    runSettings.settings.way = RunWay::DosBox;
    go();
    EXPECT_EQ(world.log.events.back(), "start: " + dosbox);
}

TEST(DosBoxPieces, TheBatchRecordsTheStartAndTheErrorlevelInDosLines) {
    const std::string batch = fw::emulator::runBatch({"/maxspeed", "/ymrecord"});
    std::vector<std::string> lines;
    // `end` is checked before it is used, so a last line without CR LF fails the test instead of
    // sending `start` back to the front of the text.
    for (std::size_t start = 0; start < batch.size();) {
        const auto end = batch.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(batch.substr(start, end - start));
        start = end + 2;
    }
    // No bare CR or LF inside a line.
    EXPECT_EQ(static_cast<std::size_t>(std::count(batch.begin(), batch.end(), '\n')), lines.size());
    EXPECT_EQ(static_cast<std::size_t>(std::count(batch.begin(), batch.end(), '\r')), lines.size());
    // The index of the first equal line, or lines.size() if there is none. A missing line on the
    // left of EXPECT_LT is therefore never smaller, and the check fails.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // The program is looked for before RUN is written, so that RUN is not claimed for a folder
    // without it. RUN in turn comes before the program's line, because the batch waits there until
    // PaCifiST ends and could not report the start in time.
    EXPECT_LT(at("IF NOT EXIST PACIFIST.EXE GOTO NOEXE"), at("ECHO RUN>Y:\\STATUS.TXT"));
    EXPECT_LT(at("ECHO RUN>Y:\\STATUS.TXT"), at("PACIFIST.EXE /maxspeed /ymrecord >Y:\\OUTPUT.TXT"));
    // Ascending steps: the last one that holds is the errorlevel.
    EXPECT_LT(at("IF ERRORLEVEL 3 SET FWEXIT=3"), at("IF ERRORLEVEL 4 SET FWEXIT=4"));
    // IF ERRORLEVEL n holds for each code of n or more. Code 3 passes step 3 and fails step 4, so
    // FWEXIT stays 3; in descending order a lower step would overwrite it. END has to wait for the
    // last step, 255.
    EXPECT_LT(at("IF ERRORLEVEL 255 SET FWEXIT=255"), at("ECHO END %FWEXIT%>Y:\\STATUS.TXT"));
    // GOTO goes on below its label, so the label must stand above the line that reports the
    // missing program.
    EXPECT_LT(at(":NOEXE"), at("ECHO NOEXE>Y:\\STATUS.TXT"));
    // The IF ERRORLEVEL steps do the work of this variable, and the batch must not count on the
    // shell knowing it.
    EXPECT_EQ(batch.find("%ERRORLEVEL%"), std::string::npos);
    EXPECT_NE(fw::emulator::runBatch({}).find("\r\nPACIFIST.EXE >Y:\\OUTPUT.TXT\r\n"), std::string::npos);
}

TEST(DosBoxPieces, TheCommandTailFitsDosOrIsRefused) {
    struct Case {
        std::vector<std::string> switches;
        std::optional<std::string> tail;
    };
    const std::string longest(125, 'x'); // with its space, the 126 bytes of a DOS tail
    // Each switch costs its length and one blank: 62 + 62 + 2 = 126 still fits, 62 + 63 + 2 = 127
    // does not. The later cases are short enough but hold characters with a meaning in a batch: <
    // and > redirect, | pipes, % begins a variable, and CR LF would begin a new command. No
    // switches give an empty tail, which differs from a refusal.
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
    // Builds the run without the form, so that the switches can be chosen freely. The second one
    // would make DOS redirect the output into a file instead of passing the text on.
    fw::emulator::RunRequest request;
    request.emulatorFolder = emulator;
    request.way = RunWay::DosBox;
    request.switches = {"/maxspeed", "/log>C:\\LOG.TXT"};
    // Takes the place of the composer. The mapping can be ignored because the run has to stop
    // before this text is written.
    request.iniText = [](const fw::emulator::PathMapping&) { return std::string("ini"); };
    auto services = world.services();
    services.processes = &processes;
    services.staging = &staging;
    services.ticker = &ticker;
    auto run = std::make_shared<fw::emulator::EmulatorRun>(
        services,
        [this](const char* name) -> std::optional<std::string> {
            auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        request);
    // The callback for the end of the run is left empty, so the run must also cope with nobody
    // waiting for it.
    run->go({[&](bool started) { outcome = started; }, {}});
    EXPECT_EQ(
        world.messageBox.shown,
        std::vector<std::string>{"DOS cannot pass on PaCifiST's switches \"/maxspeed /log>C:\\LOG.TXT\" (a "
                                 "DOS command line holds at most 126 characters, none of them < > | or %). "
                                 "Pacifist.ini was not written and PaCifiST was not started. Shorten the "
                                 "switches, or run PaCifiST directly (run settings: Ctrl+,)."});
    expectNothingDone();
    // A refused run has no after phase to wait for, so it counts as ended as soon as go() returns.
    EXPECT_TRUE(run->ended());
}

TEST(DosBoxPieces, ArgumentsReadTheConfigurationsInOrderAndKeepToElevenCommands) {
    const fw::platform::Stage stage{"/s", "/s/c", "/s/d", "/s/y"};
    const auto arguments =
        fw::emulator::dosboxArguments("/s/defaults.conf", "/home/a/my dosbox.conf", "/s/decided.conf", stage);
    // DOSBox reads the -conf files in order and a later one overrides an earlier one: the user can
    // change the defaults but not the decisions. -noautoexec keeps the commands of the user's own
    // [autoexec] section out of the run. Y is mounted first because the output of the two other
    // mounts goes there; ">" begins MOUNT.TXT and ">>" adds to it, so swapping C and D would lose
    // a line.
    EXPECT_EQ(arguments,
              (std::vector<std::string>{
                  "-conf", "/s/defaults.conf", "-conf", "/home/a/my dosbox.conf", "-conf", "/s/decided.conf",
                  "-noautoexec", "-c", "mount Y \"/s/y\"", "-c", "mount C \"/s/c\" > Y:\\MOUNT.TXT", "-c",
                  "mount D \"/s/d\" >> Y:\\MOUNT.TXT", "-c", "Y:\\RUN.BAT", "-c", "exit"}));
    // Five commands are in use: three mounts, RUN.BAT and exit. Whoever adds one has to stay
    // within this limit.
    EXPECT_LE(std::count(arguments.begin(), arguments.end(), "-c"), 11);
    // An empty name drops the whole pair. A "-conf" left without its file would take the next
    // argument for one.
    const auto without = fw::emulator::dosboxArguments("/s/defaults.conf", "", "/s/decided.conf", stage);
    EXPECT_EQ(
        std::vector<std::string>(without.begin(), without.begin() + 5),
        (std::vector<std::string>{"-conf", "/s/defaults.conf", "-conf", "/s/decided.conf", "-noautoexec"}));
}

TEST(DosBoxPieces, TheDefaultsHoldOnlyTheGeneralChoices) {
    // This text is read first, so each value in it can be overridden by the user's configuration.
    // A setting that the run depends on belongs in dosboxDecided, which is read last.
    EXPECT_EQ(fw::emulator::dosboxDefaults(),
              "[cpu]\ncycles=max\n\n[gus]\ngus=false\n\n[midi]\nmpu401=none\nmididevice=none\n");
}

TEST(DosBoxPieces, TheDecisionsFollowTheSetUpAndTheRunSettings) {
    struct Case {
        fw::emulator::DosBoxDecisions decisions;
        std::string text;
    };
    // Port and mouse name work together: port 2 with "serialmouse" gives "serial2=serialmouse",
    // while port 0 or an empty name leaves out the [serial] section altogether. The mixer and the
    // Sound Blaster go together too: "nosound=true" comes with "sbtype=none", and "nosound=false"
    // with "sb16".
    const Case cases[] = {
        {{false, false, 16, false, 0, ""},
         "[sdl]\nfullscreen=false\n\n[dosbox]\nmemsize=16\n\n[mixer]\nnosound=true\n\n[sblaster]\nsbtype="
         "none\n\n"
         "[joystick]\njoysticktype=none\n"},
        {{true, true, 18, true, 2, "serialmouse"},
         "[sdl]\nfullscreen=true\n\n[dosbox]\nmemsize=18\n\n[mixer]\nnosound=false\n\n[sblaster]\nsbtype="
         "sb16\n\n"
         "[joystick]\njoysticktype=auto\n\n[serial]\nserial2=serialmouse\n"},
        // No serial mouse in this DOSBox: nothing on the port (a warning says so).
        {{false, false, 16, false, 1, ""},
         "[sdl]\nfullscreen=false\n\n[dosbox]\nmemsize=16\n\n[mixer]\nnosound=true\n\n[sblaster]\nsbtype="
         "none\n\n"
         "[joystick]\njoysticktype=none\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::emulator::dosboxDecided(c.decisions), c.text);
        // DOSBox 0.74 takes everything after "=" as the value.
        EXPECT_EQ(c.text.find('#'), std::string::npos);
    }
}

TEST(DosBoxPieces, MemoryIsTheStMemoryAndFourAtLeastSixteenAtMostTheDosBoxLimit) {
    // ST memory plus 4, raised to 16 and cut at the limit: 12 + 4 = 16 is just the lower bound, 13
    // + 4 = 17 the first value above it, and 100 + 4 = 104 is cut to 63.
    const std::pair<int, int> cases[] = {{1, 16}, {4, 16}, {12, 16}, {13, 17}, {14, 18}, {100, 63}};
    for (const auto& [st, memsize] : cases)
        EXPECT_EQ(fw::emulator::dosboxMemsize(st, 63), memsize) << st;
    // The limit is a parameter: 14 + 4 = 18 is cut to 17 here, while the same 14 gives 18 under a
    // limit of 63.
    EXPECT_EQ(fw::emulator::dosboxMemsize(14, 17), 17);
}

TEST(DosBoxPieces, TheDosBoxIsKnownByItsOwnAnswer) {
    struct Case {
        std::string banner, name, serialMouse;
    };
    // Only plain DOSBox carries its version in the name, which the warnings quote. Staging is
    // recognised in both spellings, and an empty answer is taken for plain DOSBox without a
    // version. An empty serialMouse means that this DOSBox has none; dosboxDecided then writes no
    // serial line and dosboxWarnings tells the user.
    const Case cases[] = {
        {"\nDOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.\n", "DOSBox 0.74-3", ""},
        {"DOSBox-X version 2023.10.06 SDL2, 64-bit\n", "DOSBox-X", "serialmouse"},
        {"dosbox-staging, version 0.80.1\n", "DOSBox Staging", "mouse"},
        {"DOSBox Staging version 0.81.0\n", "DOSBox Staging", "mouse"},
        {"", "DOSBox", ""},
    };
    for (const auto& c : cases) {
        const auto kind = fw::emulator::dosBoxKind(c.banner);
        EXPECT_EQ(kind.name, c.name) << c.banner;
        EXPECT_EQ(kind.serialMouse, c.serialMouse) << c.banner;
        EXPECT_EQ(kind.maxMemsize, 63);
    }
}

} // namespace

namespace {

using fw::emulator::AfterResult;
using fw::emulator::IniPath;
using fw::emulator::RunEnding;
using fw::emulator::RunPreparation;

// The ticks a DOSBox run needs to count PaCifiST as started once RUN is there.
void runUntilStarted(fw::test::FakeTicker& ticker, const std::optional<bool>& outcome) {
    // `outcome` is a reference that the run's callback fills during a tick, so it is looked at
    // afresh each time round. The bound of 1000 lets a run that does not report fail in the
    // caller's check instead of hanging the tests.
    for (int i = 0; i < 1000 && !outcome; ++i)
        ticker.step();
}

TEST_F(DosBoxGo, PaCifiSTThatQuitsAtOnceWithAnErrorIsAFailedStartWithWhatItPrinted) {
    s().txtTos104.setText(temp.write("tos.img", "t"));
    form->fullComposition();
    std::optional<bool> finished;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    // No word yet. The next two ticks see RUN and then END 3, so the end falls inside the settle
    // time and is treated as a failed start, not as the later ending of a run that had started.
    ticker.step();
    status("RUN\r\n");
    ticker.step();
    status("END 3\r\n");
    // The output has CR LF line ends, as DOS writes them; the message below shows them as plain
    // line breaks.
    staging.files["y/OUTPUT.TXT"] = "PaCifiST 0.49\r\nNot enough memory\r\n";
    ticker.step();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(world.messageBox.shown,
              std::vector<std::string>{
                  "PaCifiST stopped at once with error code 3. It printed:\nPaCifiST 0.49\nNot "
                  "enough memory\nCheck the PaCifiST folder and the settings it names, then "
                  "press \"Go !\" again."});
    // DOSBox ends by itself after RUN.BAT: then the after phase.
    EXPECT_FALSE(finished.has_value());
    // The failure is reported while DOSBox is still running, but Pacifist.ini is put back only
    // once the process has ended. That is why `finished` is empty until these ticks.
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(finished, false);
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText());
}

TEST_F(DosBoxGo, ALaterEndingThatWasNotNormalShowsOnTheWindow) {
    struct Case {
        std::string name;
        std::string status;
        int signal;
        std::string shown;
    };
    // The second and the last case leave the same status, RUN. Only the way the process ended
    // tells them apart: signal 9 is worth a word on the window, while exit code 0 is the user
    // closing DOSBox.
    const Case cases[] = {
        {"error code", "END 2\r\n", 0, "PaCifiST ended with error code 2"},
        {"killed", "RUN\r\n", 9, "DOSBox was killed before PaCifiST ended"},
        {"a normal end", "END 0\r\n", 0, ""},
        {"the DOSBox window closed", "RUN\r\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        processes.alive = true;
        // Forgets the signal or exit code of the case before; the lines further down set only one
        // of the two.
        processes.end = {};
        staging.files.clear();
        // Filled in advance, since an empty status would not show that go() clears it.
        world.window.status = "old";
        go();
        EXPECT_EQ(world.window.status, "") << "a new start clears what the last one left";
        status("RUN\r\n");
        runUntilStarted(ticker, outcome);
        ASSERT_EQ(outcome, true);
        // One more tick after the start was reported: the end now falls in the watching phase,
        // where it goes to the window's status and not into a message box.
        ticker.step();
        status(c.status);
        processes.alive = false;
        // A process ends either by a signal or with an exit code, so only one of them is set.
        if (c.signal)
            processes.end.signal = c.signal;
        else
            processes.end.exitCode = 0;
        ticker.run();
        EXPECT_EQ(world.window.status, c.shown);
        EXPECT_TRUE(world.messageBox.shown.empty());
    }
}

TEST_F(DosBoxGo, APacifistIniThatPaCifiSTChangedDuringTheRunIsLeftAsItIs) {
    // The path is needed: it makes the text written for the run differ from the preview's. Without
    // it there would be nothing to put back, and the file would stay unchanged for a different
    // reason than the one tested.
    s().txtTos104.setText(temp.write("tos.img", "t"));
    form->fullComposition();
    go();
    status("END 0\r\n");
    world.files.files[ini] += "Saved = Yes\r\n"; // PaCifiST wrote its own settings
    // Taken after the addition, so the check at the end also notices if the added line were lost.
    const std::string changed = world.files.files[ini];
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(world.files.files.at(ini), changed);
}

// A prepare step gives a DOSBox run another file for a path: the link leads
// to the replacement, under the DOS name of the setting with the
// replacement's extension (PaCifiST tells an image's kind by it), the checks
// look at it, and the after-task hears how the run ended. (Not a .zip: the
// archive step would take that one.)
TEST_F(DosBoxGo, APrepareStepReplacesAPathForThisRunAndItsAfterTaskHearsTheEnd) {
    const std::string archive = temp.write("game.pak", "PK");
    const std::string unpacked = temp.write("unpacked/GAME.ST", "A");
    s().txtDisketteA.setText(archive);
    form->fullComposition();
    std::vector<RunEnding> heard;
    form->launcher().addPrepareStep([&](RunPreparation& run) -> std::optional<std::string> {
        EXPECT_EQ(run.way(), RunWay::DosBox);
        EXPECT_EQ(run.emulatorFolder(), emulator);
        // Finds the setting by its role and hands the old path back with it, because one role can
        // occur with more than one path.
        for (const auto& named : run.paths())
            if (named.role == IniPath::FloppyA) run.replacePath(named.role, named.path, unpacked);
        // The task runs long after this step has returned. It may capture by reference only what
        // lives until the run has ended, as `heard` does; the step's own `run` must not be used in
        // it.
        run.addAfterTask([&](const RunEnding& how) {
            heard.push_back(how);
            return AfterResult{};
        });
        return std::nullopt;
    });
    std::optional<bool> finished;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    ASSERT_EQ(staging.requests.size(), 1u) << ::testing::PrintToString(world.messageBox.shown);
    // The name follows the replacement: the user's file ends in ".pak", but the link is FLOPPYA.ST
    // and leads to GAME.ST.
    EXPECT_EQ(staging.requests[0].links,
              (std::vector<std::pair<std::string, std::string>>{{"FLOPPYA.ST", unpacked}}));
    EXPECT_NE(world.files.files.at(ini).find("Image = D:\\FLOPPYA.ST"), std::string::npos);
    status("END 0\r\n");
    processes.end.exitCode = 0;
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(finished, true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].started);
    EXPECT_TRUE(heard[0].seen);
    EXPECT_EQ(heard[0].exitCode, 0);
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText()) << "the user's paths are back";
}

TEST_F(DosBoxGo, APrepareStepCanStopTheStartAndEarlierAfterTasksStillRun) {
    std::vector<RunEnding> heard;
    // Steps run in the order they were added. This one lets the start go on and leaves a task
    // behind, which is what makes the later refusal interesting.
    form->launcher().addPrepareStep([&](RunPreparation& run) -> std::optional<std::string> {
        run.addAfterTask([&](const RunEnding& how) {
            heard.push_back(how);
            return AfterResult{true, "Unpacked files removed."};
        });
        return std::nullopt;
    });
    // A returned text stops the start and is shown as it is, while nullopt lets the next step run.
    form->launcher().addPrepareStep(
        [](RunPreparation&) -> std::optional<std::string> { return "The archive cannot be read."; });
    std::optional<bool> finished;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    // The task's text is shown although it reports true: the text is for the user, and the flag
    // only counts towards the result of the run. It comes after the reason for the stop.
    EXPECT_EQ(world.messageBox.shown,
              (std::vector<std::string>{"The archive cannot be read.", "Unpacked files removed."}));
    expectNothingDone();
    // The after-task itself went well, but a run that did not start is not a success.
    EXPECT_EQ(finished, false);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].started);
    // No tick has run, so the launcher has to let go of a stopped run before go() returns.
    EXPECT_EQ(form->launcher().liveRuns(), 0u);
}

TEST_F(DosBoxGo, AFailedAfterTaskMakesTheRunAFailure) {
    form->launcher().addPrepareStep([](RunPreparation& run) -> std::optional<std::string> {
        run.addAfterTask([](const RunEnding&) {
            return AfterResult{false, "GAME.ST could not go back into game.zip; it is kept as game.zip.new."};
        });
        return std::nullopt;
    });
    std::optional<bool> finished;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    status("END 0\r\n");
    processes.alive = false;
    ticker.run();
    // The two answers part here: PaCifiST did start and ended with code 0, so `outcome` stays
    // true, and the failed task turns only `finished` to false.
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(finished, false);
    EXPECT_EQ(world.messageBox.shown.back(),
              "GAME.ST could not go back into game.zip; it is kept as game.zip.new.");
}

// A direct run with a replaced path writes it into Pacifist.ini, is watched
// until the emulator ends, and then gets the preview's text back; without
// any of that it starts detached and is done at once, as always.
TEST_F(DosBoxGo, ADirectRunIsWatchedOnlyWhenItsAfterPhaseHasWork) {
    runSettings.settings.way = RunWay::Direct;
    const std::string unpacked = temp.write("unpacked/GAME.ST", "A");
    s().txtDisketteA.setText(temp.write("game.pak", "PK"));
    form->fullComposition();
    std::optional<bool> finished;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    EXPECT_EQ(finished, true) << "no step: done at once";
    // No tick function was handed over at all, so this run is not watched.
    EXPECT_FALSE(ticker.ticks);
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText());

    bool after = false;
    form->launcher().addPrepareStep([&](RunPreparation& run) -> std::optional<std::string> {
        EXPECT_EQ(run.way(), RunWay::Direct);
        for (const auto& named : run.paths())
            if (named.role == IniPath::FloppyA) run.replacePath(named.role, named.path, unpacked);
        run.addAfterTask([&](const RunEnding& how) {
            after = how.started && how.seen;
            return AfterResult{};
        });
        return std::nullopt;
    });
    // Still true from the first run; emptied so that it speaks for the second one.
    finished.reset();
    processes.alive = true;
    form->launcher().go([this](bool started) { outcome = started; }, [&](bool ok) { finished = ok; });
    // A direct run counts as started as soon as the process is there; it has no status file to
    // wait for and no settle ticks.
    EXPECT_EQ(outcome, true);
    // Written with the real path of the replacement and not a D: name, as a direct run has no
    // drive D: to look on.
    EXPECT_NE(world.files.files.at(ini).find("Image = " + unpacked), std::string::npos);
    EXPECT_EQ(processes.started.back().program, emulator + "/PACIFIST.EXE");
    EXPECT_TRUE(ticker.step()) << "watched while the emulator runs";
    EXPECT_FALSE(finished.has_value());
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(finished, true);
    EXPECT_TRUE(after);
    // The replaced path made the written text differ from the preview's, so the after phase has to
    // restore it here as well, although no run folder was involved.
    EXPECT_EQ(world.files.files.at(ini), form->launcher().iniText());
}

} // namespace

namespace {

// Which warning a DOSBox run gives for what the set-up asks and the user's config holds.
TEST(DosBoxWarnings, OnePerThingThatWillNotWork) {
    using fw::emulator::MachineWishes;
    // Made from a banner as in a real run, because the name with its version, "DOSBox 0.74-3",
    // appears in the text of the mouse warning.
    const auto classic = fw::emulator::dosBoxKind("DOSBox version 0.74-3, copyright");
    const auto x = fw::emulator::dosBoxKind("DOSBox-X version 2024.03.01");
    struct Case {
        std::string name;
        MachineWishes wishes;
        const fw::emulator::DosBoxKind* kind;
        std::string userConfig;
        std::vector<std::string> beginnings; // of each warning, in order
    };
    // Each of these asks for one thing, so that a case shows which wish brings which warning.
    MachineWishes mouse;
    mouse.mouseCom = 2;
    MachineWishes pc;
    pc.pcDrive = true;
    MachineWishes serial;
    serial.serial = true;
    MachineWishes parallel;
    parallel.parallel = true;
    // Begins as a copy of `mouse`, so the mouse on COM2 is among its wishes and its warning comes
    // first.
    MachineWishes all = mouse;
    all.pcDrive = all.serial = all.parallel = true;
    // The serial and parallel warnings go away only if the user's configuration sends a port to a
    // real one. The entry must stand in the section of that port; letter case and blanks do not
    // matter. A commented line, a "dummy" or the same key under [cpu] leaves the warning in place.
    const Case cases[] = {
        {"nothing asked", {}, &classic, "", {}},
        {"mouse, DOSBox 0.74",
         mouse,
         &classic,
         "",
         {"PaCifiST will find no mouse on COM2: DOSBox 0.74-3 has"}},
        {"mouse, DOSBox-X", mouse, &x, "", {}},
        {"PC A:", pc, &classic, "", {"\"Use PC A: As ST A:\" finds no drive A:"}},
        {"serial, no config", serial, &classic, "", {"The ST's serial port reaches only"}},
        {"serial, a real port", serial, &classic, "[serial]\nserial1=directserial realport:ttyS0\n", {}},
        {"serial, spaces and case",
         serial,
         &classic,
         "[SERIAL]\r\n  Serial2 = DirectSerial realport:ttyUSB0\r\n",
         {}},
        {"serial, only a comment",
         serial,
         &classic,
         "[serial]\n# serial1=directserial realport:ttyS0\n",
         {"The ST's serial port reaches only"}},
        {"serial, in another section",
         serial,
         &classic,
         "[cpu]\nserial1=directserial\n",
         {"The ST's serial port reaches only"}},
        {"serial, a dummy",
         serial,
         &classic,
         "[serial]\nserial1=dummy\n",
         {"The ST's serial port reaches only"}},
        {"parallel", parallel, &x, "", {"The ST's parallel port reaches only"}},
        {"parallel, a real one", parallel, &x, "[parallel]\nparallel1=reallpt realbase:378\n", {}},
        {"all at once",
         all,
         &classic,
         "",
         {"PaCifiST will find no mouse", "\"Use PC A:", "The ST's serial port", "The ST's parallel port"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto warnings = fw::emulator::dosboxWarnings(c.wishes, *c.kind, c.userConfig);
        // The sizes must agree before the loop, which uses one index for both lists. This also
        // catches a warning too many, which the comparison of the beginnings would not see.
        ASSERT_EQ(warnings.size(), c.beginnings.size()) << ::testing::PrintToString(warnings);
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            // rfind with position 0 can match only at the front, so this asks whether the warning
            // starts with the text, without searching the rest.
            EXPECT_EQ(warnings[i].rfind(c.beginnings[i], 0), 0u) << warnings[i];
            EXPECT_EQ(warnings[i].find('\n'), std::string::npos) << "one line each";
        }
    }
}

TEST(DosBoxWarnings, ReadOnlyImagesAndFoldersAndFoldersOthersMayWrite) {
    TempFolder temp;
    const std::string emulator = temp.folder("emu");
    const std::string image = temp.write("ro.st", "A");
    const std::string writable = temp.write("rw.st", "A");
    const std::string tos = temp.write("tos.img", "T");
    const std::string folder = temp.folder("hd");
    const std::string shared = temp.folder("shared");
    const std::string sticky = temp.folder("sticky");
    namespace fs = std::filesystem;
    fs::permissions(image, fs::perms::owner_read | fs::perms::group_read);
    // Read-only like the floppy image, but no warning is expected: a TOS image is a ROM, to which
    // the ST does not save.
    fs::permissions(tos, fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(shared, fs::perms::all);
    // Everyone may write here as well, but the sticky bit, as on /tmp, keeps users from removing
    // or renaming each other's files. No warning is expected for this folder.
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    using fw::emulator::IniPath;
    // Each entry gives the role, the name that the message quotes and the path whose rights are
    // looked at. The same folder stands under Hd1 and Hd4 on purpose: it is reported once for each
    // setting.
    const auto warnings = fw::emulator::pathWarnings(emulator, {{IniPath::FloppyA, "A.st", image},
                                                                {IniPath::FloppyB, "B.st", writable},
                                                                {IniPath::Tos104, "tos.img", tos},
                                                                {IniPath::Hd1, "hd", folder},
                                                                {IniPath::Hd2, "shared", shared},
                                                                {IniPath::Hd3, "sticky", sticky},
                                                                {IniPath::Hd4, "hd", folder}});
    // Four warnings for seven entries, in the order of the entries. The writable floppy image, the
    // TOS image and the sticky folder give none, nor does the emulator folder with the rights it
    // has so far.
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "The floppy A image \"A.st\" is read-only, so the ST sees it write-protected. Make it writable "
            "if the ST should save there.",
            "The hard disk 1 folder \"hd\" is read-only, so the ST sees it write-protected. Make it "
            "writable if the ST should save there.",
            "The hard disk 2 folder \"shared\" may be written by every user of this computer: a link "
            "planted there makes PaCifiST's own writes land wherever it leads. Remove the others' write "
            "right (chmod o-w).",
            "The hard disk 4 folder \"hd\" is read-only, so the ST sees it write-protected. Make it "
            "writable if the ST should save there."}));
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(emulator, fs::perms::all);
    // The emulator folder is looked at even when no path is set, so an empty list still gives its
    // warning once others may write there.
    EXPECT_EQ(
        fw::emulator::pathWarnings(emulator, {}),
        std::vector<std::string>{"The PaCifiST folder \"" + emulator +
                                 "\" may be written by every user of this computer: a link planted there "
                                 "makes PaCifiST's own writes land wherever it leads. Remove the others' "
                                 "write right (chmod o-w)."});
}

} // namespace
