/*
 * Follows "Go !" from the button to the started emulator: the preview list is written to
 * Pacifist.ini, the window is minimised or closed as chosen, and the program is started with its
 * switches. The fakes log their calls into one event list, so most tests compare that list as a
 * whole and thereby check the order of the steps and that no other logged step happened. Failures
 * of the write and the start are injected through the fakes. The last tests check the joining of
 * paths and the command line without a form.
 */
#include "Fakes.h"
#include "StartedForm.h"

#include "emulator/Launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fw::emulator::PathStyle;
using fw::test::FakeWorld;
using fw::test::startedForm;

namespace {

using Events = std::vector<std::string>;
using Words = std::vector<std::string>;

const std::string kDir = "/opt/pacifist";
// Joined with the host's own style, so the expected events match on any platform. kDir has to be
// defined first, as it is read while this is initialised.
const std::string kIni = fw::emulator::joinPath(kDir, "Pacifist.ini", fw::emulator::hostPathStyle());
const std::string kExe = fw::emulator::joinPath(kDir, "pacifist.exe", fw::emulator::hostPathStyle());

// The preview as the file must hold it, built from the list independently of
// the launcher.
class Go : public ::testing::Test {
protected:
    FakeWorld world;
    std::unique_ptr<fw::app::frmMain> form = startedForm(world.services());
    fw::settings::LaunchSettings& s = form->settings();
    // Declared before the launcher, whose constructor takes it.
    fw::platform::Services services = world.services();
    // A second launcher on the same form, for what the button does not return.
    fw::emulator::Launcher launcher{s, form->fields(), services, form->composer()};

    // Gives the tests a folder that counts as set; those about an empty or odd folder overwrite
    // it.
    void SetUp() override { s.txtPaCifiST.setText(kDir); }

    // Runs "Go !" as the button does, from an empty log.
    void clickGo() {
        // Building and filling the form may log events of its own; from here on the log holds this
        // click alone.
        world.log.events.clear();
        s.cmdGo.click();
    }
    // Needs at least one start before it, as back() on an empty list is undefined.
    const fw::platform::ProcessRequest& lastStart() const { return world.processes.started.back(); }
};

TEST_F(Go, EmptyDirectoryShowsTheMessageAndDoesNothingElse) {
    // Tried with each of the three choices for after the launch, as none of them may minimise or
    // close the window when nothing was started.
    for (auto* option : {&s.optNoAction, &s.optMinimize, &s.optFenwardeEnd}) {
        SCOPED_TRACE(option->name());
        option->setValue(true);
        s.txtPaCifiST.setText("");
        clickGo();
        EXPECT_EQ(world.log.events, Events{"message: Please set the loactions first !\nSet the PaCifiST folder, "
                                           "the folder that holds pacifist.exe, on the Locations tab."});
        EXPECT_TRUE(world.files.files.empty());
        EXPECT_TRUE(world.processes.started.empty());
        EXPECT_FALSE(world.window.minimized);
        EXPECT_FALSE(world.window.quitCalled);
        // -1 means that no line is selected. Writing moves the selection through the list, so this
        // shows that the writing never began.
        EXPECT_EQ(s.lstINI.listIndex(), -1);
    }
}

// A Pacifist.ini that is a symbolic link: "Go !" says so, writes nothing,
// starts nothing and leaves the window as it was.
TEST_F(Go, ALinkedPacifistIniIsRefusedBeforeAnythingIsWrittenOrStarted) {
    // With this choice a launcher that looked for the link too late would already have minimised
    // the window.
    s.optMinimize.setValue(true);
    world.files.links[kIni] = "../.bashrc";
    clickGo();
    EXPECT_EQ(
        world.log.events,
        Events{"message: Pacifist.ini in \"" + kDir +
               "\" is a link to \"../.bashrc\"; Fenwarde does not write through links. Nothing was "
               "written and the emulator was not started. Delete the link (or put a copy of the file in "
               "its place), then press \"Go !\" again."});
    EXPECT_TRUE(world.files.files.empty());
    EXPECT_FALSE(world.window.minimized);
    EXPECT_EQ(s.lstINI.listIndex(), -1) << "no line was written";

    world.files.links.clear(); // the user replaced the link with a file
    // Called directly, as the click returns no result.
    EXPECT_TRUE(form->launcher().go());
    EXPECT_EQ(world.files.files.count(kIni), 1u);
}

TEST_F(Go, WritesThePreviewByteForByteAndStartsTheEmulatorInItsDirectory) {
    std::vector<std::size_t> selections;
    // Notes the lines in the order in which the selection passes over them while the file is
    // written.
    s.lstINI.subscribeList([&](const fw::forms::ListBox::Change& change) {
        if (change.kind == fw::forms::ListBox::Change::Kind::SelectionMoved)
            selections.push_back(change.index);
    });

    clickGo();

    // The write has to come first, as the emulator is started on the file it leaves.
    EXPECT_EQ(world.log.events, (Events{"write: " + kIni, "start: " + kExe}));
    const std::string& written = world.files.files.at(kIni);
    EXPECT_EQ(written, fw::test::previewBytes(s));
    EXPECT_EQ(written, launcher.iniText());
    // The file must not begin with a UTF-8 byte order mark.
    EXPECT_NE(written.substr(0, 3), "\xEF\xBB\xBF");
    // One preview line ends in 255 spaces. They have to reach the file, so lines may not be
    // trimmed on the way.
    EXPECT_NE(written.find(std::string(255, ' ') + "\r\n"), std::string::npos) << "trailing spaces kept";

    const std::size_t lines = s.lstINI.count();
    // More than one line is needed for the walk below to mean anything. It also keeps lines - 1
    // from wrapping round at zero.
    ASSERT_GT(lines, 1u);
    std::vector<std::size_t> everyLine;
    for (std::size_t i = 0; i < lines; ++i)
        everyLine.push_back(i);
    // The selection passes over every line once from top to bottom and then rests on the last one.
    EXPECT_EQ(selections, everyLine);
    EXPECT_EQ(s.lstINI.listIndex(), static_cast<long>(lines - 1));

    EXPECT_EQ(lastStart().workingDirectory, kDir);
    EXPECT_TRUE(lastStart().maximized);
    EXPECT_TRUE(launcher.go());
}

TEST_F(Go, DirectoryOfSpacesCountsAsSet) {
    // Only an empty text counts as not set. Three spaces are used as they are, which on a POSIX
    // host gives "   /Pacifist.ini".
    s.txtPaCifiST.setText("   ");
    clickGo();
    const auto style = fw::emulator::hostPathStyle();
    EXPECT_EQ(world.log.events, (Events{"write: " + fw::emulator::joinPath("   ", "Pacifist.ini", style),
                                        "start: " + fw::emulator::joinPath("   ", "pacifist.exe", style)}));
    EXPECT_EQ(lastStart().workingDirectory, "   ");
}

TEST_F(Go, AfterLaunchActionsRunInTheirOrder) {
    struct Case {
        fw::forms::OptionButton* option; // nullptr: none of the three selected
        Events events;
    };
    // Minimising falls between the write and the start, while quitting waits until the emulator
    // was started. With none of the three selected, the launcher acts as with the first.
    const Case cases[] = {
        {&s.optNoAction, {"write: " + kIni, "start: " + kExe}},
        {&s.optMinimize, {"write: " + kIni, "minimize", "start: " + kExe}},
        {&s.optFenwardeEnd, {"write: " + kIni, "start: " + kExe, "quit"}},
        {nullptr, {"write: " + kIni, "start: " + kExe}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option->name() : "none selected");
        // Clearing the whole group is the way to the state with nothing selected, as setting one
        // option would select it.
        if (c.option)
            c.option->setValue(true);
        else
            for (auto* option : s.optNoAction.group().members())
                option->setValue(false);
        world.log.events.clear();
        EXPECT_TRUE(launcher.go());
        EXPECT_EQ(world.log.events, c.events);
    }
}

TEST_F(Go, FailedStartIsShownAfterRestoringTheWindowAndTheLauncherStaysOpen) {
    const std::string message = "message: Pacifist.ini was written in \"" + kDir +
                                "\", but the emulator could not be started: No such file or directory. Check "
                                "the PaCifiST folder on the Locations tab, then press \"Go !\" again.";
    struct Case {
        fw::forms::OptionButton* option;
        Events events;
    };
    // The minimised window is restored before the message, so that the message does not appear
    // over a hidden window. With the third choice there is no "quit": the launcher stays open for
    // another try.
    const Case cases[] = {
        {&s.optNoAction, {"write: " + kIni, "start: " + kExe, message}},
        {&s.optMinimize, {"write: " + kIni, "minimize", "start: " + kExe, "restore", message}},
        {&s.optFenwardeEnd, {"write: " + kIni, "start: " + kExe, message}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option->name());
        c.option->setValue(true);
        // Set anew on each pass, as the second go() of the pass before ran without it.
        world.processes.failure = "No such file or directory";
        // That second go() also minimises the window when this is the choice, so the flag is put
        // back. quitCalled is not, which is why the choice that quits has to stay last in the
        // table.
        world.window.minimized = false;
        world.log.events.clear();
        EXPECT_FALSE(launcher.go());
        EXPECT_EQ(world.log.events, c.events);
        EXPECT_FALSE(world.window.minimized);
        EXPECT_FALSE(world.window.quitCalled);
        EXPECT_EQ(world.files.files.at(kIni), fw::test::previewBytes(s))
            << "the file was written before the start";

        world.processes.failure.reset();
        EXPECT_TRUE(launcher.go()) << "the next Go ! works normally";
    }
}

TEST_F(Go, FailedWriteIsShownStartsNothingAndTheNextGoWorks) {
    s.optMinimize.setValue(true);
    // An earlier file, there to show that a failed write leaves its contents alone.
    world.files.files[kIni] = "old\r\n";
    world.files.failWrite[kIni] = "Permission denied";

    clickGo();

    // The attempt to write is logged although it fails. Neither "minimize" nor "start" follows, as
    // both come after a successful write.
    EXPECT_EQ(
        world.log.events,
        (Events{"write: " + kIni,
                "message: Could not write Pacifist.ini in \"" + kDir +
                    "\": Permission denied. Nothing was written (any earlier Pacifist.ini is unchanged) "
                    "and the emulator was not started. Check the PaCifiST folder on the Locations tab, "
                    "then press \"Go !\" again."}));
    EXPECT_EQ(world.files.files.at(kIni), "old\r\n");
    EXPECT_TRUE(world.processes.started.empty());
    EXPECT_FALSE(world.window.minimized);
    EXPECT_EQ(s.lstINI.listIndex(), -1) << "no line was written";

    // With the cause gone, the same launcher overwrites the old file; nothing of the failure is
    // remembered.
    world.files.failWrite.clear();
    EXPECT_TRUE(launcher.go());
    EXPECT_EQ(world.files.files.at(kIni), fw::test::previewBytes(s));
}

TEST_F(Go, EmptyPreviewGivesAnEmptyFileAndStillStarts) {
    s.lstINI.clear();
    clickGo();
    // at() throws if the file is missing, so this tells an empty file from one that was never
    // written.
    EXPECT_EQ(world.files.files.at(kIni), "");
    EXPECT_EQ(world.processes.started.size(), 1u);
    EXPECT_EQ(s.lstINI.listIndex(), -1);
}

TEST_F(Go, SwitchesComeFromTheCheckBoxesAtExactlyOne) {
    struct Case {
        int maxSpeed, ymRec;
        Words arguments;
        std::string windowsArguments;
    };
    // The Windows argument string is always 21 characters long: ten for the first switch, one
    // space, ten for the second. "/maxspeed" has nine characters, so alone it is followed by 12
    // spaces, and "/ymrecord" alone has 11 before it and one after. A check box at 2 counts as not
    // ticked. The argument list holds the switches without any padding.
    const Case cases[] = {
        {0, 0, {}, std::string(21, ' ')},
        {1, 0, {"/maxspeed"}, "/maxspeed" + std::string(12, ' ')},
        {0, 1, {"/ymrecord"}, std::string(11, ' ') + "/ymrecord "},
        {1, 1, {"/maxspeed", "/ymrecord"}, "/maxspeed  /ymrecord "},
        {2, 1, {"/ymrecord"}, std::string(11, ' ') + "/ymrecord "},
        {1, 2, {"/maxspeed"}, "/maxspeed" + std::string(12, ' ')},
        {2, 2, {}, std::string(21, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chkMaxSpeed " << c.maxSpeed << ", chkYMrec " << c.ymRec);
        s.chkMaxSpeed.setValue(c.maxSpeed);
        s.chkYMrec.setValue(c.ymRec);
        // The switches are read from the composed fields, not from the check boxes, so without
        // this a pass would start with the switches of the one before.
        form->fullComposition();
        clickGo();
        EXPECT_EQ(lastStart().arguments, c.arguments);
        EXPECT_EQ(lastStart().windowsArguments, c.windowsArguments);
    }
}

TEST_F(Go, SettingsChangedSinceTheLastCompositionDoNotReachTheFileOrTheSwitches) {
    // Kept before the settings change, as this is the text the next click still has to write.
    const std::string composed = fw::test::previewBytes(s);
    s.txtHd1.setText("/home/user/atari");
    s.chkMaxSpeed.setValue(1);
    s.chkFastvideo.setValue(1);
    clickGo();
    EXPECT_EQ(world.files.files.at(kIni), composed);
    // chkMaxSpeed is already 1, but the switch was composed while it was off.
    EXPECT_EQ(lastStart().arguments, Words{});

    // Composing takes over the new folder and the switch together, so the file and the command
    // line keep to the same state of the settings.
    form->fullComposition();
    clickGo();
    EXPECT_NE(world.files.files.at(kIni), composed);
    EXPECT_NE(world.files.files.at(kIni).find("Mount=/home/user/atari"), std::string::npos);
    EXPECT_EQ(lastStart().arguments, Words{"/maxspeed"});
}

TEST(GoWithoutServices, FailsWithoutCrashing) {
    auto form = startedForm();
    fw::platform::Services none;
    fw::emulator::Launcher launcher(form->settings(), form->fields(), none, form->composer());
    // Asked with the folder empty and again with it set, since the first would normally end in a
    // message and the second in a write and a start. Both need services that are not there.
    EXPECT_FALSE(launcher.go());
    form->settings().txtPaCifiST.setText("/opt/pacifist");
    EXPECT_FALSE(launcher.go());
}

TEST(EmulatorPaths, DirectoryTextIsJoinedUnchanged) {
    struct Case {
        std::string directory;
        PathStyle style;
        std::string ini, program;
    };
    // One separator is added whatever the directory ends with, so "C:\" gives two backslashes and
    // "/opt/emu/" two slashes. Spaces stay, and a backslash in a POSIX path is an ordinary
    // character. The style is passed in, so both kinds are checked on any host.
    const Case cases[] = {
        {"C:\\PACIFIST", PathStyle::Windows, "C:\\PACIFIST\\Pacifist.ini", "C:\\PACIFIST\\pacifist.exe"},
        {"C:\\", PathStyle::Windows, "C:\\\\Pacifist.ini", "C:\\\\pacifist.exe"},
        {"/opt/emu/", PathStyle::Posix, "/opt/emu//Pacifist.ini", "/opt/emu//pacifist.exe"},
        {"emu\\dos", PathStyle::Posix, "emu\\dos/Pacifist.ini", "emu\\dos/pacifist.exe"},
        {" My Emu ", PathStyle::Posix, " My Emu /Pacifist.ini", " My Emu /pacifist.exe"},
    };
    fw::emulator::IniValueFields fields;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        EXPECT_EQ(fw::emulator::joinPath(c.directory, "Pacifist.ini", c.style), c.ini);
        const auto request = fw::emulator::emulatorStart(c.directory, fields, c.style);
        EXPECT_EQ(request.program, c.program);
        // The working directory is the text as typed, without the added separator.
        EXPECT_EQ(request.workingDirectory, c.directory);
    }
}

TEST(EmulatorPaths, WindowsCommandLineIsThirtyFiveCharactersLongerThanTheDirectory) {
    fw::emulator::IniValueFields fields;
    // Filled in directly here, in place of a composition from the check boxes.
    fields.MaxspeedSwitch.store("/maxspeed");
    fields.YmrecordSwitch.store("/ymrecord");
    const std::string directory = "C:\\Program Files\\PaCifiST";
    const auto request = fw::emulator::emulatorStart(directory, fields, PathStyle::Windows);
    // What the emulator sees: its path, one space and the argument string.
    const std::string commandLine = request.program + " " + request.windowsArguments;
    EXPECT_EQ(commandLine, "C:\\Program Files\\PaCifiST\\pacifist.exe /maxspeed  /ymrecord ");
    // The 35 are 13 for "\pacifist.exe", one space and the 21 of the argument string. The
    // directory here has 25 characters, so the whole line has 60.
    EXPECT_EQ(commandLine.size(), directory.size() + 35);
}

} // namespace
