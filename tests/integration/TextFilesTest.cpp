/*
 * Checks how QtTextFiles reads and replaces whole files, and how text passes to and from the
 * system's encoding. The fixture gives each test a temporary folder of its own; written bytes and
 * modes are checked with the standard library and stat, not through the class under test. A
 * failure comes back as an outcome that is false and carries an error text. The checks of modes,
 * of raw bytes and of the encoding are left out on Windows.
 */
#include "platform/qt/QtTextFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Opened in binary so that line ends come back as written; a missing file gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

#ifndef _WIN32
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}
#endif

class TextFiles : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::string rootPath = root.path().toStdString();
    fw::platform::QtTextFiles files;
};

TEST_F(TextFiles, ReplaceWritesExactlyTheTextAndNothingElse) {
    const std::string path = rootPath + "/Pacifist.ini";
    // Longer than the new text, so a write that did not cut the file short would leave a tail of
    // o's.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o') << "\r\n";
    const std::string text = "[Video]\r\n\r\nMount=/home/jürgen/atari   \r\n";
    ASSERT_TRUE(files.replace(path, text));
    EXPECT_EQ(slurp(path), text) << "no byte-order mark, line ends and spaces as given, old tail gone";

    ASSERT_TRUE(files.replace(path, ""));
    EXPECT_EQ(slurp(path), "");
}

#ifndef _WIN32
TEST_F(TextFiles, ReplaceKeepsTheFilesPermissionsAndGivesNewFilesTheUsualOnes) {
    // An ordinary new file shows what the umask allows, so the test needs no fixed mode to compare
    // with.
    const std::string plain = rootPath + "/plain";
    std::ofstream(plain) << "x";
    const std::string fresh = rootPath + "/fresh.ini";
    ASSERT_TRUE(files.replace(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), modeOf(plain)) << "not the private mode of a temporary file";

    // 0666 is wider than a common umask leaves, so creating a file anew would not be enough to
    // keep it; 0200 does not let an ordinary user read the old file.
    for (const mode_t mode : {0640, 0604, 0600, 0666, 0200}) {
        ASSERT_EQ(::chmod(fresh.c_str(), mode), 0);
        ASSERT_TRUE(files.replace(fresh, "y"));
        EXPECT_EQ(modeOf(fresh), mode);
    }
}

// A file that no one may write is refused, for root as for anyone else, and stays as it was.
TEST_F(TextFiles, AReadOnlyFileIsRefusedByItsModeAlsoForRoot) {
    const std::string path = rootPath + "/Pacifist.ini";
    std::ofstream(path) << "mine";
    for (const mode_t mode : {0444, 0400, 0000}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const auto outcome = files.replace(path, "new");
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.error, "Pacifist.ini is read-only; make it writable (chmod u+w) or delete it");
        EXPECT_EQ(modeOf(path), mode);
        // Lets an ordinary user read the file again for the next check, which 0000 would forbid.
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(slurp(path), "mine");
    }
}
#endif

#ifndef _WIN32
// The system's encoding is UTF-8 here: the bytes come as they are, and the
// configuration reader decides, text by text, what bytes that are not UTF-8 mean.
TEST_F(TextFiles, ReadGivesTheBytesAsTheyAre) {
    const std::string cases[] = {
        "C:\\ATARI\\TOS.IMG,1,0\r\n",
        "/home/j\xC3\xBCrgen,\xE2\x82\xAC\r\n",
        "\"/st/\xC3\x9Cn\xC3\xAF\",\"C:\\Spiele\\J\xFCrgen \x80 \x9F \x81\"\r\n",
    };
    const std::string path = rootPath + "/config.fwc";
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        std::ofstream(path, std::ios::binary) << bytes;
        // read() has to replace what the string holds, not add to it.
        std::string text = "left over";
        ASSERT_TRUE(files.read(path, text));
        EXPECT_EQ(text, bytes);
    }
}
#endif

TEST_F(TextFiles, FailuresGiveTheirReason) {
    std::string text = "unchanged";
    const auto missing = files.read(rootPath + "/missing.fwc", text);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(text, "unchanged");

    const auto noDirectory = files.replace(rootPath + "/missing/Pacifist.ini", "x");
    EXPECT_FALSE(noDirectory);
    EXPECT_EQ(noDirectory.error, "the folder does not exist");
}

#ifndef _WIN32
TEST(SystemEncoding, IsUtf8HereSoTextPassesUnchanged) {
    const std::string text = "Image = /home/jürgen/disk €.st\r\n";
    EXPECT_EQ(fw::platform::toSystemEncoding(text), text);
    EXPECT_EQ(fw::platform::fromSystemEncoding(text), text);
    // A lone E9 byte is not valid UTF-8, yet it is passed on and not replaced.
    EXPECT_EQ(fw::platform::fromSystemEncoding("\xE9t\xE9"), "\xE9t\xE9");
}
#endif

} // namespace
