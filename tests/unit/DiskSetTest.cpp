// Disk sets told from file names, and their order.
#include "media/DiskSet.h"

#include <gtest/gtest.h>

using fw::media::diskSetName;
using fw::media::diskSetOf;
using fw::media::nextDisk;
using fw::media::orderDisks;

namespace {

// Zero can stand for "no set" because a disk numbered 0 is not accepted as part of one either.
struct Named {
    const char* name;
    unsigned number; // 0: the name shows no set
};

TEST(DiskSet, TheMarksOfASetInAnyLetterCase) {
    // Letters count from A = 1, so disk_b is 2, and the total after "of" does not affect the
    // number. Among the refused names, "_1.st" has nothing before its mark, "(2)" lacks the "of",
    // and in "Diskant" and "Disk Art" the letter after "Disk" begins a longer word.
    const Named cases[] = {
        {"Game Disk 1.st", 1},       {"GAME DISK 2.ST", 2},        {"game disk10.msa", 10},
        {"Game (Disk 1 of 3).st", 1}, {"Game (Disk 3 of 3).st", 3}, {"Game (2 of 3).st", 2},
        {"Game Disk A.st", 1},       {"Game disk_b.st", 2},        {"Game-Disk-C.stx", 3},
        {"GAME_1.ST", 1},            {"game_12.msa", 12},          {"Game Disk 2 of 2.dim", 2},
        {"Game.st", 0},              {"Diskette.st", 0},           {"Game Disks 2.st", 0},
        {"Game (2).st", 0},          {"_1.st", 0},                 {"Game Disk 0.st", 0},
        {"Game Diskant.st", 0},      {"Disk Art.st", 0},           {"Game Disk.st", 0},
    };
    for (const Named& c : cases) {
        const auto set = diskSetName(c.name);
        if (c.number == 0) {
            EXPECT_FALSE(set) << c.name;
        } else {
            // ASSERT leaves the test here, so the next line does not dereference an empty
            // optional.
            ASSERT_TRUE(set) << c.name;
            EXPECT_EQ(set->number, c.number) << c.name;
        }
    }
}

// The key ignores letter case and the disk's own number, but keeps the name, the extension and
// whether disks are counted by digits or letters: "Disk 1" and "Disk B" are not one set.
TEST(DiskSet, OneSetSharesNameKindAndExtension) {
    EXPECT_EQ(diskSetName("Game Disk 1.st")->key, diskSetName("game disk 2.ST")->key);
    EXPECT_EQ(diskSetName("Game (Disk 1 of 3).st")->key, diskSetName("Game (Disk 3 of 3).st")->key);
    EXPECT_NE(diskSetName("Game Disk 1.st")->key, diskSetName("Game Disk 2.msa")->key);
    EXPECT_NE(diskSetName("Game Disk 1.st")->key, diskSetName("Game Disk B.st")->key);
    EXPECT_NE(diskSetName("Game Disk 1.st")->key, diskSetName("Other Disk 2.st")->key);
}

TEST(DiskSet, TheSetOfADiskInItsFolderByNumberAsANumber) {
    const std::vector<std::string> folder = {"Game Disk 10.st", "Game Disk 2.st", "Other Disk 1.st",
                                             "Game Disk 1.st",  "readme.txt",     "Game Disk 9.st"};
    // Compared as text, "10" would come before "2"; as numbers the order is 1, 2, 9, 10.
    EXPECT_EQ(diskSetOf("Game Disk 2.st", folder),
              (std::vector<std::string>{"Game Disk 1.st", "Game Disk 2.st", "Game Disk 9.st", "Game Disk 10.st"}));
    EXPECT_EQ(nextDisk("Game Disk 9.st", folder), "Game Disk 10.st");
    // The last disk of a set and a disk alone in its set have no successor; a name without a mark
    // forms a list of just itself.
    EXPECT_EQ(nextDisk("Game Disk 10.st", folder), std::nullopt);
    EXPECT_EQ(nextDisk("Other Disk 1.st", folder), std::nullopt);
    EXPECT_EQ(diskSetOf("readme.txt", folder), std::vector<std::string>{"readme.txt"});
    EXPECT_EQ(nextDisk("Game Disk A.st", {"Game Disk A.st", "Game Disk C.st", "Game Disk B.st"}), "Game Disk B.st");
}

TEST(DiskSet, DrivesGetOneSetInItsOrderAndOtherwiseNamesInNaturalOrder) {
    EXPECT_EQ(orderDisks({"GAME_2.ST", "GAME_10.ST", "GAME_1.ST"}),
              (std::vector<std::string>{"GAME_1.ST", "GAME_2.ST", "GAME_10.ST"}));
    EXPECT_EQ(orderDisks({"Game (Disk 2 of 2).st", "Game (Disk 1 of 2).st"}),
              (std::vector<std::string>{"Game (Disk 1 of 2).st", "Game (Disk 2 of 2).st"}));
    // These names form no set. Letter case is ignored and digits count as numbers; plain byte
    // order would put "B2.st" before "a.st".
    EXPECT_EQ(orderDisks({"b10.st", "B2.st", "a.st"}), (std::vector<std::string>{"a.st", "B2.st", "b10.st"}));
    EXPECT_TRUE(orderDisks({}).empty());
}

} // namespace
