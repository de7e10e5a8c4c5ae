// "Go !" with the real file and process services, against a stand-in emulator:
// an executable script named pacifist.exe that records how it was started.

#ifndef _WIN32

#include "Fakes.h"
#include "StartedForm.h"

#include "emulator/Launcher.h"
#include "platform/qt/QtProcessStarter.h"
#include "platform/qt/QtTextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#endif

namespace {

using Lines = std::vector<std::string>;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The unnamed stream closes at the end of its statement, so no
// write handle is left when the permissions change or when a script written this way is started; a
// system may refuse to run a file that is still open for writing.
void spit(const std::string& path, const std::string& bytes, bool executable = false) {
    std::ofstream(path, std::ios::binary) << bytes;
    if (executable)
        QFile::setPermissions(QString::fromStdString(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// The path with every symbolic link resolved, as the system reports a working directory.
std::string canonical(const std::string& path) {
    // A path that leads to nothing gives an empty string here.
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Hidden names are included so that a leftover dot file counts too. The final sort is by byte
// value, with capitals before small letters, so "Pacifist.ini" comes before "pacifist.exe"
// whatever order QDir uses; expected lists have to be written in that order.
Lines entries(const std::string& dir) {
    Lines names;
    for (const auto& name :
         QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        names.push_back(name.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

// The line ends are dropped. Empty text gives no lines, and a last line without a line end still
// counts.
Lines lines(const std::string& text) {
    Lines result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// How the stand-in emulator was started: its own path, its working directory
// and its arguments.
struct Record {
    // The first two lines of the record in this order; what follows them becomes the arguments,
    // one per line.
    std::string program, workingDirectory;
    Lines arguments;
};

// Fixture that joins the real file and process services to fakes for the rest. SetUp() builds the
// form and a working emulator folder, go() presses the button afresh, and waitForRecord() tells
// whether and how the script ran.
class Launch : public ::testing::Test {
protected:
    // Declared first because rootPath and recordPath are initialised from it. It is also destroyed
    // last, which removes the folder tree after the form and the services are gone.
    QTemporaryDir root;
    std::string rootPath = root.path().toStdString();
    std::string recordPath = rootPath + "/record";
    std::string dir; // the emulator directory of the test

    // The form is given pointers to `files` and `processes`, so these members must stay declared
    // before `form`: members are destroyed in reverse order, and the form has to go first.
    fw::test::FakeWorld world;
    fw::platform::QtTextFiles files;
    fw::platform::QtProcessStarter processes;
    std::unique_ptr<fw::app::frmMain> form;
    // Points into the form's own settings, so it is valid just as long as `form` is.
    fw::settings::LaunchSettings* s = nullptr;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        auto services = world.services();
        // These two replace the fakes. The message box, window and event log stay those of
        // `world`, which is where the tests look for what the user would have seen.
        services.files = &files;
        services.processes = &processes;
        form = fw::test::startedForm(services);
        s = &form->settings();
        dir = makeEmulatorDirectory("PaCifiST");
    }

    // A directory holding the stand-in emulator; the record goes to the
    // test's root, written whole and then renamed so that it appears complete.
    std::string makeEmulatorDirectory(const std::string& name) {
        // Calling this again for the same name rewrites the script and its permissions and leaves
        // other files in the folder alone; the start failure test repairs its emulator that way.
        const std::string path = rootPath + "/" + name;
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(path)));
        // The single quotes are for the script's own shell. The temporary name lies in the same
        // folder as the final one, so the move is a plain rename.
        const std::string tmp = "'" + recordPath + ".tmp'";
        // The script writes $0, then the physical working directory (pwd -P), then one line per
        // argument. printf '%s\n' is used because echo could swallow or alter an argument that
        // starts with a dash or holds a backslash. The record goes outside the emulator folder, so
        // it does not disturb the checks on that folder's contents.
        spit(path + "/pacifist.exe",
             "#!/bin/sh\n"
             "{ printf '%s\\n' \"$0\"; pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > " +
                 tmp + "\nmv " + tmp + " '" + recordPath + "'\n",
             true);
        return path;
    }

    // Waits, within a generous bound, for the stand-in emulator's record.
    std::optional<Record> waitForRecord(std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        // The bound is counted in sleeps, not read from a clock: 20 s makes 2000 steps of 10 ms,
        // and the real wait can be somewhat longer on a busy machine.
        const auto step = std::chrono::milliseconds(10);
        for (auto waited = step * 0; waited < bound && !exists(recordPath); waited += step)
            std::this_thread::sleep_for(step);
        if (!exists(recordPath)) return std::nullopt;
        const Lines recorded = lines(slurp(recordPath));
        // Removing the record makes the next wait in the same test depend on a new start;
        // otherwise the old record would satisfy it at once.
        QFile::remove(QString::fromStdString(recordPath));
        // A start without arguments leaves exactly two lines, which is valid and gives an empty
        // argument list.
        if (recorded.size() < 2) return std::nullopt;
        return Record{recorded[0], recorded[1], Lines(recorded.begin() + 2, recorded.end())};
    }

    // Every list line, the last one included, ends in CR LF. The tests compare this with the
    // written file byte for byte.
    std::string preview() const {
        std::string bytes;
        for (const auto& line : s->lstINI.items())
            bytes += line + "\r\n";
        return bytes;
    }

    // Clears the event log and the shown messages first, so that what a test finds there
    // afterwards comes from this press alone. Returns what the launcher returns.
    bool go() {
        world.log.events.clear();
        world.messageBox.shown.clear();
        fw::platform::Services services = form->services();
        return fw::emulator::Launcher(*s, form->fields(), services, form->composer()).go();
    }
};

TEST_F(Launch, WritesThePreviewAndStartsTheEmulatorWithItsSwitchesInItsDirectory) {
    struct Case {
        int maxSpeed, ymRec;
        Lines arguments;
    };
    // A switch is passed for the value 1. The third case has 2 for the second check box and
    // expects that switch to be left out, just as for 0.
    const Case cases[] = {
        {1, 1, {"/maxspeed", "/ymrecord"}},
        {0, 1, {"/ymrecord"}},
        {1, 2, {"/maxspeed"}},
        {0, 0, {}},
    };
    s->txtHd1.setText("/home/jürgen/atari disk");
    s->txtPaCifiST.setText(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxSpeed << " " << c.ymRec);
        s->chkMaxSpeed.setValue(c.maxSpeed);
        s->chkYMrec.setValue(c.ymRec);
        // Composes once the check boxes hold the values of this case and before go(), which hands
        // form->fields() to the launcher.
        form->fullComposition();

        ASSERT_TRUE(go()) << testing::PrintToString(world.messageBox.shown);
        EXPECT_EQ(slurp(dir + "/Pacifist.ini"), preview());
        const auto record = waitForRecord();
        ASSERT_TRUE(record) << "the emulator did not start";
        // The program path is compared as it was typed, while the working directory needs
        // canonical(): pwd -P resolves links, and the system's temporary folder may itself be
        // reached through one.
        EXPECT_EQ(record->program, dir + "/pacifist.exe");
        EXPECT_EQ(record->workingDirectory, canonical(dir));
        EXPECT_EQ(record->arguments, c.arguments);
    }
    EXPECT_EQ(entries(dir), (Lines{"Pacifist.ini", "pacifist.exe"})) << "no temporary file is left behind";
}

TEST_F(Launch, DirectoryNameIsNeverInterpretedByAShell) {
    // If the path were split at its first space, this decoy would run.
    spit(rootPath + "/-emu", "#!/bin/sh\ntouch '" + rootPath + "/decoy-ran'\n", true);
    // Has a leading dash, spaces, both kinds of quotes, a separator, two forms of command
    // substitution and a trailing &. A shell that evaluated any of the three touch commands would
    // leave a canary file behind.
    const std::string name = "-emu dir \"q\" 'q' ; touch canary1 ; $(touch canary2) `touch canary3` &";
    const std::string hostile = makeEmulatorDirectory(name);

    struct Case {
        std::string directoryText;
        std::string launcherDirectory; // current directory of the launcher, for a relative text
    };
    // Both cases mean the same folder: first by its absolute path, then by its bare name with the
    // launcher's current directory set to the parent. In the second the text itself starts with a
    // dash, so it could also be mistaken for an option.
    const Case cases[] = {{hostile, ""}, {name, rootPath}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directoryText);
        const QString before = QDir::currentPath();
        if (!c.launcherDirectory.empty()) QDir::setCurrent(QString::fromStdString(c.launcherDirectory));
        s->txtPaCifiST.setText(c.directoryText);
        const bool started = go();
        // Restored before the first ASSERT, which would leave the test at once and keep the whole
        // process in the temporary folder.
        QDir::setCurrent(before);

        ASSERT_TRUE(started) << testing::PrintToString(world.messageBox.shown);
        EXPECT_EQ(slurp(hostile + "/Pacifist.ini"), preview());
        const auto record = waitForRecord();
        ASSERT_TRUE(record) << "the emulator did not start";
        // Resolved after the current directory has been put back, so a relative $0 would not lead
        // to the script and the comparison would fail: the started path has to be absolute even
        // when the typed text was not.
        EXPECT_EQ(canonical(record->program), canonical(hostile + "/pacifist.exe"));
        EXPECT_EQ(record->workingDirectory, canonical(hostile));
        EXPECT_EQ(record->arguments, Lines{});
    }
    // A canary lands in the current directory of whichever shell made it, so the launcher's
    // directory, the emulator's and the test process's own are searched.
    for (const auto& where : {rootPath, hostile, QDir::currentPath().toStdString()})
        for (const auto& canary : {"canary1", "canary2", "canary3", "decoy-ran"})
            EXPECT_FALSE(exists(where + "/" + canary)) << where << "/" << canary;
}

// Makes a directory refuse new files, also for root; lifted on destruction.
class UnwritableDirectory {
public:
    // Check applied() afterwards: the constructor does not fail when the system refuses, it just
    // leaves applied_ false.
    explicit UnwritableDirectory(const std::string& path) : path_(path) {
        if (geteuid() != 0) {
            applied_ =
                QFile::setPermissions(QString::fromStdString(path),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
            how_ = "permission bits";
            return;
        }
#ifdef __linux__
        // Root ignores permission bits; the immutable attribute stops it.
        applied_ = setImmutable(true);
        how_ = "immutable attribute";
#endif
    }
    ~UnwritableDirectory() { lift(); }
    // Clears applied_ once done, so a second call, such as the one from the destructor after an
    // early lift, does nothing. The folder must be writable again before the fixture removes its
    // tree, because deleting the files in it needs the same right as creating them.
    void lift() {
        if (!applied_) return;
        // Must take the same branch as the constructor did, which holds as long as the effective
        // user does not change in between.
        if (geteuid() != 0)
            QFile::setPermissions(QString::fromStdString(path_), QFile::ReadOwner | QFile::WriteOwner |
                                                                     QFile::ExeOwner | QFile::ReadUser |
                                                                     QFile::WriteUser | QFile::ExeUser);
#ifdef __linux__
        else
            setImmutable(false);
#endif
        applied_ = false;
    }
    bool applied() const { return applied_; }
    const char* how() const { return how_; }

private:
#ifdef __linux__
    bool setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        // The flags are read first so that other attributes of the folder survive the change. If
        // reading fails, as on a file system without such attributes, `ok` is false and stops the
        // write below, and the flags computed from 0 are not stored.
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
#endif
    std::string path_;
    bool applied_ = false;
    const char* how_ = "nothing";
};

// Lets no file in this process grow beyond `bytes` while it lives.
class FileSizeLimit {
public:
    // SIGXFSZ would by default end the process when a write passes the limit. It is ignored before
    // the limit is set, so that the write fails with an ordinary error for the code under test to
    // handle.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Lowers the soft limit and keeps the hard one, so that the old value can be set again
        // without special rights.
        limit.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undone in reverse: the limit goes back before the signal handler, so there is no moment with
    // the small limit and the deadly default action together.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool applied() const { return applied_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool applied_ = false;
};

// Adds an earlier Pacifist.ini to the fixture and two helpers: expectFailedWrite() checks that a
// refused write changed nothing, and expectRecovery() shows that the same form still works and
// puts the starting state back.
class WriteFailure : public Launch {
protected:
    const std::string earlier = "[Video]\r\nMonochrome = Yes\r\n";

    // The base set-up comes first because it makes the folder written to here. Minimizing is
    // chosen so that an after-launch action run by mistake would show in world.window.minimized.
    void SetUp() override {
        Launch::SetUp();
        spit(dir + "/Pacifist.ini", earlier);
        s->optMinimize.setValue(true);
    }

    // The message of a failed write into `directoryText`: the folder, the
    // reason in the user's terms, and what to do.
    static std::string writeFailureMessage(const std::string& directoryText, const std::string& reason) {
        return "Could not write Pacifist.ini in \"" + directoryText + "\": " + reason +
               ". Nothing was written (any earlier Pacifist.ini is unchanged) and the emulator was not "
               "started. Check the PaCifiST folder on the Locations tab, then press \"Go !\" again.";
    }

    // A "Go !" towards `directoryText` that `started` tells of failed to
    // write: the message says why, the earlier file is untouched and nothing
    // runs.
    void expectFailedWrite(const std::string& directoryText, bool started, const std::string& reason) {
        EXPECT_FALSE(started);
        // ASSERT because the next line reads element 0. In a helper it ends the helper, not the
        // calling test.
        ASSERT_EQ(world.messageBox.shown.size(), 1u);
        EXPECT_EQ(world.messageBox.shown[0], writeFailureMessage(directoryText, reason));
        EXPECT_FALSE(world.window.minimized) << "the window is left alone when nothing was written";
        // Looks in the emulator folder `dir` even when the press was aimed at another folder.
        EXPECT_EQ(slurp(dir + "/Pacifist.ini"), earlier);
        EXPECT_EQ(entries(dir), (Lines{"Pacifist.ini", "pacifist.exe"}))
            << "no temporary file is left behind";
        // A passing check waits out the whole bound, since it expects nothing to come; hence 200
        // ms in place of the default 20 s.
        EXPECT_FALSE(waitForRecord(std::chrono::milliseconds(200))) << "nothing was started";
    }

    // The next "Go !" into the emulator directory works.
    void expectRecovery() {
        s->txtPaCifiST.setText(dir);
        ASSERT_TRUE(go()) << testing::PrintToString(world.messageBox.shown);
        EXPECT_EQ(slurp(dir + "/Pacifist.ini"), preview());
        EXPECT_TRUE(waitForRecord()) << "the next Go ! starts the emulator";
        // Puts back what this successful press changed, the minimized window and the new file, so
        // that the next case in a loop starts as SetUp() left things.
        world.window.minimized = false;
        spit(dir + "/Pacifist.ini", earlier);
    }
};

TEST_F(WriteFailure, MissingDirectoryOrAFileInPlaceOfTheDirectory) {
    spit(rootPath + "/plain-file", "not a directory");
    const std::pair<std::string, std::string> cases[] = {
        {rootPath + "/missing", "the folder does not exist"},
        {rootPath + "/plain-file", "\"plain-file\" is a file, not a folder"},
    };
    for (const auto& [directoryText, reason] : cases) {
        SCOPED_TRACE(directoryText);
        s->txtPaCifiST.setText(directoryText);
        // go() runs while the arguments are evaluated, so the helper finds the messages and the
        // window as this press left them.
        expectFailedWrite(directoryText, go(), reason);
        // The launcher must not create the folder on its own, nor, as the next line checks, write
        // over the file that stands in its place.
        EXPECT_FALSE(exists(rootPath + "/missing"));
        EXPECT_EQ(slurp(rootPath + "/plain-file"), "not a directory");
        expectRecovery();
    }
}

TEST_F(WriteFailure, DirectoryThatRefusesNewFiles) {
    s->txtPaCifiST.setText(dir);
    bool started = false;
    {
        // The block ends the refusal before the checks, since expectRecovery() has to write into
        // this same folder. The outcome is carried out in `started`.
        UnwritableDirectory unwritable(dir);
        if (!unwritable.applied())
            GTEST_SKIP() << "this system offers no way to make a directory unwritable for this user";
        started = go();
    }
    expectFailedWrite(dir, started, "you have no permission to create files in the folder");
    expectRecovery();
}

TEST_F(WriteFailure, WriteFailingPartWayLeavesNoHalfWrittenFile) {
    s->txtPaCifiST.setText(dir);
    bool started = false;
    {
        // No test output is written while the limit holds: it may go to a file.
        FileSizeLimit limit(16);
        // The limit of 16 bytes is less than the composed text, so the write gets under way and
        // then breaks off. "File too large" below is the system's own text for that error. The
        // earlier file, 27 bytes long, is not shortened by the limit.
        ASSERT_TRUE(limit.applied());
        started = go();
    }
    expectFailedWrite(dir, started, "File too large");
    expectRecovery();
}

TEST_F(Launch, StartFailuresAreShownAfterTheWindowIsRestored) {
    const std::string program = dir + "/pacifist.exe";
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string reason;
    };
    // Two ways to have a pacifist.exe that is present but cannot be started. The write itself
    // succeeds in both, so these take a different path from the WriteFailure tests.
    const Case cases[] = {
        {"program not executable",
         [&] {
             QFile::setPermissions(QString::fromStdString(program), QFile::ReadOwner | QFile::WriteOwner);
         },
         "pacifist.exe there is not marked as a program that may run"},
        {"a folder named pacifist.exe",
         [&] {
             QFile::remove(QString::fromStdString(program));
             QDir().mkpath(QString::fromStdString(program));
         },
         "pacifist.exe there is a folder, not the emulator"},
    };
    s->optMinimize.setValue(true);
    s->txtPaCifiST.setText(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a working script in place before the case spoils it, so the cases do not depend on
        // each other.
        makeEmulatorDirectory("PaCifiST");
        c.arrange();

        EXPECT_FALSE(go());
        // The exact order matters: the window has been minimized before the start is tried, so it
        // must be back before the message appears.
        EXPECT_EQ(
            world.log.events,
            (Lines{"minimize", "restore",
                   "message: Pacifist.ini was written in \"" + dir +
                       "\", but the emulator could not be started: " + c.reason +
                       ". Check the PaCifiST folder on the Locations tab, then press \"Go !\" again."}));
        EXPECT_FALSE(world.window.minimized);
        EXPECT_EQ(slurp(dir + "/Pacifist.ini"), preview()) << "the file is written before the start";

        // Clears the folder of the second case, because a script cannot be written over a folder.
        // In the first case the path is a file, which this leaves alone and the next line
        // overwrites.
        QDir(QString::fromStdString(program)).removeRecursively();
        makeEmulatorDirectory("PaCifiST");
        ASSERT_TRUE(go()) << testing::PrintToString(world.messageBox.shown);
        EXPECT_TRUE(waitForRecord());
    }
}

// A folder that holds no pacifist.exe in any letter case gets no Pacifist.ini:
// "Go !" says so and stops, whatever the after-launch action.
TEST_F(Launch, AFolderWithoutTheEmulatorGetsNothingWritten) {
    const std::string program = dir + "/pacifist.exe";
    ASSERT_TRUE(QFile::remove(QString::fromStdString(program)));
    s->optMinimize.setValue(true);
    s->txtPaCifiST.setText(dir);
    // First an empty folder, then one with near misses: another extension, none, one letter short
    // and one suffix too many. The names stand in byte order because they are compared with
    // entries() below.
    for (const Lines& others : {Lines{}, Lines{"PACIFIST.COM", "pacifist", "pacifist.ex", "pacifist.exe.bak"}}) {
        SCOPED_TRACE(testing::PrintToString(others));
        for (const auto& name : others)
            spit(dir + "/" + name, "not the emulator");
        EXPECT_FALSE(go());
        // The message is the sole event, so the window was neither minimized nor restored although
        // minimizing is chosen.
        EXPECT_EQ(world.log.events,
                  (Lines{"message: There is no pacifist.exe in \"" + dir +
                         "\" (in any letter case). Pacifist.ini was not written and PaCifiST was not started. "
                         "Set the PaCifiST folder, the folder that holds pacifist.exe, on the Locations tab."}));
        EXPECT_EQ(entries(dir), others);
        EXPECT_FALSE(world.window.minimized);
        EXPECT_FALSE(waitForRecord(std::chrono::milliseconds(200)));
    }
    // The emulator in another letter case, as a DOS archive unpacks it, is found and started.
    ASSERT_TRUE(QFile::rename(QString::fromStdString(makeEmulatorDirectory("PaCifiST") + "/pacifist.exe"),
                              QString::fromStdString(dir + "/PACIFIST.EXE")));
    s->optNoAction.setValue(true);
    // The near misses from the loop are still in the folder, so the launcher has to pick
    // PACIFIST.EXE from among them.
    ASSERT_TRUE(go()) << testing::PrintToString(world.messageBox.shown);
    EXPECT_EQ(slurp(dir + "/Pacifist.ini"), preview());
    const auto record = waitForRecord();
    ASSERT_TRUE(record) << "the emulator did not start";
    // The program is started under its name on disk, not under the small-letter spelling.
    EXPECT_EQ(record->program, dir + "/PACIFIST.EXE");
}

TEST_F(WriteFailure, FolderInPlaceOfTheFile) {
    // The file from SetUp() has to go first, as mkpath cannot make a folder where a file stands.
    // expectFailedWrite() does not fit here, since it expects that earlier file to be intact.
    QFile::remove(QString::fromStdString(dir + "/Pacifist.ini"));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir + "/Pacifist.ini")));
    s->txtPaCifiST.setText(dir);
    EXPECT_FALSE(go());
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_EQ(world.messageBox.shown[0],
              writeFailureMessage(dir, "there is a folder named \"Pacifist.ini\" in its place"));
    EXPECT_FALSE(waitForRecord(std::chrono::milliseconds(200)));
}

#ifdef __linux__
// A disk or share mounted read-only; as root a read-only tmpfs stands in.
TEST_F(WriteFailure, ReadOnlyFileSystem) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a read-only file system needs root";
    const std::string mounted = rootPath + "/readonly";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mounted)));
    // Mounted writable at first so that the script can be put in, then remounted read-only. The
    // script is needed because a folder without pacifist.exe is turned down with a different
    // message.
    ASSERT_EQ(::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
    spit(mounted + "/pacifist.exe", "#!/bin/sh\n", true);
    ASSERT_EQ(::mount("tmpfs", mounted.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
        << std::strerror(errno);
    s->txtPaCifiST.setText(mounted);
    // The result is kept so that the unmount comes before the checks: an ASSERT that left the test
    // earlier would leave the mount inside the temporary folder.
    const bool started = go();
    ::umount(mounted.c_str());
    EXPECT_FALSE(started);
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_EQ(world.messageBox.shown[0],
              writeFailureMessage(mounted, "the folder is on a read-only disk or share"));
}
#endif

} // namespace

#endif // !_WIN32
