// Archives read and written with libarchive, the refusals of bad archives,
// and disk images described from their headers.
#include "Archives.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "media/Archive.h"
#include "media/ArchiveContents.h"
#include "media/DiskImage.h"
#include "media/LocationCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace fw;
using fw::media::ArchiveProblem;
using fw::test::Kind;
using fw::test::Member;

namespace {

// Checks how the media code recognises, scans, rewrites and describes archives and disk images, on
// inputs the tests build themselves. Files go into a temporary folder, scanArchive lists or
// refuses them, replaceMembers rewrites them in place, and describeDisk and checkLocation turn
// headers into text that is compared word for word. Rewritten archives are read back with
// readMembers, which calls libarchive directly, so the scanner under test does not vouch for the
// writer. readAll returns a file's raw bytes, opened in binary mode so that nothing is translated.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Archive, FormatsByNameInAnyLetterCase) {
    EXPECT_EQ(media::archiveFormatOf("game.zip"), media::ArchiveFormat::Zip);
    EXPECT_EQ(media::archiveFormatOf("/x/GAME.ZIP"), media::ArchiveFormat::Zip);
    EXPECT_EQ(media::archiveFormatOf("game.7Z"), media::ArchiveFormat::SevenZip);
    EXPECT_EQ(media::archiveFormatOf("game.st.gz"), media::ArchiveFormat::Gzip);
    EXPECT_EQ(media::archiveFormatOf("game.MSA.GZ"), media::ArchiveFormat::Gzip);
    EXPECT_FALSE(media::archiveFormatOf("game.st"));
    // A name needs something before the extension, and the extension needs its dot, so neither of
    // these two is an archive.
    EXPECT_FALSE(media::archiveFormatOf(".zip"));
    EXPECT_FALSE(media::archiveFormatOf("zip"));
}

TEST(Archive, MemberNamesThatStayInsideTheFolder) {
    // Two dots count as a parent step only when they are a whole path component; inside or in
    // front of a longer name they are ordinary characters. A single "." component is accepted as
    // well.
    for (const char* name : {"GAME.ST", "disks/GAME.ST", "a..b.st", "..game.st", "x/./y.st"})
        EXPECT_TRUE(media::safeMemberName(name)) << name;
    // Backslashes count as separators and a drive letter is refused even without a slash after it,
    // whatever system the test runs on. "disks/../../GAME.ST" goes down one folder and up two, so
    // it ends outside although it starts inside. The empty name is refused too.
    for (const char* name : {"../GAME.ST", "disks/../../GAME.ST", "/etc/passwd", "\\GAME.ST", "C:GAME.ST",
                             "c:\\x.st", "a\\..\\..\\b.st", "..", ""})
        EXPECT_FALSE(media::safeMemberName(name)) << name;
}

TEST(Archive, ListsZip7zAndGzipWithTheirBytes) {
    const test::TempFolder dir;
    const std::string disk1 = test::makeStImage(2, 80, 9, "ONE", 1), disk2 = test::makeStImage(2, 80, 9, "TWO", 2);
    const auto tos = test::makeTos({});
    const std::string tosBytes(tos.begin(), tos.end());
    test::writeArchive(dir / "game.zip", Kind::Zip,
                       {{"Game/", "", "", AE_IFDIR}, {"Game/GAME_1.ST", disk1}, {"Game/GAME_2.ST", disk2},
                        {"readme.txt", "hello"}});
    test::writeArchive(dir / "game.7z", Kind::SevenZip, {{"GAME_1.ST", disk1}, {"tos104uk.img", tosBytes}});
    // The raw format behind Kind::Gzip stores bytes without a member name, so "data" is lost here
    // and the scan has to find a name elsewhere.
    test::writeArchive(dir / "game.st.gz", Kind::Gzip, {{"data", disk2}});

    // The callback chooses which members have their bytes kept. A member it turns down is still
    // listed, with its name and size.
    const auto zip = media::scanArchive(dir / "game.zip", [](const media::ArchiveMember& m) {
        return media::isDiskImageName(m.fileName);
    });
    ASSERT_TRUE(zip.ok()) << zip.reason;
    // Four entries were written, but the folder entry "Game/" is not reported, which leaves two
    // disks and the text file.
    ASSERT_EQ(zip.members.size(), 3u);
    EXPECT_EQ(zip.members[0].name, "Game/GAME_1.ST");
    EXPECT_EQ(zip.members[0].fileName, "GAME_1.ST");
    EXPECT_EQ(zip.members[1].bytes, disk2);
    // readme.txt fails the disk image filter, yet its size is still known: "hello" has 5 bytes.
    EXPECT_FALSE(zip.members[2].kept);
    EXPECT_EQ(zip.members[2].size, 5u);

    const auto sevenZip = media::scanArchive(dir / "game.7z", [](const auto&) { return true; });
    ASSERT_TRUE(sevenZip.ok()) << sevenZip.reason;
    ASSERT_EQ(sevenZip.members.size(), 2u);
    EXPECT_EQ(sevenZip.members[1].bytes, tosBytes);

    const auto gzip = media::scanArchive(dir / "game.st.gz", [](const auto&) { return true; });
    ASSERT_TRUE(gzip.ok()) << gzip.reason;
    ASSERT_EQ(gzip.members.size(), 1u);
    // The member name comes from the archive's own file name with ".gz" removed: game.st.gz gives
    // game.st.
    EXPECT_EQ(gzip.members[0].name, "game.st");
    EXPECT_EQ(gzip.members[0].bytes, disk2);
}

// Every kind of bad archive, refused with its reason.
TEST(Archive, BadArchivesAreRefusedWithTheirReason) {
    const test::TempFolder dir;
    const std::string disk = test::makeStImage();
    test::writeArchive(dir / "good.zip", Kind::Zip, {{"A.ST", disk}, {"B.ST", test::makeStImage(2, 80, 9, "B", 9)}});
    const std::string good = readAll(dir / "good.zip");
    test::writeArchive(dir / "good.7z", Kind::SevenZip, {{"A.ST", disk}});
    const std::string good7z = readAll(dir / "good.7z");

    struct Case {
        const char* title;
        std::string file;
        ArchiveProblem problem;
        // Only a part of the expected message; the loop at the end searches for it inside the full
        // reason.
        const char* reason;
    };
    std::vector<Case> cases;
    // Writes one archive and records what the scan must say about it. The files stay in the folder
    // until the loop scans them all.
    const auto archive = [&](const char* title, const std::string& name, Kind kind, std::vector<Member> members,
                             ArchiveProblem problem, const char* reason) {
        test::writeArchive(dir / name, kind, members);
        cases.push_back({title, dir / name, problem, reason});
    };
    archive("parent folder", "up.zip", Kind::Zip, {{"../../evil.st", disk}}, ArchiveProblem::UnsafeName,
            "\"../../evil.st\" leads outside");
    archive("parent inside a path", "up2.zip", Kind::Zip, {{"disks/../../evil.st", disk}},
            ArchiveProblem::UnsafeName, "leads outside");
    archive("absolute name", "abs.zip", Kind::Zip, {{"/tmp/evil.st", disk}}, ArchiveProblem::UnsafeName,
            "\"/tmp/evil.st\"");
    archive("drive letter", "drive.zip", Kind::Zip, {{"C:\\evil.st", disk}}, ArchiveProblem::UnsafeName,
            "leads outside");
    // The name rule applies to 7z members as well as to ZIP members.
    archive("absolute in 7z", "abs.7z", Kind::SevenZip, {{"../evil.st", disk}}, ArchiveProblem::UnsafeName,
            "leads outside");
    // The third field makes B.ST a symbolic link. The valid A.ST before it does not save the
    // archive, since one bad member refuses the whole.
    archive("symbolic link", "link.zip", Kind::Zip, {{"A.ST", disk}, {"B.ST", "", "/etc/passwd"}},
            ArchiveProblem::Special, "\"B.ST\" is a link");
    archive("encrypted member", "secret.zip", Kind::ZipEncrypted, {{"A.ST", disk}}, ArchiveProblem::Encrypted,
            "encrypted");
    // 65 MiB is just over the limit for one member. The zeros compress to a small fraction of
    // that, so the size of the archive file gives no hint of it.
    archive("member over 64 MiB", "huge.zip", Kind::Zip, {{"HUGE.ST", std::string(65 * 1024 * 1024, '\0')}},
            ArchiveProblem::TooLarge, "larger than 64 MiB");
    // A gzip file records its length after the data, so the limit has to hold here without a size
    // known in advance.
    archive("member over 64 MiB in gzip", "huge.st.gz", Kind::Gzip, {{"data", std::string(65 * 1024 * 1024, '\0')}},
            ArchiveProblem::TooLarge, "larger than 64 MiB");
    {
        // Each member is 60 MiB and passes the limit for one member; together they make 300 MiB
        // and break the limit of 256 MiB for the whole archive.
        std::vector<Member> five;
        for (int i = 0; i < 5; ++i)
            five.push_back({"D" + std::to_string(i) + ".ST", std::string(60 * 1024 * 1024, static_cast<char>(i))});
        archive("more than 256 MiB", "total.zip", Kind::Zip, five, ArchiveProblem::TooLarge, "more than 256 MiB");
    }
    // A ZIP keeps its central directory at the end, so the first half still begins like a ZIP but
    // has lost its list of members.
    cases.push_back({"truncated zip", dir.write("cut.zip", good.substr(0, good.size() / 2)), ArchiveProblem::Broken,
                     "broken or cut short"});
    {
        std::string corrupt = good;
        // Offset 200 lies beyond the short local header of A.ST, so the damage falls in compressed
        // data while the signature and the central directory stay intact. XOR with a value other
        // than zero changes every byte it touches. The archive must be at least 400 bytes long for
        // these indexes.
        for (std::size_t i = 200; i < 400; ++i)
            corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
        cases.push_back({"corrupt zip data", dir.write("corrupt.zip", corrupt), ArchiveProblem::Broken,
                         "broken or cut short"});
    }
    // The start of a 7z file points to a header at its end, so losing the last 40 bytes makes that
    // header incomplete.
    cases.push_back({"truncated 7z", dir.write("cut.7z", good7z.substr(0, good7z.size() - 40)),
                     ArchiveProblem::Broken, "broken or cut short"});
    cases.push_back({"not a zip", dir.write("text.zip", "This is just a text file.\n"),
                     ArchiveProblem::NotThisFormat, "it is not a ZIP archive"});
    // The extension decides which format is expected. A valid 7z under a .zip name is refused
    // rather than read as what it is.
    cases.push_back({"a 7z named .zip", dir.write("seven.zip", good7z), ArchiveProblem::NotThisFormat,
                     "it is not a ZIP archive"});
    cases.push_back({"not gzip", dir.write("plain.st.gz", disk), ArchiveProblem::NotThisFormat,
                     "it is not a gzip file"});
    cases.push_back({"not a 7z", dir.write("text.7z", "hello"), ArchiveProblem::NotThisFormat,
                     "it is not a 7z archive"});
    ::mkfifo((dir / "pipe.zip").c_str(), 0600);
    // Opening a pipe for reading normally waits for a writer, and none comes here. The scan must
    // therefore recognise the file type without such a wait, or the test would hang.
    cases.push_back({"a pipe", dir / "pipe.zip", ArchiveProblem::Unreadable, "not a regular file"});

    for (const Case& c : cases) {
        const auto scan = media::scanArchive(c.file, [](const auto&) { return true; });
        EXPECT_EQ(scan.problem, c.problem) << c.title << ": " << scan.reason;
        EXPECT_NE(scan.reason.find(c.reason), std::string::npos) << c.title << ": " << scan.reason;
        // A refused archive hands out nothing, not even the good members read before the bad one.
        EXPECT_TRUE(scan.members.empty()) << c.title;
    }
}

TEST(Archive, WritingBackReplacesOneMemberAndKeepsEveryOtherByteForByte) {
    const test::TempFolder dir;
    std::vector<Member> members{{"Game/", "", "", AE_IFDIR}};
    for (int i = 1; i <= 5; ++i)
        members.push_back({"Game/GAME_" + std::to_string(i) + ".ST",
                           test::makeStImage(2, 80, 9, "D" + std::to_string(i), static_cast<unsigned char>(i))});
    members.push_back({"notes.txt", "keep me\r\n"});
    // The first element spells out std::pair to fix the list's type; the second can then be plain
    // braces.
    for (const auto& [name, kind] : {std::pair{"five.zip", Kind::Zip}, {"five.7z", Kind::SevenZip}}) {
        const std::string path = dir / name;
        test::writeArchive(path, kind, members);
        ::chmod(path.c_str(), 0640);
        // The expected map is taken from the archive before the change, and one entry is then
        // replaced. Comparing whole maps also catches members that were lost, added or renamed.
        // Folders are not in the map, so "Game/" is not compared.
        auto expected = test::readMembers(path);
        const std::string changed = test::makeStImage(2, 80, 9, "SAVED", 77);
        ASSERT_TRUE(media::replaceMembers(path, {{"Game/GAME_3.ST", changed}})) << name;
        expected["Game/GAME_3.ST"] = changed;
        EXPECT_EQ(test::readMembers(path), expected) << name;
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Mode 0640 differs from the usual 0644 of a new file, so a rewrite that creates a fresh
        // file has to carry the old mode over.
        EXPECT_EQ(info.st_mode & 0777, 0640u) << name;
    }
    const std::string gz = dir / "game.st.gz";
    test::writeArchive(gz, Kind::Gzip, {{"data", "old"}});
    // The member is addressed as game.st, the name derived from the archive file, and not as the
    // "data" it was written with.
    ASSERT_TRUE(media::replaceMembers(gz, {{"game.st", "new bytes"}}));
    // A gzip file has a single member, so its bytes are taken from the first map entry without
    // relying on the name.
    EXPECT_EQ(test::readMembers(gz, true).begin()->second, "new bytes");
    // Nothing but the archives is left in the folder.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // ".new-" in a file name would mean that a temporary file of the rewrite was left behind.
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);
        ++files;
    }
    // five.zip, five.7z and game.st.gz.
    EXPECT_EQ(files, 3u);
}

TEST(Archive, AFailedWriteBackLeavesTheOldArchiveAndNoNewFile) {
    const test::TempFolder dir;
    const std::string path = dir / "game.zip";
    test::writeArchive(path, Kind::Zip, {{"A.ST", "aaaa"}});
    const std::string before = readAll(path);
    ::chmod(path.c_str(), 0444);
    // Renaming a new file over an old one needs write permission on the folder, not on the file.
    // The read-only mode of the archive must therefore be respected explicitly.
    const auto readOnly = media::replaceMembers(path, {{"A.ST", "bbbb"}});
    EXPECT_FALSE(readOnly);
    EXPECT_NE(readOnly.error.find("read only"), std::string::npos) << readOnly.error;
    ::chmod(path.c_str(), 0644);
    // The archive is writable again, so the failure comes from B.ST not being a member. Replacing
    // does not add new members.
    const auto missing = media::replaceMembers(path, {{"B.ST", "bbbb"}});
    EXPECT_FALSE(missing);
    EXPECT_EQ(readAll(path), before);
    // The empty braces become a default directory iterator, which marks the end, so this counts
    // the folder's entries: the archive alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Archives that 7-Zip and Info-ZIP made are read, and what is written back
// passes their own tests.
TEST(Archive, ArchivesOfOtherToolsAreReadAndWrittenBackForThemToRead) {
    const bool sevenZip = std::system("command -v 7z >/dev/null 2>&1") == 0;
    const bool zip = std::system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") == 0;
    // One of the two tool sets is enough to run the test; the loop below passes over the one that
    // is not there.
    if (!sevenZip && !zip) GTEST_SKIP() << "neither 7z nor zip is installed (scripts/deps test installs them)";
    const test::TempFolder dir;
    dir.write("in/GAME_1.ST", test::makeStImage(2, 80, 9, "ONE", 1));
    dir.write("in/GAME_2.ST", test::makeStImage(2, 80, 9, "TWO", 2));
    const std::string in = dir / "in";
    // Both commands run through the shell. "make" first changes into the input folder so that
    // members get bare names, and "check" is the tool's own integrity test. The single quotes keep
    // paths with spaces whole.
    struct Tool {
        bool there;
        std::string archive, make, check;
    } tools[] = {
        {sevenZip, dir / "game.7z", "cd '" + in + "' && 7z a -bd -bso0 '" + (dir / "game.7z") + "' GAME_1.ST GAME_2.ST",
         "7z t -bso0 '" + (dir / "game.7z") + "'"},
        {zip, dir / "game.zip", "cd '" + in + "' && zip -q -X '" + (dir / "game.zip") + "' GAME_1.ST GAME_2.ST",
         "unzip -tq '" + (dir / "game.zip") + "' >/dev/null"},
    };
    for (const Tool& tool : tools) {
        if (!tool.there) continue;
        ASSERT_EQ(std::system(tool.make.c_str()), 0) << tool.make;
        const auto scan = media::scanArchive(tool.archive, [](const auto&) { return true; });
        ASSERT_TRUE(scan.ok()) << tool.archive << ": " << scan.reason;
        ASSERT_EQ(scan.members.size(), 2u);
        // Both tools are given GAME_1.ST first, so index 1 is GAME_2.ST.
        EXPECT_EQ(scan.members[1].bytes, readAll(in + "/GAME_2.ST"));
        ASSERT_TRUE(media::replaceMembers(tool.archive, {{"GAME_1.ST", "saved"}})) << tool.archive;
        // Runs after the replacement, so the tool judges the archive this library wrote and not
        // its own.
        EXPECT_EQ(std::system(tool.check.c_str()), 0) << tool.check;
        const auto members = test::readMembers(tool.archive);
        EXPECT_EQ(members.at("GAME_1.ST"), "saved");
        EXPECT_EQ(members.at("GAME_2.ST"), readAll(in + "/GAME_2.ST"));
    }
}

TEST(DiskImage, DescribedFromTheirHeaders) {
    // A size of 0 stands for the length of the bytes given.
    const auto describe = [](media::DiskFormat format, const std::string& bytes, std::size_t size = 0) {
        return media::describeDisk(format, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   size ? size : bytes.size());
    };
    const auto st = describe(media::DiskFormat::St, test::makeStImage(2, 80, 9, "GAME"));
    EXPECT_EQ(st.text, "2 sides, 80 tracks, 9 sectors per track, 512 bytes per sector, label \"GAME\"");
    EXPECT_FALSE(st.warning);
    const auto single = describe(media::DiskFormat::St, test::makeStImage(1, 80, 9, ""));
    // An empty label drops the label part of the text, and one side is written in the singular.
    EXPECT_EQ(single.text, "1 side, 80 tracks, 9 sectors per track, 512 bytes per sector");

    // The boot sector still claims 2 * 80 * 9 = 1440 sectors of 512 bytes, which is 720 KiB, while
    // the image holds 400 KiB.
    const auto cut = describe(media::DiskFormat::St, test::makeStImage(2, 80, 9, "GAME", 1, 400 * 1024));
    EXPECT_TRUE(cut.warning);
    EXPECT_NE(cut.text.find("The file is 400 KiB, but its boot sector says 720 KiB"), std::string::npos) << cut.text;
    // The sector size field reads 0xFFFF, so no geometry can be trusted and the text falls back on
    // the length: 737280 / 1024 = 720 KiB.
    const auto garbage = describe(media::DiskFormat::St, std::string(737280, '\xFF'));
    EXPECT_TRUE(garbage.warning);
    EXPECT_EQ(garbage.text, "The boot sector cannot be read (no valid sector size); the image is 720 KiB");

    // MSA headers hold big-endian words: the magic 0x0E0F, 10 sectors, sides minus one (1, so 2
    // sides), first track 0 and last track 81, so 82 tracks. The list of characters keeps the zero
    // bytes, where a string literal would end at the first one.
    std::string msa = {'\x0E', '\x0F', 0, 10, 0, 1, 0, 0, 0, 81};
    EXPECT_EQ(describe(media::DiskFormat::Msa, msa).text, "MSA, 2 sides, 82 tracks, 10 sectors per track");
    EXPECT_TRUE(describe(media::DiskFormat::Msa, "not msa").warning);
    // Sides and tracks are stored one lower than their count: 1 at offset 6 gives 2 sides, and 79
    // at offset 12 gives 80 tracks. The 9 sectors at offset 8 are stored as they are.
    std::string dim(32, '\0');
    dim[0] = dim[1] = 'B';
    dim[6] = 1;
    dim[8] = 9;
    dim[12] = 79;
    EXPECT_EQ(describe(media::DiskFormat::Dim, dim).text,
              "DIM, 2 sides, 80 tracks, 9 sectors per track, 512 bytes per sector");
    std::string stx(16, '\0');
    stx.replace(0, 3, "RSY");
    stx[4] = 3;
    // 164 does not fit a signed char and would turn negative there, so the description has to read
    // the byte as unsigned.
    stx[10] = static_cast<char>(164);
    EXPECT_EQ(describe(media::DiskFormat::Stx, stx).text, "Pasti (STX) version 3, 164 tracks recorded");
    EXPECT_TRUE(describe(media::DiskFormat::Stx, "RSX").warning);
}

TEST(ArchiveMarkers, SayWhatAnArchiveHoldsForItsBox) {
    const test::TempFolder dir;
    const auto tos = test::makeTos({});
    // GAME_2.ST is written first, yet the text below names GAME_1.ST first: disks are listed by
    // name and not in archive order. The text file is left out of the count.
    test::writeArchive(dir / "game.zip", Kind::Zip,
                       {{"GAME_2.ST", test::makeStImage(2, 80, 9, "TWO")},
                        {"GAME_1.ST", test::makeStImage(1, 80, 9, "ONE")}, {"readme.txt", "x"}});
    test::writeArchive(dir / "tos.zip", Kind::Zip, {{"tos/tos104uk.img", std::string(tos.begin(), tos.end())}});
    test::writeArchive(dir / "empty.zip", Kind::Zip, {{"readme.txt", "x"}});
    test::writeArchive(dir / "secret.zip", Kind::ZipEncrypted, {{"A.ST", "x"}});
    // The first four bytes are a ZIP signature, so the file passes as a ZIP and is then reported
    // as broken, not as some other format.
    dir.write("broken.zip", "PK\x03\x04 not much more");

    using media::LocationKind;
    using media::Severity;
    const auto disk = media::checkLocation(dir / "game.zip", LocationKind::DiskImage);
    EXPECT_EQ(disk.severity, Severity::Info);
    EXPECT_EQ(disk.text, "Archive: 2 disk images (GAME_1.ST, GAME_2.ST). GAME_1.ST: 1 side, 80 tracks, 9 sectors "
                         "per track, 512 bytes per sector, label \"ONE\". GAME_2.ST: 2 sides, 80 tracks, 9 "
                         "sectors per track, 512 bytes per sector, label \"TWO\"");
    const auto rom = media::checkLocation(dir / "tos.zip", LocationKind::Tos, "1.04");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(rom, (media::LocationReport{Severity::Info, "Archive: TOS 1.04, UK, PAL, built 1989-04-06"}));
    // The image is the same 1.04 as before; asking for 2.06 turns the report into a warning.
    EXPECT_EQ(media::checkLocation(dir / "tos.zip", LocationKind::Tos, "2.06").severity, Severity::Warning);
    // What counts as missing depends on the kind asked for: this archive holds two disks but no
    // TOS.
    EXPECT_EQ(media::checkLocation(dir / "game.zip", LocationKind::Tos, "1.04"),
              (media::LocationReport{Severity::Warning, "Archive: no TOS image in it"}));
    EXPECT_EQ(media::checkLocation(dir / "empty.zip", LocationKind::DiskImage),
              (media::LocationReport{Severity::Warning, "Archive: no disk image in it (.st, .msa, .dim, .stx)"}));
    const auto secret = media::checkLocation(dir / "secret.zip", LocationKind::DiskImage);
    EXPECT_EQ(secret.severity, Severity::Error);
    EXPECT_NE(secret.text.find("Archive that cannot be used: the member \"A.ST\" is encrypted"), std::string::npos)
        << secret.text;
    const auto broken = media::checkLocation(dir / "broken.zip", LocationKind::DiskImage);
    EXPECT_EQ(broken.severity, Severity::Error);
    EXPECT_NE(broken.text.find("Archive that cannot be used: it is broken or cut short"), std::string::npos)
        << broken.text;

    // A plain disk image is described too, with a warning when it does not fit its boot sector.
    dir.write("plain.st", test::makeStImage(2, 80, 9, "PLAIN"));
    // 100 KiB of data under a boot sector that claims 720 KiB.
    dir.write("short.st", test::makeStImage(2, 80, 9, "PLAIN", 1, 100 * 1024));
    EXPECT_EQ(media::checkLocation(dir / "plain.st", LocationKind::DiskImage).text,
              "2 sides, 80 tracks, 9 sectors per track, 512 bytes per sector, label \"PLAIN\"");
    EXPECT_EQ(media::checkLocation(dir / "short.st", LocationKind::DiskImage).severity, Severity::Warning);
}

} // namespace
