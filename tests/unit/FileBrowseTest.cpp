/*
 * Clicks the Browse buttons of the settings form against a scripted open dialog, then checks what
 * the dialog was given and what reached the text boxes. A test queues an answer in world.CD,
 * clicks, and reads the recorded openings and the form. The answer has to be queued before the
 * click that takes it.
 */
#include "Fakes.h"
#include "StartedForm.h"

#include <gtest/gtest.h>

using fw::forms::CommandButton;
using fw::forms::TextBox;

namespace {

// Members are initialised in the order written: the form is built from the world's services, and s
// refers into the form, so neither may move up.
struct FileBrowseFixture : ::testing::Test {
    fw::test::FakeWorld world;
    std::unique_ptr<fw::app::frmMain> form = fw::test::startedForm(world.services());
    fw::settings::LaunchSettings& s = form->settings();
};

struct Row {
    const char* button;
    const char* box;
    const char* title;
    const char* filter;
};

constexpr Row kRows[] = {
    {"cmdDisketteA", "txtDisketteA", "Fenwarde Diskette A Location", "St-Disks (*.st)|*.st"},
    {"cmdDisketteB", "txtDisketteB", "Fenwarde Diskette B Location", "St-Disks (*.st)|*.st"},
    {"Command7", "txtTos100", "Fenwarde Tos v1.00 Location", "Tos-roms (*.img;*.rom)|*.img;*.rom"},
    {"Command8", "txtTos102", "Fenwarde Tos v1.02 Location", "Tos-roms (*.img;*.rom)|*.img;*.rom"},
    {"Command9", "txtTos104", "Fenwarde Tos v1.04 Location", "Tos-roms (*.img;*.rom)|*.img;*.rom"},
    {"Command10", "txtTos162", "Fenwarde Tos v1.62 Location", "Tos-roms (*.img;*.rom)|*.img;*.rom"},
    {"Command11", "txtTos206", "Fenwarde Tos v2.06 Location", "Tos-roms (*.img;*.rom)|*.img;*.rom"},
};

} // namespace

TEST_F(FileBrowseFixture, EachButtonSetsOnlyTitleAndFilterAndWritesTheChosenPathIntoItsBox) {
    // Set once before the loop, so a button that changed the start folder would show up at the
    // next check of initDir.
    world.CD.setInitDir("/kept");
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.button);
        // The path carries the name of the box, for example "/images/txtTos100.bin", so text
        // written into a wrong box cannot pass.
        const std::string chosen = std::string("/images/") + row.box + ".bin";
        world.CD.answer(chosen);
        s.find<CommandButton>(row.button)->click();
        // Has to be fatal, as back() on an empty vector is undefined.
        ASSERT_FALSE(world.CD.openings.empty());
        const auto& opening = world.CD.openings.back();
        EXPECT_EQ(opening.mode, "open");
        EXPECT_EQ(opening.title, row.title);
        EXPECT_EQ(opening.filter, row.filter);
        EXPECT_EQ(opening.initDir, "/kept");
        EXPECT_EQ(s.find<TextBox>(row.box)->text(), chosen);
    }
    EXPECT_EQ(world.CD.openings.size(), std::size(kRows));
    EXPECT_TRUE(world.CD2.openings.empty());
}

TEST_F(FileBrowseFixture, TheNameChosenLastIsOfferedByTheNextButtonAndCancelChangesNoBox) {
    world.CD.answer("/disks/game.st");
    s.cmdDisketteA.click();
    // std::nullopt is the answer of a cancelled dialog.
    world.CD.answer(std::nullopt);
    s.Command8.click();
    s.txtTos104.setText("/roms/old.img");
    world.CD.answer(std::nullopt);
    s.Command9.click();

    ASSERT_EQ(world.CD.openings.size(), 3u);
    // Three openings: the first finds no earlier name, the second finds the disk just chosen, and
    // the third still finds it because the cancel in between did not clear it.
    EXPECT_EQ(world.CD.openings[0].fileName, "");
    EXPECT_EQ(world.CD.openings[1].fileName, "/disks/game.st");
    EXPECT_EQ(world.CD.openings[2].fileName, "/disks/game.st");
    EXPECT_EQ(s.txtDisketteA.text(), "/disks/game.st");
    EXPECT_EQ(s.txtTos102.text(), "");
    EXPECT_EQ(s.txtTos104.text(), "/roms/old.img");
}

TEST_F(FileBrowseFixture, APickedTosFileMakesItsSlotTheDefault) {
    // Starts from another default, so that the move to the 1.62 slot can be seen.
    s.optDTos100.setValue(true);
    world.CD.answer("/roms/tos162.img");
    s.Command10.click();
    EXPECT_TRUE(s.optDTos162.value());
    EXPECT_FALSE(s.optDTos100.value());

    // A disk image runs no rule of its own: the default stays.
    world.CD.answer("/disks/b.st");
    s.cmdDisketteB.click();
    EXPECT_TRUE(s.optDTos162.value());
}

TEST_F(FileBrowseFixture, ADisabledDiskButtonOpensNoDialog) {
    s.chkSTdisk.setValue(1);
    s.chkDisableB.setValue(1);
    ASSERT_FALSE(s.cmdDisketteA.enabled());
    ASSERT_FALSE(s.cmdDisketteB.enabled());
    // An answer is waiting, so a dialog that opened after all would fill the box and fail the last
    // check too.
    world.CD.answer("/disks/a.st");
    s.cmdDisketteA.click();
    s.cmdDisketteB.click();
    EXPECT_TRUE(world.CD.openings.empty());
    EXPECT_EQ(s.txtDisketteA.text(), "");
}

TEST(FileBrowse, WithoutADialogNothingHappens) {
    auto form = fw::test::startedForm();
    form->settings().Command7.click();
    EXPECT_EQ(form->settings().txtTos100.text(), "");
}
