// The library's scan and the reading of set-ups into rows, on small fixture
// folders on the real disk.
#include "LibraryTestSupport.h"
#include "Unprivileged.h"
#include "library/LibraryScanner.h"
#include "library/SetUpReader.h"
#include "media/LocationCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fw::library::LibraryRow;
using fw::library::LibraryScanner;
using fw::library::RowKind;
using fw::test::quotedText;
using fw::test::setUp;

// Steps a scanner to its end and returns all its rows. A caller that wants the counts and problems
// too gets the scanner through keep; that pointer holds only until the next call, which replaces
// the scanner.
std::vector<LibraryRow> scanAll(const std::vector<std::string>& folders, std::size_t slice = 3,
                                LibraryScanner** keep = nullptr) {
    // Static because the scanner built on it outlives this call.
    static fw::test::DiskTextFiles files;
    static std::unique_ptr<LibraryScanner> last;
    last = std::make_unique<LibraryScanner>(folders, files);
    std::vector<LibraryRow> rows;
    // Each step appends up to slice rows and returns false when nothing is left, so the body has
    // nothing to do.
    while (last->step(slice, rows)) {
    }
    if (keep) *keep = last.get();
    return rows;
}

// The pointer goes into the caller's vector and is good only as long as that is alive and
// unchanged. It is null when no row has the name, so test it first where that may happen.
const LibraryRow* rowNamed(const std::vector<LibraryRow>& rows, const std::string& name) {
    for (const auto& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

// root/
//   Pinball Dreams.fwc    Disk A, TOS 1.04 UK, 4 MB
//   Éclair.fwc            the PC's drive A
//   broken.fwc            not a set-up
//   Games/Sub/Dungeon Master.fwc   relative Disk A, two records
//   Games/Sub/loop -> ../..        a link loop
//   disks/Pinball.st, disks/Orphan Disk 1.msa, disks/Orphan Disk 2.msa
//   .hidden/Hidden.fwc    (a hidden folder: not gone into)
class LibraryFixture : public ::testing::Test {
protected:
    // Builds the tree afresh for each test. Seven rows come out of it, four set-ups and three
    // disks, and several tests below rely on that number.
    void SetUp() override {
        root = dir.folder("root");
        tos = dir.write("root/tos/tos104.img", fw::test::makeTos({}));
        pinballDisk = dir.write("root/disks/Pinball.st", std::string(1024, '\0'));
        dir.write("root/disks/Orphan Disk 1.msa", std::string(64, '\0'));
        dir.write("root/disks/Orphan Disk 2.msa", std::string(64, '\0'));
        dir.write("root/Pinball Dreams.fwc", setUp({{"txtDisketteA", quotedText(pinballDisk)},
                                                    {"txtTos104", quotedText(tos)},
                                                    {"opt1MB", "#FALSE#"},
                                                    {"opt4MB", "#TRUE#"}}));
        // The literal is split because a hex escape takes in every hex digit that follows: the c
        // of "clair" would otherwise become part of \x89.
        dir.write("root/\xC3\x89"
                  "clair.fwc",
                  setUp({{"txtDisketteA", "\"/x/ignored.st\""}, {"chkSTdisk", "1"}}));
        dir.write("root/broken.fwc", "nonsense\r\n");
        emu = dir.folder("root/emu");
        // The second record replaces first.st with DM.st and names the folder that this relative
        // path is resolved against. No DM.st is written there, so the row has a path but no
        // description of the disk.
        dir.write("root/Games/Sub/Dungeon Master.fwc",
                  setUp({{"txtDisketteA", "\"first.st\""}}) + setUp({{"txtDisketteA", "\"DM.st\""},
                                                                     {"txtPaCifiST", quotedText(emu)},
                                                                     {"opt1MB", "#FALSE#"},
                                                                     {"opt14MB", "#TRUE#"}}));
        // The link's target is read from the folder it lies in, so ../.. from Games/Sub is root
        // itself.
        std::filesystem::create_directory_symlink("../..", dir.path() / "root/Games/Sub/loop");
        dir.write("root/.hidden/Hidden.fwc", setUp());
    }

    fw::test::TempFolder dir;
    std::string root, tos, pinballDisk, emu;
};

TEST_F(LibraryFixture, FindsEverySetUpAndDiskOnce) {
    LibraryScanner* scanner = nullptr;
    const auto rows = scanAll({root}, 2, &scanner);
    // Pinball.st is listed although Pinball Dreams names it. The scanner reports every disk it
    // finds, and hiding those in use is left to LibraryIndex.
    EXPECT_EQ(fw::test::namesOf(rows),
              (std::vector<std::string>{"Dungeon Master", "Orphan Disk 1.msa", "Orphan Disk 2.msa",
                                        "Pinball Dreams", "Pinball.st", "broken",
                                        "\xC3\x89"
                                        "clair"}));
    ASSERT_TRUE(scanner->finished());
    // Only the folders that were given are counted. Subfolders such as disks and Games are read
    // but add nothing.
    EXPECT_EQ(scanner->foldersRead(), 1u);
    // The loop is told, not followed.
    ASSERT_EQ(scanner->problems().size(), 1u);
    EXPECT_EQ(scanner->problems()[0].path, root + "/Games/Sub/loop");
    EXPECT_EQ(scanner->problems()[0].reason, "a link to a folder that the library reads already");
    for (const auto& row : rows)
        EXPECT_EQ(row.root, root) << row.path;
}

TEST_F(LibraryFixture, RowsHoldTheColumns) {
    const auto rows = scanAll({root});
    struct Case {
        std::string name;
        RowKind kind;
        std::string diskA, tos, memory, folder;
        bool readable;
    };
    // A set-up that cannot be read keeps its row with the columns empty. A lone disk has empty
    // columns too but counts as readable.
    const std::vector<Case> cases = {
        {"Pinball Dreams", RowKind::SetUp, "Pinball.st", "TOS 1.04 UK", "4 MB", root, true},
        {"\xC3\x89"
         "clair",
         RowKind::SetUp, "PC drive A", "", "1 MB", root, true},
        // The second record counts: a fresh window assigns both in order.
        {"Dungeon Master", RowKind::SetUp, "DM.st", "", "14 MB", root + "/Games/Sub", true},
        {"broken", RowKind::SetUp, "", "", "", root, false},
        {"Pinball.st", RowKind::DiskWithoutSetUp, "", "", "", root + "/disks", true},
    };
    for (const Case& c : cases) {
        const LibraryRow* row = rowNamed(rows, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->kind, c.kind) << c.name;
        EXPECT_EQ(row->diskA, c.diskA) << c.name;
        EXPECT_EQ(row->tos, c.tos) << c.name;
        EXPECT_EQ(row->memory, c.memory) << c.name;
        EXPECT_EQ(row->folder, c.folder) << c.name;
        EXPECT_EQ(row->readable(), c.readable) << c.name;
        // The broken file has its time as well, so a later look can tell whether it was changed.
        EXPECT_NE(row->stamp.modified, 0) << c.name;
    }
    // The column shows the file's name alone; the full path is kept beside it in diskAPath.
    EXPECT_EQ(rowNamed(rows, "Pinball Dreams")->diskAPath, pinballDisk);
    EXPECT_EQ(rowNamed(rows, "Dungeon Master")->diskAPath, emu + "/DM.st");
    // What the disk is, as the Diskette box's marker says it: Disk A's, or the lone disk's own.
    const auto marker = [](const std::string& path) {
        return fw::media::checkLocation(path, fw::media::LocationKind::DiskImage).text;
    };
    // Without this, two empty texts would pass the comparison on the next line.
    EXPECT_NE(marker(pinballDisk), "");
    EXPECT_EQ(rowNamed(rows, "Pinball Dreams")->diskADescription, marker(pinballDisk));
    const LibraryRow* lone = rowNamed(rows, "Pinball.st");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->diskADescription, marker(lone->path));
    EXPECT_NE(lone->diskADescription, "");
    for (const char* none : {"Dungeon Master", "broken"}) // a disk that is not there; no disk
        EXPECT_EQ(rowNamed(rows, none)->diskADescription, "") << none;
    // With the PC's drive chosen, the path in the file counts for nothing: neither a description
    // nor a path is left in the row.
    EXPECT_EQ(rowNamed(rows, "\xC3\x89"
                             "clair")
                  ->diskADescription,
              "");
    EXPECT_EQ(rowNamed(rows, "\xC3\x89"
                             "clair")
                  ->diskAPath,
              "");
}

TEST_F(LibraryFixture, ABrokenFileSaysWhatLoadConfigurationSays) {
    const auto rows = scanAll({root});
    const LibraryRow* broken = rowNamed(rows, "broken");
    ASSERT_NE(broken, nullptr);
    // The row keeps only the reason. loadFailureMessage puts the path before it and the closing
    // sentence after it.
    EXPECT_EQ(broken->failure, "line 1, field 1 (No action on Fenwarde Feature): nonsense is not an option "
                               "value (#TRUE# or #FALSE#)");
    // This flag tells the two kinds of failure apart: false gives "Could not load", true gives
    // "Could not open".
    EXPECT_FALSE(broken->openFailed);
    EXPECT_EQ(
        fw::library::loadFailureMessage(*broken),
        "Could not load \"" + root +
            "/broken.fwc\": line 1, field 1 (No action on Fenwarde Feature): nonsense is not an option value "
            "(#TRUE# or #FALSE#). No setting was changed.");
}

TEST_F(LibraryFixture, RowsComeInSlicesInNameOrderFilesBeforeSubfolders) {
    fw::test::DiskTextFiles files;
    LibraryScanner scanner({root}, files);
    std::vector<std::size_t> sizes;
    std::vector<LibraryRow> rows;
    bool more = true;
    while (more) {
        const std::size_t before = rows.size();
        more = scanner.step(1, rows);
        sizes.push_back(rows.size() - before);
    }
    // At most one, not exactly one: a step may end without a row and still report that there is
    // more to do.
    for (const std::size_t size : sizes)
        EXPECT_LE(size, 1u);
    // The files in root come first, then the subfolders by name, disks before Games. Since letter
    // case is set aside, "broken" comes before "Pinball Dreams".
    std::vector<std::string> order;
    for (const auto& row : rows)
        order.push_back(row.name);
    // Names by their bytes, letter case aside: "É" after the ASCII letters.
    EXPECT_EQ(order, (std::vector<std::string>{"broken", "Pinball Dreams",
                                               "\xC3\x89"
                                               "clair",
                                               "Orphan Disk 1.msa", "Orphan Disk 2.msa", "Pinball.st",
                                               "Dungeon Master"}));
}

TEST_F(LibraryFixture, RunHandsBatchesAndStopsWhenCancelled) {
    fw::test::DiskTextFiles files;
    LibraryScanner scanner({root}, files);
    std::vector<std::size_t> batches;
    scanner.run([&](std::vector<LibraryRow>&& rows) { batches.push_back(rows.size()); }, 3);
    // Seven rows in batches of three: the last batch is handed over short, not held back or
    // dropped.
    EXPECT_EQ(batches, (std::vector<std::size_t>{3, 3, 1}));

    LibraryScanner stopped({root}, files);
    std::size_t seen = 0;
    // The callback cancels during the first batch of two, so the other five rows are never handed
    // over. A cancelled scan still reports itself finished.
    stopped.run(
        [&](std::vector<LibraryRow>&& rows) {
            seen += rows.size();
            stopped.cancel();
        },
        2);
    EXPECT_EQ(seen, 2u);
    EXPECT_TRUE(stopped.finished());
}

TEST_F(LibraryFixture, FoldersGivenTwiceOrInsideEachOtherAreReadOnce) {
    LibraryScanner* scanner = nullptr;
    // Three of the four spellings come to root: as given, with a closing slash, and
    // "root/./disks/..". root/Games stays as a second folder, but its set-up is listed once, so
    // there are still seven rows.
    const auto rows = scanAll({root, root + "/", root + "/Games", dir / "root/./disks/.."}, 4, &scanner);
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(scanner->folderCount(), 2u); // root and root/Games
    EXPECT_EQ(scanner->foldersRead(), 2u);
}

TEST_F(LibraryFixture, MissingFoldersAreToldAndTheOthersRead) {
    LibraryScanner* scanner = nullptr;
    // The last entry is a disk image and not a folder. Neither it nor the missing folder stops the
    // scan, and only root counts as read.
    const auto rows = scanAll({dir / "nothing here", root, pinballDisk}, 4, &scanner);
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(scanner->foldersRead(), 1u);
    // In the order met: the missing folder, the loop inside root, the file.
    ASSERT_EQ(scanner->problems().size(), 3u);
    EXPECT_EQ(scanner->problems()[0].path, dir / "nothing here");
    EXPECT_EQ(scanner->problems()[0].reason, "No such file or directory");
    EXPECT_EQ(scanner->problems()[2].path, pinballDisk);
    EXPECT_EQ(scanner->problems()[2].reason, "Not a directory");

    // keep now points to the new scanner; the one before is gone.
    const auto none = scanAll({dir / "nothing here"}, 4, &scanner);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(scanner->foldersRead(), 0u);
}

// Three links join two folders. One of them leads to b for the first time and is followed, which
// is how Two is found; the other two lead to folders already read and are told as problems.
TEST(LibraryScan, ALinkLoopOfTwoFoldersEnds) {
    fw::test::TempFolder dir;
    dir.write("a/One.fwc", setUp());
    dir.write("b/Two.fwc", setUp());
    std::filesystem::create_directory_symlink(dir.path() / "b", dir.path() / "a/to-b");
    std::filesystem::create_directory_symlink(dir.path() / "a", dir.path() / "b/to-a");
    std::filesystem::create_directory_symlink(dir.path() / "a/to-b", dir.path() / "a/self-chain");
    LibraryScanner* scanner = nullptr;
    const auto rows = scanAll({dir / "a"}, 1, &scanner);
    EXPECT_EQ(fw::test::namesOf(rows), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(scanner->problems().size(), 2u);
}

// Both entries have a set-up's name but no content to read. They must appear as rows that failed
// to open, so that the user sees them.
TEST(LibraryScan, ASetUpThatIsNoFileStaysWithItsReason) {
    fw::test::TempFolder dir;
    std::filesystem::create_symlink(dir.path() / "gone.fwc", dir.path() / "Dangling.fwc");
    // A plain open of a pipe for reading waits until somebody writes to it. The reader has to
    // notice what it is, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "Pipe.fwc").c_str(), 0600), 0);
    const auto rows = scanAll({dir.path().string()});
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_FALSE(row.readable()) << row.name;
        EXPECT_TRUE(row.openFailed) << row.name;
    }
}

// As another user than root: a folder that cannot be read is told and
// skipped, the rest is read.
TEST(LibraryScan, AnUnreadableFolderIsSkipped) {
    fw::test::TempFolder dir;
    // The temporary folder is opened up so that the other user can get through it to lib.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    dir.write("lib/Open.fwc", setUp());
    dir.write("lib/closed/Closed.fwc", setUp());
    // The modes are set outright, so the umask of the run does not matter. The closed folder then
    // loses all its permissions.
    for (const char* folder : {"lib", "lib/closed"})
        ::chmod((dir.path() / folder).c_str(), 0755);
    ::chmod((dir.path() / "lib/Open.fwc").c_str(), 0644);
    ::chmod((dir.path() / "lib/closed").c_str(), 0);

    // Root may read any folder whatever its mode, so the scan runs as another user. Rows and
    // problems come back as one text, which is checked here.
    const auto run = fw::test::runUnprivileged([&] {
        LibraryScanner* scanner = nullptr;
        const auto rows = scanAll({dir / "lib"}, 5, &scanner);
        std::string answer;
        for (const auto& row : rows)
            answer += row.name + "\n";
        for (const auto& problem : scanner->problems())
            answer += problem.path + ": " + problem.reason + "\n";
        return answer;
    });
    if (!run.output) GTEST_SKIP() << run.whyNot;
    const std::string& answer = *run.output;
    // The whole text is compared, so a row for Closed or a second problem would fail as well.
    EXPECT_EQ(answer, "Open\n" + (dir / "lib/closed") + ": Permission denied\n");
}

// Uses fromText, so the set-up needs no file: the path given only supplies the row's name and
// folder. The TOS images are real files, because their content decides the column.
TEST(SetUpReader, ColumnsFollowTheRulesOfAFreshWindow) {
    fw::test::TempFolder dir;
    const std::string tos = dir.write("tos.img", fw::test::makeTos({}));
    const std::string swapped =
        dir.write("swapped.img", fw::test::makeTos({.version = 0x0206, .swapped = true}));
    const std::string notTos = dir.write("notes.txt", "hello");
    struct Case {
        const char* what;
        std::string text;
        std::string diskA, diskB, tos, memory;
    };
    // In the two-record TOS case the first record leaves the 2.06 image as the default. The second
    // changes only txtTos104, so the default moves there, although txtTos206 is set again after it
    // with the same value. With memory, opt2MB and opt12MB both true give 12 MB.
    const std::vector<Case> cases = {
        {"startup values", setUp(), "", "", "", "1 MB"},
        {"drive A at 2 is the PC's drive too", setUp({{"chkSTdisk", "2"}, {"txtDisketteA", "\"a.st\""}}),
         "PC drive A", "", "", "1 MB"},
        {"Windows path: its file name", setUp({{"txtDisketteA", "\"C:\\GAMES\\LOTUS.MSA\""}}), "LOTUS.MSA",
         "", "", "1 MB"},
        {"drive B disabled empties B", setUp({{"txtDisketteB", "\"b.st\""}, {"chkDisableB", "1"}}), "", "",
         "", "1 MB"},
        {"disk B", setUp({{"txtDisketteB", "\"/d/Game Disk 2.st\""}}), "", "Game Disk 2.st", "", "1 MB"},
        {"the last TOS box that changes is the default",
         setUp({{"txtTos104", quotedText(tos)}, {"txtTos206", quotedText(swapped)}}), "", "",
         "TOS 2.06 UK (byte-swapped)", "1 MB"},
        {"an unchanged box in a later record keeps the default",
         setUp({{"txtTos104", quotedText(tos)}, {"txtTos206", quotedText(swapped)}}) +
             setUp({{"txtTos104", quotedText(notTos)}, {"txtTos206", quotedText(swapped)}}),
         "", "", "not a TOS image", "1 MB"},
        {"a missing TOS image", setUp({{"txtTos100", quotedText(dir / "none.img")}}), "", "", "missing",
         "1 MB"},
        {"no memory option chosen: the emulator gets 14 MB", setUp({{"opt1MB", "#FALSE#"}}), "", "", "",
         "14 MB"},
        {"two chosen: the later wins", setUp({{"opt2MB", "#TRUE#"}, {"opt12MB", "#TRUE#"}}), "", "", "",
         "12 MB"},
    };
    fw::test::DiskTextFiles files;
    fw::library::SetUpReader reader(files);
    for (const Case& c : cases) {
        const LibraryRow row = reader.fromText("/lib/Game.fwc", c.text);
        EXPECT_TRUE(row.readable()) << c.what << ": " << row.failure;
        EXPECT_EQ(row.name, "Game") << c.what;
        EXPECT_EQ(row.folder, "/lib") << c.what;
        EXPECT_EQ(row.diskA, c.diskA) << c.what;
        EXPECT_EQ(row.diskB, c.diskB) << c.what;
        EXPECT_EQ(row.tos, c.tos) << c.what;
        EXPECT_EQ(row.memory, c.memory) << c.what;
    }
}

// The extension is taken off whatever its case, giving "Gone", while the message keeps the path as
// written.
TEST(SetUpReader, AFileThatCannotBeOpenedSaysSo) {
    fw::test::DiskTextFiles files;
    fw::library::SetUpReader reader(files);
    const LibraryRow row = reader.read("/nowhere/Gone.FWC");
    EXPECT_EQ(row.name, "Gone");
    EXPECT_EQ(row.failure, "No such file or directory");
    EXPECT_TRUE(row.openFailed);
    EXPECT_EQ(fw::library::loadFailureMessage(row),
              "Could not open \"/nowhere/Gone.FWC\": No such file or directory.");
}

TEST(SetUpReader, FileKinds) {
    struct Case {
        const char* name;
        bool setUp, disk;
    };
    // Only the last extension counts, in either case: "a.fwc.bak" is no set-up and "b.st2" no
    // disk. "fwc" without a dot is a bare name.
    for (const Case& c : std::vector<Case>{{"a.fwc", true, false},
                                           {"A.FWC", true, false},
                                           {"a.fwc.bak", false, false},
                                           {"b.ST", false, true},
                                           {"b.msa", false, true},
                                           {"b.Dim", false, true},
                                           {"b.stx", false, true},
                                           {"b.st2", false, false},
                                           {"fwc", false, false}}) {
        EXPECT_EQ(fw::library::isSetUpFile(c.name), c.setUp) << c.name;
        EXPECT_EQ(fw::library::isDiskImageFile(c.name), c.disk) << c.name;
    }
    EXPECT_EQ(fw::library::setUpName("/a/Pinball Dreams.fwc"), "Pinball Dreams");
    // A name that is nothing but a dot and the extension is kept whole, so the row's name is not
    // empty.
    EXPECT_EQ(fw::library::setUpName("/a/.fwc"), ".fwc");
}

} // namespace
