// The index of rows: keyed by path, stable ids, the change list, and disk
// images shown only while no set-up names them.
#include "library/LibraryIndex.h"

#include <gtest/gtest.h>

namespace {

using fw::library::LibraryIndex;
using fw::library::LibraryRow;
using fw::library::RowChange;
using fw::library::RowId;
using fw::library::RowKind;
using Kind = RowChange::Kind;

LibraryRow setUpRow(const std::string& name, const std::string& diskA = {}, const std::string& diskB = {}) {
    LibraryRow r;
    r.kind = RowKind::SetUp;
    r.folder = r.root = "/lib";
    r.name = name;
    r.path = "/lib/" + name + ".fwc";
    r.diskAPath = diskA;
    r.diskBPath = diskB;
    return r;
}

LibraryRow diskRow(const std::string& name) {
    LibraryRow r;
    r.kind = RowKind::DiskWithoutSetUp;
    r.folder = r.root = "/lib";
    r.name = name;
    r.path = "/lib/" + name;
    return r;
}

std::vector<std::pair<Kind, RowId>> changes(LibraryIndex& index) {
    std::vector<std::pair<Kind, RowId>> out;
    for (const RowChange& change : index.takeChanges())
        out.emplace_back(change.kind, change.id);
    return out;
}

TEST(LibraryIndex, AddUpdateRemoveKeepIds) {
    LibraryIndex index;
    const RowId a = index.upsert(setUpRow("A"));
    const RowId b = index.upsert(setUpRow("B"));
    EXPECT_NE(a, b);
    EXPECT_EQ(changes(index), (std::vector<std::pair<Kind, RowId>>{{Kind::Added, a}, {Kind::Added, b}}));
    const std::uint64_t generation = index.generation();

    LibraryRow changed = setUpRow("A");
    changed.tos = "TOS 1.04 UK";
    EXPECT_EQ(index.upsert(changed), a);
    EXPECT_EQ(index.row(a)->tos, "TOS 1.04 UK");
    EXPECT_GT(index.generation(), generation);
    EXPECT_EQ(changes(index), (std::vector<std::pair<Kind, RowId>>{{Kind::Updated, a}}));

    EXPECT_TRUE(index.remove("/lib/A.fwc"));
    EXPECT_FALSE(index.remove("/lib/A.fwc"));
    EXPECT_EQ(index.row(a), nullptr);
    EXPECT_EQ(changes(index), (std::vector<std::pair<Kind, RowId>>{{Kind::Removed, a}}));
    // A new row at the old path is a new id: a view never mistakes it.
    const RowId again = index.upsert(setUpRow("A"));
    EXPECT_NE(again, a);
    EXPECT_EQ(index.shownRows(), (std::vector<RowId>{b, again}));
    EXPECT_EQ(index.shownCount(), 2u);
}

TEST(LibraryIndex, RenameKeepsTheIdAndUpdatesTheName) {
    LibraryIndex index;
    const RowId a = index.upsert(setUpRow("A"));
    index.upsert(setUpRow("B"));
    index.takeChanges();
    EXPECT_FALSE(index.rename("/lib/A.fwc", "/lib/B.fwc"));
    EXPECT_FALSE(index.rename("/lib/none.fwc", "/lib/C.fwc"));
    ASSERT_TRUE(index.rename("/lib/A.fwc", "/lib/sub/Pinball.fwc"));
    EXPECT_EQ(index.idOf("/lib/sub/Pinball.fwc"), a);
    EXPECT_EQ(index.idOf("/lib/A.fwc"), fw::library::kNoRow);
    EXPECT_EQ(index.row(a)->name, "Pinball");
    EXPECT_EQ(index.row(a)->folder, "/lib/sub");
    EXPECT_TRUE(index.matches(a, fw::library::SearchQuery("pinball")));
    EXPECT_EQ(changes(index), (std::vector<std::pair<Kind, RowId>>{{Kind::Updated, a}}));
}

TEST(LibraryIndex, DisksNamedByASetUpAreHidden) {
    LibraryIndex index;
    const RowId disk1 = index.upsert(diskRow("Game Disk 1.st"));
    const RowId disk2 = index.upsert(diskRow("Game Disk 2.st"));
    const RowId other = index.upsert(diskRow("Other.msa"));
    index.takeChanges();

    // A set-up naming both disks (one through a path with "..") hides them.
    const RowId game = index.upsert(setUpRow("Game", "/lib/Game Disk 1.st", "/lib/x/../Game Disk 2.st"));
    EXPECT_EQ(changes(index), (std::vector<std::pair<Kind, RowId>>{
                                  {Kind::Removed, disk1}, {Kind::Removed, disk2}, {Kind::Added, game}}));
    EXPECT_EQ(index.shownRows(), (std::vector<RowId>{game, other}));
    EXPECT_FALSE(index.shown(disk1));
    EXPECT_NE(index.row(disk1), nullptr); // still known

    // A second set-up names disk 1 too; the first lets go of both: disk 2 comes back.
    const RowId copy = index.upsert(setUpRow("Copy", "/lib/Game Disk 1.st"));
    index.takeChanges();
    index.upsert(setUpRow("Game"));
    EXPECT_EQ(changes(index),
              (std::vector<std::pair<Kind, RowId>>{{Kind::Added, disk2}, {Kind::Updated, game}}));
    index.remove("/lib/Copy.fwc");
    EXPECT_EQ(changes(index),
              (std::vector<std::pair<Kind, RowId>>{{Kind::Removed, copy}, {Kind::Added, disk1}}));
    // Set-ups first, then the disks, each in the order they came.
    EXPECT_EQ(index.shownRows(), (std::vector<RowId>{game, disk1, disk2, other}));

    // A disk that arrives after the set-up that names it is never shown.
    index.upsert(setUpRow("Late", "/lib/Late.st"));
    index.takeChanges();
    const RowId late = index.upsert(diskRow("Late.st"));
    EXPECT_FALSE(index.shown(late));
    EXPECT_TRUE(index.takeChanges().empty());
}

TEST(LibraryIndex, ClearTellsEveryShownRow) {
    LibraryIndex index;
    index.upsert(setUpRow("A", "/lib/d.st"));
    index.upsert(diskRow("d.st"));
    index.takeChanges();
    index.clear();
    EXPECT_EQ(index.takeChanges().size(), 1u);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.shownCount(), 0u);
}

} // namespace
