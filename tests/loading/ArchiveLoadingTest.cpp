// libarchive is loaded by the first archive that is read, not at start, and
// a libarchive that cannot be loaded makes every archive operation fail with
// its reason. This program links the core but not libarchive, so the only
// way libarchive comes in is the core's own loading of it.
#include "media/Archive.h"
#include "media/ArchiveLibrary.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fw::media {
namespace {

bool libarchiveMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("/libarchive.so") != std::string::npos;
}

// Taken before any test runs, whatever their order.
const bool mappedAtStart = libarchiveMapped();

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A gzip file holding `bytes` (under 64 KiB) in one stored deflate block:
// made by hand, since this program has no libarchive to make it with.
std::string gzipOf(const std::string& bytes) {
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += '\x01'; // the last block, stored
    putLittle(out, static_cast<std::uint32_t>(bytes.size()), 2);
    putLittle(out, static_cast<std::uint32_t>(~bytes.size()), 2);
    out += bytes;
    putLittle(out, crc32(bytes), 4);
    putLittle(out, static_cast<std::uint32_t>(bytes.size()), 4);
    return out;
}

const auto keepAll = [](const ArchiveMember&) { return true; };

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArchiveLoading, LibarchiveComesInWithTheFirstArchiveRead) {
    EXPECT_FALSE(mappedAtStart) << "libarchive was loaded before any archive was used";
    test::TempFolder folder;
    const std::string disk(1024, '\xE5');
    const std::string game = folder.write("GAME.ST.gz", gzipOf(disk));

    // Telling archives by name and a file that is not there need no libarchive.
    EXPECT_TRUE(isArchiveName("game.zip"));
    EXPECT_EQ(scanArchive(folder / "game.st").problem, ArchiveProblem::NotThisFormat);
    EXPECT_EQ(scanArchive(folder / "missing.zip").problem, ArchiveProblem::Unreadable);
    EXPECT_FALSE(libarchiveMapped());

    // The first reads come from several threads at once, as the library's
    // scan and the window may make them.
    std::vector<ArchiveScan> scans(4);
    std::vector<std::thread> readers;
    for (ArchiveScan& scan : scans) readers.emplace_back([&scan, &game] { scan = scanArchive(game, keepAll); });
    for (std::thread& reader : readers) reader.join();
    EXPECT_TRUE(libarchiveMapped());
    for (const ArchiveScan& scan : scans) {
        ASSERT_TRUE(scan.ok()) << scan.reason;
        ASSERT_EQ(scan.members.size(), 1u);
        EXPECT_EQ(scan.members[0].name, "GAME.ST");
        EXPECT_EQ(scan.members[0].bytes, disk);
    }
    EXPECT_TRUE(archiveLibrary().loaded()) << archiveLibrary().problem;

    // Writing back goes through the same library.
    const std::string saved(1024, 'S');
    const auto written = replaceMembers(game, {{"GAME.ST", saved}});
    ASSERT_TRUE(written) << written.error;
    const ArchiveScan again = scanArchive(game, keepAll);
    ASSERT_TRUE(again.ok()) << again.reason;
    ASSERT_EQ(again.members.size(), 1u);
    EXPECT_EQ(again.members[0].bytes, saved);
}

// A library that is not there, and one without libarchive's functions.
TEST(ArchiveLoading, ALibraryThatCannotBeUsedGivesItsReasonToEveryOperation) {
    struct Case {
        const char* soname;
        const char* why; // in the reason: dlerror's words
    };
    for (const Case& c : {Case{"libarchive-not-installed.so.13", "libarchive-not-installed.so.13"},
                          Case{"libc.so.6", "archive_read_new"}}) {
        SCOPED_TRACE(c.soname);
        const ArchiveLibrary library = loadArchiveLibrary(c.soname);
        EXPECT_FALSE(library.loaded());
        EXPECT_EQ(library.archive_read_new, nullptr);
        EXPECT_EQ(library.archive_write_free, nullptr);
        EXPECT_EQ(library.problem.rfind(
                      "Fenwarde could not load libarchive, which it reads and writes archives with (", 0),
                  0u)
            << library.problem;
        EXPECT_NE(library.problem.find(c.why), std::string::npos) << library.problem;
        EXPECT_NE(library.problem.find("); install the package libarchive13, version 3.6.0 or later"),
                  std::string::npos)
            << library.problem;

        test::TempFolder folder;
        const std::string bytes = gzipOf("disk");
        const std::string game = folder.write("GAME.ST.gz", bytes);
        const ArchiveScan scan = scanArchive(library, game, keepAll);
        EXPECT_EQ(scan.problem, ArchiveProblem::NoLibrary);
        EXPECT_EQ(scan.reason, library.problem);
        EXPECT_TRUE(scan.members.empty());
        // What needs no library still answers as before.
        EXPECT_EQ(scanArchive(library, folder / "game.st").problem, ArchiveProblem::NotThisFormat);

        const auto written = replaceMembers(library, game, {{"GAME.ST", "saved"}});
        EXPECT_FALSE(written);
        EXPECT_EQ(written.error, library.problem);
        EXPECT_EQ(fileBytes(game), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
            << "a file was left behind";
    }
}

} // namespace
} // namespace fw::media
