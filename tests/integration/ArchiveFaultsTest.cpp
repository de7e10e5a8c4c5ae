// Writing a game's disks back when the archive's folder cannot take them: a
// read-only folder or medium, and a full disk (a small tmpfs). Mounting needs
// root; without it these tests skip and say why.
#include "Archives.h"
#include "TempFolder.h"
#include "media/ArchiveSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 720 KiB that do not compress, so the archive is as large as its disks.
std::string noise(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(737280, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

struct FaultTest : ::testing::Test {
    test::TempFolder dir;
    std::string mount = dir.folder("medium");
    std::string base = dir / "state/fenwarde/unpacked";
    bool mounted = false;

    // A tmpfs of `size` at `mount`; false (the test skips) where that is not allowed.
    bool mountTmpfs(const std::string& size) {
        mounted = ::geteuid() == 0 && run("mount -t tmpfs -o size=" + size + ",mode=0755 tmpfs " + mount);
        return mounted;
    }
    void TearDown() override {
        if (mounted) run("umount -l " + mount);
    }
    std::string makeGame(int disks) {
        std::vector<test::Member> members;
        for (int i = 1; i <= disks; ++i)
            members.push_back({"GAME_" + std::to_string(i) + ".ST", noise(static_cast<unsigned>(i))});
        const std::string path = mount + "/Game.zip";
        test::writeArchive(path, test::Kind::ZipStored, members);
        return path;
    }
    // Unpacks, lets "the game" change disk 1, and ends the run.
    media::AfterReport playAndSave(const std::string& archive, std::string* changed = nullptr) {
        media::ArchiveSession session(base);
        std::string problem;
        EXPECT_TRUE(session.prepare({{archive, media::ArchiveUse::Disks, {}}}, problem)) << problem;
        if (session.unpacked().empty()) return {};
        const std::string image = session.unpacked()[0].images[0];
        {
            std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(4096);
            file.write("SAVED", 5);
        }
        if (changed) *changed = readAll(image);
        return session.finish();
    }
};

TEST_F(FaultTest, AReadOnlyFolderLeavesTheChangedCopyUnpackedAndSaysWhere) {
    std::string archive;
    if (::geteuid() == 0) {
        if (!mountTmpfs("8m")) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
        archive = makeGame(2);
        ASSERT_TRUE(run("mount -o remount,ro " + mount)) << "cannot make the tmpfs read only";
    } else {
        archive = makeGame(2); // not root: the folder's rights hold
        ::chmod(mount.c_str(), 0555);
    }
    const std::string before = readAll(archive);
    std::string changed;
    const media::AfterReport report = playAndSave(archive, &changed);
    ASSERT_EQ(report.items.size(), 1u);
    const media::WriteBack& item = report.items[0];
    EXPECT_EQ(item.result, media::WriteBack::Result::LeftUnpacked);
    EXPECT_FALSE(report.allSafe());
    EXPECT_EQ(readAll(item.where), changed); // the game's save is still there
    EXPECT_EQ(fs::path(item.where).parent_path().parent_path(), fs::path(base));
    EXPECT_NE(report.message().find("stays where it was unpacked: \"" + item.where + "\""), std::string::npos)
        << report.message();
    EXPECT_EQ(readAll(archive), before);
    // The kept copy is no left-over to complete again, and the archive can be started anew.
    EXPECT_TRUE(media::recoverLeftOvers(base).items.empty());
    media::ArchiveSession again(base);
    std::string problem;
    ASSERT_TRUE(again.prepare({{archive, media::ArchiveUse::Disks, {}}}, problem)) << problem;
    EXPECT_NE(again.unpacked()[0].folder, fs::path(item.where).parent_path().string());
    again.finish();
    EXPECT_TRUE(fs::exists(item.where));
    ::chmod(mount.c_str(), 0755);
}

TEST_F(FaultTest, AFullDiskKeepsTheChangedImageBesideTheArchiveWhenItFits) {
    // Three disks fill 2.1 MiB of 3 MiB: a new archive does not fit, one disk does.
    if (!mountTmpfs("3m")) GTEST_SKIP() << "mounting a tmpfs needs root, and is not allowed here";
    const std::string archive = makeGame(3);
    const std::string before = readAll(archive);
    std::string changed;
    const media::AfterReport report = playAndSave(archive, &changed);
    ASSERT_EQ(report.items.size(), 1u);
    const media::WriteBack& item = report.items[0];
    EXPECT_EQ(item.result, media::WriteBack::Result::KeptBeside) << item.reason;
    EXPECT_NE(item.reason.find("No space left on device"), std::string::npos) << item.reason;
    EXPECT_EQ(fs::path(item.where).parent_path(), fs::path(mount));
    EXPECT_EQ(readAll(item.where), changed);
    EXPECT_TRUE(report.allSafe());
    EXPECT_EQ(readAll(archive), before); // whole, not half replaced
    for (const auto& entry : fs::directory_iterator(mount))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(base), {}), 0);
}

TEST_F(FaultTest, ADiskTooFullForEvenTheImageLeavesTheUnpackedCopy) {
    if (!mountTmpfs("4m")) GTEST_SKIP() << "mounting a tmpfs needs root, and is not allowed here";
    const std::string archive = makeGame(5); // 3.6 MiB of 4 MiB
    const std::string before = readAll(archive);
    std::string changed;
    const media::AfterReport report = playAndSave(archive, &changed);
    ASSERT_EQ(report.items.size(), 1u);
    EXPECT_EQ(report.items[0].result, media::WriteBack::Result::LeftUnpacked);
    EXPECT_EQ(readAll(report.items[0].where), changed);
    EXPECT_NE(report.message().find("Copy it somewhere safe"), std::string::npos);
    EXPECT_EQ(readAll(archive), before);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(mount)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u); // nothing half-written left on the full disk
}

} // namespace
