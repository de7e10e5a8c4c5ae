// A start's archives and disk sets as the INI of the run sees them: the
// unpacked paths in place of the archives, an empty drive B given disk 2, and
// every other byte the preview's.
#include "Archives.h"
#include "StartedForm.h"
#include "TempFolder.h"
#include "emulator/DosBoxRunner.h"
#include "emulator/RunMedia.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fw;
namespace fs = std::filesystem;

namespace {

// A settings form whose drive A names an archive of three disks and whose drive B is empty. The
// reference `s` points into the form, so it has to be declared after it.
struct RunMediaTest : ::testing::Test {
    test::TempFolder dir;
    std::unique_ptr<app::frmMain> form = test::startedForm();
    settings::LaunchSettings& s = form->settings();
    std::string game = dir / "Game.zip";
    std::string base = dir / "state/unpacked";

    void SetUp() override {
        // Disk 2 is stored first, so finding GAME_1.ST in drive A shows that the order of the
        // archive doesn't decide which disk goes where.
        test::writeArchive(game, test::Kind::Zip,
                           {{"GAME_2.ST", test::makeStImage(2, 80, 9, "B", 2)},
                            {"GAME_1.ST", test::makeStImage(2, 80, 9, "A", 1)},
                            {"GAME_3.ST", test::makeStImage(2, 80, 9, "C", 3)}});
        s.txtPaCifiST.setText(dir.folder("emu"));
        s.txtDisketteA.setText(game);
    }
    // Reads the form anew at each call, so boxes changed by a test after SetUp count. The last two
    // fields are true while their check boxes are clear: setting chkDisableB to 1 makes the last
    // one false.
    emulator::RunMediaRequest request() const {
        form->fullComposition();
        return {s.txtPaCifiST.text(), form->composer().namedPaths(), s.chkSTdisk.value() == 0,
                s.chkDisableB.value() == 0};
    }
};

// The preview's lines with the two drive lines as they should be in the run.
std::string withDrives(const std::string& preview, const std::string& a, const std::string& b,
                       const std::string& game) {
    std::string text = preview;
    const auto line = [&](const std::string& path) {
        std::string l = "Image = " + path;
        return l;
    };
    const auto at = text.find(line(game));
    EXPECT_NE(at, std::string::npos);
    const auto end = text.find("\r\n", at);
    const std::size_t width = end - at;
    std::string newA = line(a);
    // A shorter path is padded with blanks to the old width, a longer one widens the line. With an
    // old line of 60 characters, a path of 20 gives 28 with "Image = " and 32 blanks after it.
    newA.resize(std::max(width, newA.size()), ' ');
    text.replace(at, width, newA.substr(0, std::max(width, line(a).size())));
    // Drive B's line is the one right after drive A's; adding 2 steps over the CR and LF between
    // them.
    const auto bAt = text.find("\r\n", text.find(newA)) + 2;
    const auto bEnd = text.find("\r\n", bAt);
    std::string newB = line(b);
    newB.resize(std::max(bEnd - bAt, newB.size()), ' ');
    text.replace(bAt, bEnd - bAt, newB);
    return text;
}

// Compares the whole text, so a change anywhere outside the two drive lines fails the test.
TEST_F(RunMediaTest, ADirectRunNamesTheUnpackedDisksAndEverythingElseIsThePreview) {
    form->fullComposition();
    const std::string preview = test::previewBytes(s);
    emulator::RunMedia media(base);
    std::string problem;
    ASSERT_TRUE(media.prepare(request(), problem)) << problem;
    // Both drives are replaced: A because it named the archive, B because it was empty and gets
    // the second disk.
    ASSERT_EQ(media.replaced().size(), 2u);
    const std::string a = media.replaced().at(emulator::IniPath::FloppyA);
    const std::string b = media.replaced().at(emulator::IniPath::FloppyB);
    EXPECT_EQ(fs::path(a).filename(), "GAME_1.ST");
    EXPECT_EQ(fs::path(b).filename(), "GAME_2.ST");
    EXPECT_TRUE(fs::exists(a) && fs::exists(b));
    // The replacements apply only to the text made by this call; the form's own boxes aren't
    // changed.
    const std::string run = form->composer().iniText(media.mapping());
    EXPECT_NE(run, preview);
    EXPECT_EQ(run, withDrives(preview, a, b, game));
    // The preview itself keeps the user's path.
    EXPECT_EQ(test::previewBytes(s), preview);
    // The set covers all three disks, although only two of them are in drives.
    EXPECT_EQ(media.setDisks().size(), 3u);
    EXPECT_TRUE(media.needsAfter());
    // Ends the run: the unpacked disk is removed, and with the images untouched there are no items
    // to report.
    EXPECT_TRUE(media.after().items.empty());
    EXPECT_FALSE(fs::exists(a));
}

TEST_F(RunMediaTest, ADosBoxRunNamesTheStagedDisksAndPutsTheSetOnD) {
    emulator::RunMedia media(base);
    std::string problem;
    ASSERT_TRUE(media.prepare(request(), problem)) << problem;
    // The names for DOS have to be made from the paths of the run, in which the unpacked disks
    // have taken the archive's place.
    const auto paths = media.runPaths(form->composer().namedPaths());
    const emulator::DosNames names(paths);
    const auto replaced = media.mapping();
    // Chains two steps: the archive gives way to the unpacked disk, and that disk's path then
    // becomes its name on D:.
    const std::string run = form->composer().iniText(emulator::ThenMapping(replaced, names));
    EXPECT_NE(run.find("Image = D:\\FLOPPYA.ST"), std::string::npos);
    EXPECT_NE(run.find("Image = D:\\FLOPPYB.ST"), std::string::npos);
    EXPECT_EQ(run.find(game), std::string::npos);
    const auto links = emulator::setDiskLinks(media.setDisks());
    // Links are numbered from 1 in disk order, so links[2] is the third disk, the one that is in
    // neither drive.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].first, "DISK1.ST");
    EXPECT_EQ(fs::path(links[2].second).filename(), "GAME_3.ST");
    media.after();
}

// With drive B disabled only drive A is replaced, and the text for the user points to the disk
// menu for the rest of the set.
TEST_F(RunMediaTest, DriveBDisabledOrTakenKeepsItsLine) {
    s.chkDisableB.setValue(1);
    emulator::RunMedia media(base);
    std::string problem;
    ASSERT_TRUE(media.prepare(request(), problem)) << problem;
    EXPECT_EQ(media.replaced().count(emulator::IniPath::FloppyB), 0u);
    EXPECT_EQ(media.drives(), "Drive A: GAME_1.ST (from Game.zip); the game's other disks can be chosen in "
                              "PaCifiST's disk menu");
    media.after();
}

// An empty base means there is nowhere to unpack. That matters only while an archive is named:
// once drive A is cleared, the same object prepares a run with nothing to replace and nothing to
// do afterwards.
TEST_F(RunMediaTest, WithoutAFolderForUnpackingAnArchiveIsRefused) {
    emulator::RunMedia media("");
    std::string problem;
    EXPECT_FALSE(media.prepare(request(), problem));
    EXPECT_NE(problem.find("Archives cannot be unpacked here"), std::string::npos) << problem;
    s.txtDisketteA.setText("");
    EXPECT_TRUE(media.prepare(request(), problem));
    EXPECT_FALSE(media.needsAfter());
    EXPECT_TRUE(media.replaced().empty());
}

// An empty path and a folder that doesn't exist both give an empty text, not an error.
TEST(LeftOverRuns, NothingToSayWithoutAny) {
    test::TempFolder dir;
    EXPECT_EQ(emulator::completeLeftOverRuns(""), "");
    EXPECT_EQ(emulator::completeLeftOverRuns(dir / "none"), "");
    // No state folder at all: nothing is looked into, and nothing is made.
    EXPECT_EQ(emulator::completeLeftOverRuns(dir / "state/fenwarde/unpacked"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "state"));
}

} // namespace
