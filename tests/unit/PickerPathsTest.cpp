/*
 * Checks the path functions behind the pickers using strings alone, so Windows rules are tested on
 * any system. The path style passed to each call decides which separators count and what a root
 * looks like. Normalizing, splitting into ancestors, joining a child and finding a path's drive
 * all have to agree on that root.
 */
#include "platform/DirectoryListing.h"
#include "platform/DirectoryPaths.h"

#include <gtest/gtest.h>

using namespace fw::platform;

// Repeated and trailing separators go, except the one that ends a root: "C:" gains it, and so does
// "\\host\share", which is a root as a whole. The case of a drive letter is kept.
TEST(PickerPaths, NormalizedPathsKeepOnlyARootsSeparator) {
    struct Case {
        PathStyle style;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {PathStyle::Posix, "/", "/"},
        {PathStyle::Posix, "//home//ann/", "/home/ann"},
        {PathStyle::Posix, "/a\\b", "/a\\b"}, // a backslash is part of a POSIX name
        {PathStyle::Windows, "C:\\", "C:\\"},
        {PathStyle::Windows, "C:", "C:\\"},
        {PathStyle::Windows, "c:/Games//ST\\", "c:\\Games\\ST"},
        {PathStyle::Windows, "\\\\host\\share", "\\\\host\\share\\"},
        {PathStyle::Windows, "\\\\host\\share\\st\\", "\\\\host\\share\\st"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizedPath(c.in, c.style), c.out) << c.in;
}

TEST(PickerPaths, AncestorsRunFromTheRootDown) {
    EXPECT_EQ(pathAncestors("/home/ann", PathStyle::Posix),
              (std::vector<std::string>{"/", "/home", "/home/ann"}));
    EXPECT_EQ(pathAncestors("/", PathStyle::Posix), (std::vector<std::string>{"/"}));
    EXPECT_EQ(pathAncestors("D:\\ST\\Disks", PathStyle::Windows),
              (std::vector<std::string>{"D:\\", "D:\\ST", "D:\\ST\\Disks"}));
    // Host and share form the root together, so there is no entry for the host alone.
    EXPECT_EQ(pathAncestors("\\\\nas\\emu\\st", PathStyle::Windows),
              (std::vector<std::string>{"\\\\nas\\emu\\", "\\\\nas\\emu\\st"}));
    EXPECT_EQ(childPath("C:\\", "ST", PathStyle::Windows), "C:\\ST");
    EXPECT_EQ(childPath("/home", "ann", PathStyle::Posix), "/home/ann");
    EXPECT_EQ(pathLeaf("D:\\ST\\Disks", PathStyle::Windows), "Disks");
}

TEST(PickerPaths, ThePathsDriveIsTheLongestRootAboveIt) {
    const std::vector<Drive> mounts{{"/", "/"}, {"/home", "/home"}, {"/home/ann/usb", "/home/ann/usb"}};
    EXPECT_EQ(driveIndexOf(mounts, "/home/ann", PathStyle::Posix), 1);
    EXPECT_EQ(driveIndexOf(mounts, "/home/ann/usb/st", PathStyle::Posix), 2);
    // "/home" is only a textual prefix here, not a directory above the path, so the match falls
    // back to "/".
    EXPECT_EQ(driveIndexOf(mounts, "/homework", PathStyle::Posix), 0);
    const std::vector<Drive> letters{{"C:\\", "c:"}, {"D:\\", "d:"}};
    // The drive letter matches in either case; a network path lies under neither drive and gives
    // -1.
    EXPECT_EQ(driveIndexOf(letters, "d:\\st", PathStyle::Windows), 1);
    EXPECT_EQ(driveIndexOf(letters, "\\\\nas\\emu", PathStyle::Windows), -1);
}
