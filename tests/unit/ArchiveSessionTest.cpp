// Archives unpacked for a run and written back after it: the unpacking
// folder, the several-disks rule, write-back and what happens when it cannot
// be done, a second start of a busy archive, and a run whose Fenwarde was killed.
#include "Archives.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "media/ArchiveSession.h"
#include "media/StartMedia.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fw;
using fw::test::Kind;
namespace fs = std::filesystem;

namespace {

// Puts archives through a session and compares the disk before and after. prepare unpacks into a
// folder per archive under the base, the test changes an image there as a game would, and finish
// writes changed disks back and clears the folders; recoverLeftOvers does this for a run that
// died. An archive stays busy from prepare to finish, so it must be finished before it can be
// prepared again. SessionTest supplies a fresh archive and a copy of its contents to compare with.
// The later tests cover which disk goes into which drive and check that a plan agrees with the
// real start.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Changes bytes in place and keeps the rest: opening for reading and writing does not empty the
// file. The file must exist already, and its size stays the same while at plus the length lies
// within it.
void overwrite(const std::string& path, std::size_t at, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Counts direct entries only, hidden ones too. A missing folder counts as 0, so a check for
// nothing left holds whether the folder was emptied or removed.
std::size_t entries(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

unsigned modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type: a regular file with mode 0100400 gives 0400. Had stat failed,
    // the zeroed struct would give 0, which no test expects.
    return info.st_mode & 0777;
}

struct SessionTest : ::testing::Test {
    test::TempFolder dir;
    // Not created here: the session has to make the folders on the way, and a test checks the
    // modes it gives them.
    std::string base = dir / "state/fenwarde/unpacked";
    std::string game = dir / "games/Game.zip";
    std::map<std::string, std::string> members;

    void SetUp() override {
        dir.folder("games");
        std::vector<test::Member> list{{"Game/", "", "", AE_IFDIR}};
        // Stored as 2, 1, 3, so that disks listed as 1, 2, 3 must have been put in order by the
        // session.
        for (int i : {2, 1, 3}) {
            const std::string name = "Game/GAME_" + std::to_string(i) + ".ST";
            list.push_back({name, test::makeStImage(2, 80, 9, "D" + std::to_string(i), static_cast<unsigned char>(i))});
        }
        list.push_back({"readme.txt", "Made up for the tests.\n"});
        test::writeArchive(game, Kind::Zip, list);
        members = test::readMembers(game);
    }
};

TEST_F(SessionTest, UnpacksIntoAPrivateSubfolderPerArchiveAndClearsUnchangedCopies) {
    const auto tos = test::makeTos({});
    const std::string rom = dir / "games/tos.7z";
    test::writeArchive(rom, Kind::SevenZip, {{"TOS104.IMG", std::string(tos.begin(), tos.end())}});
    const std::string before = readAll(game);
    media::ArchiveSession session(base);
    std::string problem;
    ASSERT_TRUE(session.prepare({{game, media::ArchiveUse::Disks, {}}, {rom, media::ArchiveUse::Tos, "1.04"}}, problem))
        << problem;
    EXPECT_EQ(modeOf(base), 0700u);
    EXPECT_EQ(modeOf(fs::path(base).parent_path().string()), 0700u);
    ASSERT_EQ(session.unpacked().size(), 2u);
    const auto& disks = session.unpacked()[0];
    // The folder Game/ is dropped, readme.txt is passed over, and images runs parallel to names:
    // images[1] is GAME_2.ST.
    EXPECT_EQ(disks.names, (std::vector<std::string>{"GAME_1.ST", "GAME_2.ST", "GAME_3.ST"}));
    EXPECT_EQ(fs::path(disks.folder).parent_path(), fs::path(base));
    EXPECT_EQ(modeOf(disks.folder), 0700u);
    EXPECT_EQ(readAll(disks.images[1]), members["Game/GAME_2.ST"]);
    const auto& tosImage = session.unpacked()[1];
    EXPECT_NE(tosImage.folder, disks.folder);
    EXPECT_EQ(modeOf(tosImage.images.at(0)), 0400u); // read only
    EXPECT_EQ(entries(base), 2u);

    const auto report = session.finish();
    EXPECT_TRUE(report.items.empty());
    EXPECT_TRUE(report.allSafe());
    EXPECT_EQ(report.message(), "");
    EXPECT_EQ(entries(base), 0u);
    EXPECT_EQ(readAll(game), before); // not even rewritten
}

TEST_F(SessionTest, AChangedDiskGoesBackIntoItsArchiveWithEveryOtherMemberAsItWas) {
    media::ArchiveSession session(base);
    std::string problem;
    ASSERT_TRUE(session.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    const std::string saved = session.unpacked()[0].images[0];
    overwrite(saved, 20000, "SAVED GAME");
    const std::string changed = readAll(saved);
    const auto report = session.finish();
    ASSERT_EQ(report.items.size(), 1u);
    EXPECT_EQ(report.items[0].result, media::WriteBack::Result::WrittenBack);
    EXPECT_EQ(report.items[0].member, "Game/GAME_1.ST");
    EXPECT_EQ(report.message(), "");
    auto expected = members;
    expected["Game/GAME_1.ST"] = changed;
    EXPECT_EQ(test::readMembers(game), expected);
    EXPECT_EQ(entries(base), 0u);
    EXPECT_EQ(entries(dir / "games"), 1u); // no temporary file beside it
}

TEST_F(SessionTest, TosImagesAreNeverWrittenBack) {
    const auto tos = test::makeTos({});
    const std::string rom = dir / "games/tos.zip";
    test::writeArchive(rom, Kind::Zip, {{"TOS104.IMG", std::string(tos.begin(), tos.end())}});
    const std::string before = readAll(rom);
    media::ArchiveSession session(base);
    std::string problem;
    ASSERT_TRUE(session.prepare({{rom, media::ArchiveUse::Tos, "1.04"}}, problem)) << problem;
    const std::string image = session.unpacked()[0].images[0];
    ::chmod(image.c_str(), 0600);
    // The chmod above opens the read-only image for this. The change must not reach the archive: a
    // TOS image is left out whatever happened to its copy.
    overwrite(image, 100, "changed");
    EXPECT_TRUE(session.finish().items.empty());
    EXPECT_EQ(readAll(rom), before);
    EXPECT_EQ(entries(base), 0u);
}

TEST_F(SessionTest, ASecondStartOfABusyArchiveIsRefusedNamingTheRunningOne) {
    media::ArchiveSession first(base);
    std::string problem;
    ASSERT_TRUE(first.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    media::ArchiveSession second(base);
    EXPECT_FALSE(second.prepare({{game, media::ArchiveUse::Disks, {}}}, problem));
    EXPECT_NE(problem.find("The archive \"" + game + "\" cannot be used: it is in use by a run of PaCifiST"),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find(first.unpacked()[0].folder), std::string::npos) << problem;
    EXPECT_NE(problem.find("PaCifiST was not started"), std::string::npos) << problem;
    // finish releases the archive; the session that was refused can then be used for another try.
    first.finish();
    EXPECT_TRUE(second.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    second.finish();
}

// Fenwarde killed during the run: a child process unpacks, the "game" writes,
// and it ends without the after phase.
TEST_F(SessionTest, ARunWhoseFenwardeWasKilledIsCompletedAtTheNextStart) {
    // The pipe keeps the emulator's process alive: it blocks in read until the last write end is
    // closed, and then ends by itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The emulator is forked first so that its process id is known to the second child. It closes
    // its own write end, as it would otherwise wait for itself for ever.
    const pid_t emulator = ::fork();
    if (emulator == 0) { // the emulator, still running after Fenwarde is gone
        char c;
        ::close(ready[1]);
        (void)::read(ready[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[0]);
    const pid_t child = ::fork();
    // This child plays Fenwarde. SIGKILL cannot be caught, so neither finish nor a destructor runs
    // and the unpacked folder stays behind. Its copy of the write end goes with it, so the pipe
    // then depends on the parent alone.
    if (child == 0) {
        media::ArchiveSession session(base);
        std::string problem;
        if (!session.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) ::_exit(2);
        // Must come before the kill: a later start tells from this process id whether the run is
        // still going.
        session.setEmulator(emulator);
        overwrite(session.unpacked()[0].images[1], 30000, "WRITTEN BEFORE THE KILL");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(entries(base), 1u);

    // While the emulator still runs, its disks stay as they are, and the archive is busy.
    EXPECT_TRUE(media::recoverLeftOvers(base).items.empty());
    EXPECT_EQ(entries(base), 1u);
    media::ArchiveSession busy(base);
    std::string problem;
    // The owner is gone, yet the archive is refused because of the emulator's process id, which
    // the message gives.
    EXPECT_FALSE(busy.prepare({{game, media::ArchiveUse::Disks, {}}}, problem));
    EXPECT_NE(problem.find("in use by another run of PaCifiST (process " + std::to_string(emulator)),
              std::string::npos)
        << problem;

    ::close(ready[1]);
    ::waitpid(emulator, &status, 0);
    // Closing the write end ended the emulator, and waitpid then reaped it; a process that has
    // ended but is not reaped still has its id and could pass for a running one.
    const auto report = media::recoverLeftOvers(base);
    ASSERT_EQ(report.items.size(), 1u);
    EXPECT_EQ(report.items[0].result, media::WriteBack::Result::WrittenBack);
    EXPECT_EQ(report.items[0].member, "Game/GAME_2.ST");
    EXPECT_EQ(entries(base), 0u);
    const auto now = test::readMembers(game);
    EXPECT_EQ(now.at("Game/GAME_2.ST").substr(30000, 23), "WRITTEN BEFORE THE KILL");
    EXPECT_EQ(now.at("Game/GAME_1.ST"), members["Game/GAME_1.ST"]);
    EXPECT_EQ(now.at("readme.txt"), members["readme.txt"]);
    // Told once: nothing is left for a later start.
    EXPECT_TRUE(media::recoverLeftOvers(base).items.empty());
}

TEST_F(SessionTest, AnArchiveThatCannotBeWrittenKeepsTheChangedImageBesideIt) {
    ::chmod(game.c_str(), 0444);
    // Only the archive is read only. Its folder can still be written, which is what lets the
    // changed image be put beside it.
    const std::string before = readAll(game);
    media::ArchiveSession session(base);
    std::string problem;
    ASSERT_TRUE(session.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    overwrite(session.unpacked()[0].images[0], 12345, "SAVE");
    const std::string changed = readAll(session.unpacked()[0].images[0]);
    const auto report = session.finish();
    ASSERT_EQ(report.items.size(), 1u);
    const auto& item = report.items[0];
    EXPECT_EQ(item.result, media::WriteBack::Result::KeptBeside);
    EXPECT_EQ(fs::path(item.where).parent_path(), fs::path(game).parent_path());
    const std::string name = fs::path(item.where).filename().string();
    EXPECT_EQ(name.substr(0, 16), "GAME_1 (changed ");
    // The prefix takes 16 characters, the date and time 16 and the end 4, 36 in all; the digits
    // themselves depend on the clock.
    EXPECT_EQ(name.size(), std::string("GAME_1 (changed YYYY-MM-DD HH-MM).ST").size()) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ").ST");
    EXPECT_EQ(readAll(item.where), changed);
    // Kept beside counts as safe, since the change was not lost, though the message still tells
    // the user.
    EXPECT_TRUE(report.allSafe());
    EXPECT_NE(report.message().find("kept beside it as \"" + item.where + "\""), std::string::npos)
        << report.message();
    EXPECT_EQ(readAll(game), before);
    EXPECT_EQ(entries(base), 0u);
}

// A folder without a record: another start unpacking the archive now, or one
// that never finished.
TEST_F(SessionTest, AnUnpackingUnderWayIsLeftAloneAndAnUnfinishedOneIsCleared) {
    // The first session is used only to learn the folder's name; the same archive gets the same
    // name again, so the folder made by hand below stands where the second session will unpack.
    std::string folder;
    {
        media::ArchiveSession first(base);
        std::string problem;
        ASSERT_TRUE(first.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
        folder = first.unpacked()[0].folder;
        first.finish();
    }
    fs::create_directories(folder);
    dir.write(fs::relative(folder, dir.path()).string() + "/GAME_1.ST", "half");
    media::ArchiveSession second(base);
    std::string problem;
    EXPECT_FALSE(second.prepare({{game, media::ArchiveUse::Disks, {}}}, problem));
    EXPECT_NE(problem.find("another start is unpacking it right now"), std::string::npos) << problem;
    EXPECT_TRUE(fs::exists(folder + "/GAME_1.ST"));
    // Age tells the two cases apart: a fresh folder counts as work under way, one untouched for 5
    // minutes as abandoned. The time is set last, because creating a file inside would make the
    // folder new again.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_TRUE(second.prepare({{game, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    EXPECT_EQ(readAll(second.unpacked()[0].images[0]), members["Game/GAME_1.ST"]);
    second.finish();
}

TEST(BesideName, NamesTheChangeByItsMinute) {
    const std::int64_t t = 1766400000; // a fixed moment; its local time depends on the zone
    const std::string name = media::besideName("/x/Game.zip", "Disks/GAME_1.ST", t);
    // The folder comes from the archive and the name from the member without Disks/: 3 characters
    // for /x/ and 16 more give 19.
    ASSERT_EQ(name.substr(0, 19), "/x/GAME_1 (changed ");
    EXPECT_EQ(name.substr(name.size() - 4), ").ST");
    // The date starts at 19: year at 19 to 22, dash at 23, month, dash at 26, day, space at 29,
    // hour, dash at 32, minutes. Only the separators are compared, as the digits change with the
    // time zone.
    EXPECT_EQ(name[23], '-');
    EXPECT_EQ(name[26], '-');
    EXPECT_EQ(name[29], ' ');
    EXPECT_EQ(name[32], '-');
}

TEST_F(SessionTest, BadArchivesAreRefusedBeforeAnythingIsUnpacked) {
    dir.write("games/text.zip", "not a zip at all");
    test::writeArchive(dir / "games/evil.zip", Kind::Zip, {{"GAME.ST", "x"}, {"../../../escaped.st", "x"}});
    test::writeArchive(dir / "games/readme.zip", Kind::Zip, {{"readme.txt", "x"}});
    struct Case {
        std::string archive;
        const char* reason;
    } cases[] = {{dir / "games/text.zip", "it is not a ZIP archive"},
                 {dir / "games/evil.zip", "the member name \"../../../escaped.st\" leads outside the folder"},
                 {dir / "games/readme.zip", "it holds no disk image"},
                 {dir / "games/missing.zip", "No such file"}};
    for (const Case& c : cases) {
        media::ArchiveSession session(base);
        std::string problem;
        // The good archive first: it is not left unpacked when the second is refused.
        EXPECT_FALSE(session.prepare({{game, media::ArchiveUse::Disks, {}}, {c.archive, media::ArchiveUse::Disks, {}}},
                                     problem));
        EXPECT_NE(problem.find("The archive \"" + c.archive + "\" cannot be used: " + c.reason), std::string::npos)
            << problem;
        EXPECT_EQ(entries(base), 0u) << c.archive;
        EXPECT_TRUE(session.unpacked().empty());
        // A plan refuses it in the same words.
        media::UnpackedArchive planned;
        std::string planProblem;
        EXPECT_FALSE(media::planUnpack({c.archive, media::ArchiveUse::Disks, {}}, base + "/<x>", planned, planProblem));
        EXPECT_EQ(planProblem, problem) << c.archive;
    }
    // Where ../../../escaped.st would land: in the temporary folder when taken from the base, and
    // in state when taken from an archive's own folder one level deeper.
    EXPECT_FALSE(fs::exists(dir / "escaped.st"));
    EXPECT_FALSE(fs::exists(dir / "state/escaped.st"));
}

TEST(UnpackBase, UnderTheStateFolder) {
    const auto env = [](std::map<std::string, std::string> values) {
        return [values](const char* name) -> std::optional<std::string> {
            const auto it = values.find(name);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    // An absolute XDG_STATE_HOME wins over HOME, and its closing slash is not doubled.
    EXPECT_EQ(media::unpackBase(env({{"XDG_STATE_HOME", "/s/"}, {"HOME", "/h"}})), "/s/fenwarde/unpacked");
    EXPECT_EQ(media::unpackBase(env({{"HOME", "/h"}})), "/h/.local/state/fenwarde/unpacked");
    // A relative XDG_STATE_HOME is ignored as if it were not set.
    EXPECT_EQ(media::unpackBase(env({{"XDG_STATE_HOME", "relative"}, {"HOME", "/h"}})),
              "/h/.local/state/fenwarde/unpacked");
}

// The several-disks rule.
TEST_F(SessionTest, DiskOneGoesIntoDriveAAndDiskTwoIntoAnEmptyDriveB) {
    struct Case {
        const char* title;
        std::string a, b;
        bool driveB;
        std::string wantA, wantB; // file names; "-" for the box's own path
        std::size_t set;
        const char* drives;
    };
    dir.write("games/Other Disk 1.st", "1");
    dir.write("games/Other Disk 2.st", "2");
    // Number 10 shows that the set is ordered by number: as plain text the order would be 1, 10, 2
    // and disk 10 would go into drive B. The numbers 3 to 9 may be missing.
    dir.write("games/Other Disk 10.st", "10");
    dir.write("games/Alone.st", "x");
    dir.write("games/mine.st", "m");
    const Case cases[] = {
        {"archive, B empty", game, "", true, "GAME_1.ST", "GAME_2.ST", 3,
         "Drive A: GAME_1.ST (from Game.zip), drive B: GAME_2.ST (from Game.zip); the game's other disks can "
         "be chosen in PaCifiST's disk menu"},
        {"archive, B disabled", game, "", false, "GAME_1.ST", "", 3,
         "Drive A: GAME_1.ST (from Game.zip); the game's other disks can be chosen in PaCifiST's disk menu"},
        {"archive, B the user's", game, dir / "games/mine.st", true, "GAME_1.ST", "-", 3,
         "Drive A: GAME_1.ST (from Game.zip), drive B: mine.st; the game's other disks can be chosen in "
         "PaCifiST's disk menu"},
        {"a set in the folder, disk 2 named", dir / "games/Other Disk 2.st", "", true, "Other Disk 1.st",
         "Other Disk 2.st", 3,
         "Drive A: Other Disk 1.st, drive B: Other Disk 2.st; the game's other disks can be chosen in "
         "PaCifiST's disk menu"},
        {"a set in the folder, disk 1 named", dir / "games/Other Disk 1.st", "", true, "-", "Other Disk 2.st", 3,
         "Drive A: Other Disk 1.st, drive B: Other Disk 2.st; the game's other disks can be chosen in "
         "PaCifiST's disk menu"},
        {"a set in the folder, B disabled", dir / "games/Other Disk 10.st", "", false, "Other Disk 1.st", "", 3,
         "Drive A: Other Disk 1.st; the game's other disks can be chosen in PaCifiST's disk menu"},
        {"a lone disk", dir / "games/Alone.st", "", true, "-", "", 0, ""},
    };
    for (const Case& c : cases) {
        media::StartMediaStep step(base);
        media::StartPaths paths;
        paths.floppyA = c.a;
        paths.floppyB = c.b;
        paths.driveB = c.driveB;
        media::StartMedia media, planned;
        std::string problem;
        // The plan makes the start's choice without unpacking anything.
        ASSERT_TRUE(media::planStartMedia(paths, base, planned, problem)) << c.title << ": " << problem;
        EXPECT_EQ(entries(base), 0u) << c.title;
        ASSERT_TRUE(step.prepare(paths, media, problem)) << c.title << ": " << problem;
        // Unpacked images lie in their archive's own folder; the plan names a placeholder for it.
        const auto shown = [&](const std::string& path) {
            // A path outside the base is a file of the user's own and stays as it is. For one
            // inside, the real folder name is swapped for the plan's placeholder and only the file
            // name is kept.
            if (!path.starts_with(base + "/")) return path;
            return base + "/<folder of Game.zip>/" + fs::path(path).filename().string();
        };
        EXPECT_EQ(planned.floppyA, shown(media.floppyA)) << c.title;
        EXPECT_EQ(planned.floppyB, shown(media.floppyB)) << c.title;
        ASSERT_EQ(planned.setDisks.size(), media.setDisks.size()) << c.title;
        for (std::size_t i = 0; i < media.setDisks.size(); ++i)
            EXPECT_EQ(planned.setDisks[i], shown(media.setDisks[i])) << c.title;
        EXPECT_EQ(planned.drives, media.drives) << c.title;
        EXPECT_EQ(planned.usesArchives, media.usesArchives) << c.title;
        // An empty path means that the box's own path is kept, so "-" expects an empty result and
        // any other entry a file name.
        EXPECT_EQ(c.wantA == "-" ? media.floppyA.empty() : fs::path(media.floppyA).filename() == c.wantA, true)
            << c.title << ": " << media.floppyA;
        // Drive B comes out empty both when the user's disk stays and when no disk goes in; only
        // the drives text tells these apart.
        if (c.wantB == "-" || c.wantB.empty())
            EXPECT_EQ(media.floppyB, "") << c.title;
        else
            EXPECT_EQ(fs::path(media.floppyB).filename(), c.wantB) << c.title;
        EXPECT_EQ(media.setDisks.size(), c.set) << c.title;
        EXPECT_EQ(media.drives, c.drives) << c.title;
        // Gives the archive up again; the next case with Game.zip would otherwise be refused as
        // busy.
        step.after();
    }
    EXPECT_EQ(entries(base), 0u);
}

TEST_F(SessionTest, ATosArchiveInItsBoxGivesTheUnpackedImage) {
    const auto tos = test::makeTos({0x0206});
    const std::string rom = dir / "games/rom.zip";
    test::writeArchive(rom, Kind::Zip, {{"readme.txt", "x"}, {"rom/TOS206.IMG", std::string(tos.begin(), tos.end())}});
    media::StartMediaStep step(base);
    media::StartPaths paths;
    paths.emulatorFolder = dir / "games";
    paths.tos[4] = "rom.zip"; // relative: taken from the emulator's folder
    media::StartMedia media;
    std::string problem;
    ASSERT_TRUE(step.prepare(paths, media, problem)) << problem;
    EXPECT_TRUE(media.usesArchives);
    // The image comes back in the slot its box has, with readme.txt passed over and the folder
    // rom/ dropped.
    EXPECT_EQ(fs::path(media.tos[4]).filename(), "TOS206.IMG");
    EXPECT_EQ(readAll(media.tos[4]), std::string(tos.begin(), tos.end()));
    media::StartMedia planned;
    ASSERT_TRUE(media::planStartMedia(paths, base, planned, problem)) << problem;
    EXPECT_EQ(planned.tos[4], base + "/<folder of rom.zip>/TOS206.IMG");
    EXPECT_EQ(media.drives, "");
    EXPECT_TRUE(step.after().items.empty());
}

} // namespace
