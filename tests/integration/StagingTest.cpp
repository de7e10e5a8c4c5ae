// Run folders on the real file system: private, made of links, and removed
// without ever touching what the links lead to.

#ifndef _WIN32

#include "TempFolder.h"

#include "platform/PosixStaging.h"
#include "platform/ProcessAlive.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fw::platform::PosixStaging;
using fw::platform::Stage;
using fw::test::TempFolder;

// Asks with lstat, so a link would report itself and not what it leads to. If that fails, the
// expectation is recorded and the zeroed struct gives 0, which matches no mode the tests ask for.
unsigned mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A file that cannot be opened reads as an empty string, so a match with non-empty text also
// proves that the file is there.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A child process that waits until it is ended.
struct Sleeper {
    // The initializer forks before the constructor's body runs, so parent and child both go
    // through that body. The child has 0 here and waits in pause until SIGTERM ends it, never
    // getting back into the test.
    pid_t pid = ::fork();
    Sleeper() {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    void end() {
        // Covers a failed fork and a second call, such as the destructor's after an explicit
        // end(). kill with -1 would signal every process the user may signal.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Sleeper() { end(); }
};

// Members are initialized in the order they are declared: temp comes first because all the paths
// are made from it, and it is destroyed last.
class Staging : public ::testing::Test {
protected:
    TempFolder temp;
    // Just a path with nothing made there yet, so a test can first put a link or a folder in its
    // place.
    std::string base = temp / "fenwarde";
    std::string emulator = temp.folder("emu dir ü; $x %PATH% \"q\"");
    std::string tos = temp.write("my roms/tos 1.04.img", "TOS");
    std::string hd = temp.folder("hard disk");
    std::string hdFile = temp.write("hard disk/GAME.PRG", "game");
    std::string emulatorFile = temp.write("emu dir ü; $x %PATH% \"q\"/PACIFIST.EXE", "exe");

    // The emulator's folder, then pairs of link name and target: d/TOS104.IMG leads to a file and
    // d/HD1 to a folder.
    fw::platform::StageRequest request() const { return {emulator, {{"TOS104.IMG", tos}, {"HD1", hd}}}; }
    // The user's files are all there, with their contents.
    void expectUserFilesIntact() const {
        EXPECT_EQ(contents(tos), "TOS");
        EXPECT_EQ(contents(hdFile), "game");
        EXPECT_EQ(contents(emulatorFile), "exe");
    }
};

TEST_F(Staging, ARunFolderIsPrivateShortAndMadeOfLinks) {
    PosixStaging staging(base);
    Stage stage;
    ASSERT_TRUE(staging.create(request(), stage).ok());
    EXPECT_EQ(fs::path(stage.root).parent_path(), fs::path(base));
    // The link's own path has to pass, while its target holds spaces, quotes and percent signs.
    EXPECT_TRUE(fw::platform::isSafeStagingPath(stage.c)) << stage.c;
    EXPECT_EQ(mode(base), 0700u);
    EXPECT_EQ(mode(stage.root), 0700u);
    EXPECT_EQ(mode(stage.d), 0700u);
    EXPECT_EQ(mode(stage.y), 0700u);
    EXPECT_TRUE(fs::is_symlink(stage.c));
    EXPECT_EQ(fs::read_symlink(stage.c), fs::path(emulator));
    EXPECT_EQ(fs::read_symlink(stage.d + "/TOS104.IMG"), fs::path(tos));
    EXPECT_EQ(fs::read_symlink(stage.d + "/HD1"), fs::path(hd));
    EXPECT_EQ(contents(stage.c + "/PACIFIST.EXE"), "exe");

    ASSERT_TRUE(staging.write(stage, "y/RUN.BAT", "@ECHO OFF\r\n").ok());
    EXPECT_EQ(staging.read(stage, "y/RUN.BAT"), "@ECHO OFF\r\n");
    EXPECT_EQ(staging.read(stage, "y/STATUS.TXT"), std::nullopt);
    // A file of the run folder is never written through a link.
    EXPECT_FALSE(staging.write(stage, "c", "x").ok());
    expectUserFilesIntact();
}

// Three runs differ in their owner: live belongs to a process that still waits, ended to one that
// is gone, and ours was never handed on through own().
TEST_F(Staging, EndedRunsGoAndLiveOnesStayWithTheUsersFilesUntouched) {
    PosixStaging staging(base);
    Stage live, ended, ours;
    ASSERT_TRUE(staging.create(request(), live).ok());
    ASSERT_TRUE(staging.create(request(), ended).ok());
    ASSERT_TRUE(staging.create(request(), ours).ok());
    // Files that DOSBox makes through the links land in the user's folders.
    std::ofstream(live.d + "/HD1/SAVED.DAT") << "save";
    Sleeper running, finished;
    staging.own(live, running.pid);
    staging.own(ended, finished.pid);
    finished.end();

    staging.removeEnded();
    EXPECT_TRUE(fs::exists(live.root));
    // exists() on the path alone follows links and would call a dangling one gone; symlink_status
    // looks at the entry itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(ended.root)));
    // Still the launcher's own: a run that never reached its DOSBox.
    EXPECT_FALSE(fs::exists(fs::symlink_status(ours.root)));
    expectUserFilesIntact();
    EXPECT_EQ(contents(hd + "/SAVED.DAT"), "save");

    running.end();
    staging.removeEnded();
    EXPECT_FALSE(fs::exists(fs::symlink_status(live.root)));
    expectUserFilesIntact();
    // Removing the live run takes away its HD1 link, not the file that was saved through it.
    EXPECT_TRUE(fs::exists(hd + "/SAVED.DAT"));
}

// No removeEnded() call here: the destructor cleans up when the inner scope closes. stage is
// declared outside so that its path can still be checked.
TEST_F(Staging, EndedRunsGoWhenTheStagingGoesAtExit) {
    Stage stage;
    {
        PosixStaging staging(base);
        ASSERT_TRUE(staging.create(request(), stage).ok());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(stage.root)));
    expectUserFilesIntact();
}

TEST_F(Staging, AFolderWithoutOwnerIsLeftAloneForAMinute) {
    PosixStaging staging(base);
    Stage stage;
    ASSERT_TRUE(staging.create(request(), stage).ok());
    // Taking the file out also renews the folder's modification time, so the first clean-up sees a
    // new folder and keeps it.
    fs::remove(stage.root + "/owner");
    staging.removeEnded();
    EXPECT_TRUE(fs::exists(stage.root)) << "another launcher may be making it";
    // Age is judged by the folder's modification time. Set two minutes back, it is past the limit,
    // and the same call now removes the folder.
    fs::last_write_time(stage.root, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    staging.removeEnded();
    EXPECT_FALSE(fs::exists(fs::symlink_status(stage.root)));
    expectUserFilesIntact();
}

// A base that is a link, or a folder of another user's, is passed over for a
// fresh private folder of the user's own; nothing goes where the link leads.
TEST_F(Staging, ABaseThatIsALinkOrSomeoneElsesGivesWayToAPrivateFolder) {
    const std::string elsewhere = temp.folder("elsewhere");
    fs::create_directory_symlink(elsewhere, base);
    const std::string others = temp.folder("others");
    // Giving a folder to another user takes root's rights; without them the loop below sees just
    // the link.
    const bool root = ::geteuid() == 0;
    if (root) {
        EXPECT_EQ(::chown(others.c_str(), 12345, 12345), 0);
    }
    for (const std::string& taken :
         root ? std::vector<std::string>{base, others} : std::vector<std::string>{base}) {
        SCOPED_TRACE(taken);
        std::string made;
        {
            PosixStaging staging(taken);
            Stage stage;
            const auto outcome = staging.create(request(), stage);
            ASSERT_TRUE(outcome.ok()) << outcome.error;
            EXPECT_NE(staging.base(), taken);
            // rfind with position 0 can match at the start alone, so a result of 0 means that the
            // root begins with this prefix.
            EXPECT_EQ(stage.root.rfind(staging.base() + "/run", 0), 0u) << stage.root;
            struct stat info {};
            // lstat, because stat would follow a link and report the folder behind it.
            ASSERT_EQ(::lstat(staging.base().c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_EQ(info.st_uid, ::getuid());
            EXPECT_EQ(staging.placeholderRoot(), staging.base() + "/runXXXXXX");
            staging.discard(stage);
            made = staging.base();
        }
        EXPECT_FALSE(fs::exists(made)) << "the private folder goes at the end";
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::is_empty(others));
}

TEST_F(Staging, TheCleanUpDoesNotFollowABaseThatIsALink) {
    // Someone's folders behind a link planted where the base would be: old
    // folders without an owner file are what a clean-up would otherwise take.
    const std::string elsewhere = temp.folder("elsewhere");
    const std::string notes = temp.write("elsewhere/running notes/today.txt", "notes");
    const std::string empty = temp.folder("elsewhere/run1");
    // Both folder names begin with run, like a real run folder's. The times are set after the
    // files are made, since adding today.txt renews its folder's time; an hour is well past the
    // age at which a folder without an owner goes.
    for (const auto& folder : {fs::path(notes).parent_path().string(), empty})
        fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::create_directory_symlink(elsewhere, base);
    {
        PosixStaging staging(base);
        staging.removeEnded();
    } // and once more at its end
    EXPECT_EQ(contents(notes), "notes");
    EXPECT_TRUE(fs::is_directory(empty));
}

TEST_F(Staging, AnExistingBaseIsMadePrivate) {
    fs::create_directory(base);
    ::chmod(base.c_str(), 0755);
    PosixStaging staging(base);
    Stage stage;
    ASSERT_TRUE(staging.create(request(), stage).ok());
    EXPECT_EQ(mode(base), 0700u);
}

TEST(StagingBase, TheRuntimeFolderWhenDosBoxCanMountItElseTheTempFolder) {
    // Runs stagingBase against a made-up environment: a name that is not in the map gives nullopt,
    // like an unset variable.
    const auto base = [](std::map<std::string, std::string> variables) {
        return fw::platform::stagingBase([&](const char* name) -> std::optional<std::string> {
            auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    };
    // With no variable set this is the fallback, which the rejected values below are compared
    // with.
    const std::string temp = fw::platform::stagingBase([](const char*) { return std::nullopt; });
    EXPECT_TRUE(fw::platform::isSafeStagingPath(temp)) << temp;
    EXPECT_NE(temp.find("/fenwarde-" + std::to_string(::getuid())), std::string::npos);
    TempFolder folder;
    const std::string runtime = folder.folder("run-1000");
    // A requirement of the test itself: if the temporary folder's own path did not pass, the next
    // expectations would fail for that reason.
    ASSERT_TRUE(fw::platform::isSafeStagingPath(runtime + "/fenwarde")) << runtime;
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", runtime}}), runtime + "/fenwarde");
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", runtime + "/"}}), runtime + "/fenwarde");
    // Gone (a session that has ended), or not a folder.
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", folder / "gone"}}), temp);
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", folder.write("a-file", "")}}), temp);
    // Someone else's, as after su: only testable where that can be made.
    if (::geteuid() == 0) {
        const std::string other = folder.folder("run-other");
        ASSERT_EQ(::chown(other.c_str(), 12345, 12345), 0);
        EXPECT_EQ(base({{"XDG_RUNTIME_DIR", other}}), temp);
    }
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", "/run/my user"}}), temp);
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", "/run/100%"}}), temp);
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", "/" + std::string(200, 'r')}}), temp);
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", "relative"}}), temp);
    EXPECT_EQ(base({{"XDG_RUNTIME_DIR", ""}}), temp);
}

TEST(ProcessAlive, AnEndedOrReusedProcessDoesNotCount) {
    Sleeper child;
    // Id and start time together name a process, since the system hands ids out again. An added
    // digit gives a start time that does not match, as a later process with the same id would
    // have.
    const std::string start = fw::platform::processStartTime(child.pid);
    EXPECT_TRUE(fw::platform::processRunning(child.pid, start));
    EXPECT_FALSE(fw::platform::processRunning(child.pid, start + "1")) << "another process with its id";
    // The same, through the identity that records keep.
    const std::string identity = fw::platform::processIdentity(child.pid);
    EXPECT_EQ(fw::platform::identityPid(identity), child.pid);
    EXPECT_TRUE(fw::platform::identityRunning(identity));
    EXPECT_FALSE(fw::platform::identityRunning(identity + "1")) << "another process with its id";
    EXPECT_TRUE(fw::platform::identityRunning(fw::platform::ownIdentity()));
    for (const char* none : {"", "garbage", "0 1", "-5 1"})
        EXPECT_FALSE(fw::platform::identityRunning(none)) << none;
    ::kill(child.pid, SIGTERM);
    // Ended but not yet reaped: a zombie does not run.
    for (int i = 0; i < 100 && fw::platform::processRunning(child.pid); ++i)
        ::usleep(10000);
    // The loop waits at most 100 times 10 ms, about a second. The child stays a zombie and holds
    // its id until the Sleeper's destructor reaps it, so an id that still exists is not enough to
    // count as running.
    EXPECT_FALSE(fw::platform::processRunning(child.pid));
    EXPECT_FALSE(fw::platform::identityRunning(identity));
    EXPECT_FALSE(fw::platform::processRunning(0));
}

} // namespace

#endif
