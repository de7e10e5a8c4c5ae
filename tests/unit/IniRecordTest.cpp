/*
 * Checks how a Pacifist.ini gets its preview text back after the run that rewrote it was killed.
 * IniRecord::begin() leaves an entry in a folder, and restoreLeftOverInis() later works through
 * that folder: it restores the file, drops the entry or leaves both alone while the run goes on.
 * The tests use real files, and a forked child as the killed process.
 */
#include "emulator/IniRecord.h"
#include "emulator/RunMedia.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fw::emulator::IniRecord;
using fw::emulator::restoreLeftOverInis;

// Binary mode keeps the "\r\n" line ends comparable on any host. A file that cannot be opened
// reads as empty text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder that does not exist counts as empty, so it need not be created before asking.
std::size_t entries(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// What the ini is to hold after the run; kWritten below is what it holds during the run. They
// differ in the Image line.
const std::string kPreview = "; made with Fenwarde\r\nImage = /games/game.zip\r\n";
const std::string kWritten = "; made with Fenwarde\r\nImage = D:\\FLOPPYA.ST\r\n";

struct IniRecords : ::testing::Test {
    fw::test::TempFolder dir;
    std::string folder = dir / "state/fenwarde/inis";
    std::string ini = dir.write("emu/Pacifist.ini", kWritten);

    // The record that a Fenwarde killed during its run leaves: made by a
    // child process that has ended by the time this returns; `emulator` is
    // the run's emulator (0: not started yet).
    void recordOfAKilledFenwarde(long long emulator) {
        // The child leaves through _exit, which runs no destructors, so the record stays behind.
        // waitpid also reaps the child; until then its process id would still exist.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IniRecord record;
            const bool ok = record.begin(folder, ini, kPreview, kWritten);
            if (emulator) record.setEmulator(emulator);
            ::_exit(ok ? 0 : 1); // no end(): killed
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(entries(folder), 1u);
    }
};

TEST_F(IniRecords, TheIniOfAKilledRunGetsThePreviewBackOnceAndTheUserIsToldInOneLine) {
    recordOfAKilledFenwarde(0);
    const std::string told = restoreLeftOverInis(folder);
    EXPECT_EQ(readAll(ini), kPreview);
    EXPECT_NE(told.find("\"" + ini + "\""), std::string::npos) << told;
    EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    EXPECT_EQ(entries(folder), 0u);
    // The entry went with the first call, so a second start has nothing to restore or to tell.
    EXPECT_EQ(restoreLeftOverInis(folder), "");
}

TEST_F(IniRecords, AnIniChangedSinceTheRunWroteItIsLeftAsItIs) {
    recordOfAKilledFenwarde(0);
    // One line more than the run wrote. Restoring the preview now would lose it, so the file stays
    // and just the record goes.
    const std::string changed = kWritten + "Saved = Yes\r\n";
    dir.write("emu/Pacifist.ini", changed);
    EXPECT_EQ(restoreLeftOverInis(folder), "");
    EXPECT_EQ(readAll(ini), changed);
    EXPECT_EQ(entries(folder), 0u);
}

TEST_F(IniRecords, TheIniOfARunThatGoesOnIsNotTouched) {
    // Its emulator still runs (this very process stands for it).
    recordOfAKilledFenwarde(::getpid());
    EXPECT_EQ(restoreLeftOverInis(folder), "");
    EXPECT_EQ(readAll(ini), kWritten);
    // The record has to stay, as it is still needed should that run be killed later.
    EXPECT_EQ(entries(folder), 1u);
    // Its Fenwarde still runs: a record of this process.
    fs::remove_all(folder);
    IniRecord mine;
    ASSERT_TRUE(mine.begin(folder, ini, kPreview, kWritten));
    EXPECT_EQ(restoreLeftOverInis(folder), "");
    EXPECT_EQ(readAll(ini), kWritten);
    // Its own after phase is done with it: the record goes.
    mine.end();
    EXPECT_EQ(entries(folder), 0u);
}

TEST_F(IniRecords, TheStartUpCompletionGivesTheIniBackBesideTheUnpackingFolder) {
    // The folder for the records is derived from the unpacking folder: "unpacked" gives its
    // neighbour "inis", and an empty path gives an empty one.
    folder = fw::emulator::iniRecordFolder(dir / "state/fenwarde/unpacked");
    EXPECT_EQ(folder, dir / "state/fenwarde/inis");
    recordOfAKilledFenwarde(0);
    const std::string told = fw::emulator::completeLeftOverRuns(dir / "state/fenwarde/unpacked");
    EXPECT_EQ(readAll(ini), kPreview);
    EXPECT_NE(told.find("Pacifist.ini"), std::string::npos) << told;
    EXPECT_EQ(fw::emulator::iniRecordFolder(""), "");
}

TEST_F(IniRecords, AnUnreadableRecordIsRemovedAndAnIniThatIsALinkIsNotWrittenThrough) {
    dir.write("state/fenwarde/inis/1-0.record", "garbage");
    EXPECT_EQ(restoreLeftOverInis(folder), "");
    EXPECT_EQ(entries(folder), 0u);
    // The link's target holds exactly what the run wrote, so its contents give no reason to skip
    // it. The file is spared because the path is a link.
    const std::string target = dir.write("elsewhere.ini", kWritten);
    fs::remove(ini);
    fs::create_symlink(target, ini);
    recordOfAKilledFenwarde(0);
    EXPECT_EQ(restoreLeftOverInis(folder), "");
    EXPECT_EQ(readAll(target), kWritten);
    EXPECT_TRUE(fs::is_symlink(ini));
}

} // namespace
