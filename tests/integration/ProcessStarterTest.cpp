/*
 * Checks how programs are started, first as a Windows command line and then, outside Windows, with
 * real processes. The command line part compares strings and starts nothing, so it runs on every
 * platform. The process tests write small shell scripts into a temporary folder, start them and
 * poll for the outcome, because a start returns before the process has ended. The process id
 * filled in by startWatched() is the key for the later calls that ask about, stop or kill the
 * process and its group. The last test counts script runs to show when a remembered banner is used
 * instead of a new start.
 */
#include "emulator/Launcher.h"
#include "platform/qt/QtProcessStarter.h"

#include <gtest/gtest.h>

namespace {

using fw::emulator::PathStyle;

TEST(WindowsCommandLine, IsTheQuotedProgramOneSpaceAndTheExactSwitchFields) {
    struct Case {
        bool maxSpeed, ymRec;
        std::string commandLine;
    };
    const std::string program = "\"C:\\Program Files\\PaCifiST\\pacifist.exe\" ";
    // What follows the program is 21 characters long in each case, blanks included. /ymrecord
    // starts after 11 characters whether or not /maxspeed is there: 9 letters and 2 blanks, or 11
    // blanks.
    const Case cases[] = {
        {false, false, program + std::string(21, ' ')},
        {true, false, program + "/maxspeed" + std::string(12, ' ')},
        {false, true, program + std::string(11, ' ') + "/ymrecord "},
        {true, true, program + "/maxspeed  /ymrecord "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        fw::emulator::IniValueFields fields;
        // An empty switch still takes up its full width as blanks in the command line.
        fields.MaxspeedSwitch.store(c.maxSpeed ? "/maxspeed" : "");
        fields.YmrecordSwitch.store(c.ymRec ? "/ymrecord" : "");
        const auto request =
            fw::emulator::emulatorStart("C:\\Program Files\\PaCifiST", fields, PathStyle::Windows);
        EXPECT_EQ(fw::platform::windowsCommandLine(request), c.commandLine);
    }
}

} // namespace

#ifndef _WIN32
#include "TempFolder.h"
#include "platform/qt/QtDosBoxBanners.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using fw::test::TempFolder;

// Waits up to 5 s for `done`.
template <typename F> bool within(F done) {
    // 500 rounds of 10 ms make the 5 s. The extra test after the loop covers a condition that came
    // true during the last sleep.
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The first line and the execute permission let the file be started directly as a program.
std::string script(TempFolder& temp, const std::string& name, const std::string& body) {
    const std::string path = temp.write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(WatchedStart, GivesTheExitCodeTheOutputAndTheWorkingFolder) {
    TempFolder temp;
    fw::platform::QtProcessStarter processes;
    fw::platform::ProcessRequest request;
    // Writes the folder to standard output and "said" to standard error; both are expected in the
    // one output file, in that order.
    request.program = script(temp, "three", "pwd\necho said >&2\nexit 3\n");
    request.workingDirectory = temp.folder("work");
    request.outputFile = temp / "out.log";
    long long pid = 0;
    ASSERT_TRUE(processes.startWatched(request, pid));
    ASSERT_GT(pid, 0);
    std::optional<fw::platform::ProcessEnd> end;
    // Each poll stores its answer in `end`, so the value is at hand once the wait succeeds.
    ASSERT_TRUE(within([&] { return (end = processes.ended(pid)).has_value(); }));
    EXPECT_EQ(end->exitCode, 3);
    EXPECT_EQ(end->signal, 0);
    // The system hands out the exit status of a child once, so the starter has to keep it to
    // answer again.
    EXPECT_EQ(processes.ended(pid)->exitCode, 3) << "asked again, the same answer";
    EXPECT_FALSE(processes.running(pid));
    std::ifstream in(temp / "out.log");
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(out, temp / "work" + "\nsaid\n");

    // A program that does not exist is reported by the start itself, not later as an exit code.
    request.program = temp / "no such program";
    const auto failed = processes.startWatched(request, pid);
    EXPECT_FALSE(failed);
}

// A wrapper that ignores SIGTERM, with a child that does too: terminate()
// reaches both and ends neither; kill() ends the whole group.
TEST(WatchedStart, TheWholeGroupIsAskedAndThenKilled) {
    TempFolder temp;
    fw::platform::QtProcessStarter processes;
    fw::platform::ProcessRequest request;
    // The ignored signal is inherited by the sleep started in the background, and $! records that
    // child's id. The endless loop keeps the wrapper alive until it is killed.
    request.program =
        script(temp, "stubborn", "trap '' TERM\nsleep 30 &\necho $! >child\nwhile :; do sleep 1; done\n");
    request.workingDirectory = temp.path().string();
    long long pid = 0;
    ASSERT_TRUE(processes.startWatched(request, pid));
    ASSERT_TRUE(within([&] { return std::filesystem::exists(temp / "child"); }));
    long long child = 0;
    // The shell creates the file before it writes the number, so its existence is not enough.
    // Reading an empty file gives 0, and the wait goes on.
    ASSERT_TRUE(within([&] {
        std::ifstream(temp / "child") >> child;
        return child > 0;
    }));
    EXPECT_EQ(::getpgid(static_cast<pid_t>(pid)), static_cast<pid_t>(pid)) << "a group of its own";
    EXPECT_EQ(::getpgid(static_cast<pid_t>(child)), static_cast<pid_t>(pid));

    processes.terminate(pid);
    // Gives the signal time to take effect, so that "still running" means it was ignored and not
    // merely that it had not arrived.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(processes.ended(pid).has_value());
    EXPECT_TRUE(processes.groupRunning(pid));

    processes.kill(pid);
    std::optional<fw::platform::ProcessEnd> end;
    ASSERT_TRUE(within([&] { return (end = processes.ended(pid)).has_value(); }));
    EXPECT_EQ(end->signal, SIGKILL);
    // A process ended by a signal has no exit code; the two outcomes are kept apart.
    EXPECT_FALSE(end->exitCode.has_value());
    EXPECT_TRUE(within([&] { return !processes.groupRunning(pid); })) << "the child is gone too";
}

// A DOSBox program is asked once for --version; a new program file is asked again.
TEST(DosBoxBanners, AreAskedOnceAndRememberedUntilTheProgramChanges) {
    TempFolder temp;
    const std::string program =
        script(temp, "dosbox",
               "echo asked >>\"$(dirname \"$0\")/asked\"\necho \"DOSBox version 0.74-3, copyright\"\n");
    const std::string settings = temp / "Fenwarde.conf";
    // The script adds a line to this file on each run, so the line count is the number of times it
    // was started.
    const auto asked = [&] {
        std::ifstream in(temp / "asked");
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    };
    // A new object in each round, so the second answer has to come from the settings file and not
    // from memory.
    for (int i = 0; i < 2; ++i) {
        fw::platform::QtDosBoxBanners banners(settings);
        EXPECT_EQ(banners.banner(program), "DOSBox version 0.74-3, copyright\n");
    }
    EXPECT_EQ(asked(), 1);
    // Changes the program file but not what it prints, so the count alone can show that it was
    // asked again.
    std::ofstream(program, std::ios::app) << "# a new build\n";
    fw::platform::QtDosBoxBanners banners(settings);
    EXPECT_EQ(banners.banner(program), "DOSBox version 0.74-3, copyright\n");
    EXPECT_EQ(asked(), 2);
}

} // namespace
#endif
