/*
 * Checks saving a configuration against fakes for the files, the file dialog and the message box,
 * so a test can read what was written, asked and said. A typical test starts a form on the
 * services of a FakeWorld, sets controls, queues the dialog's answers in CD2, runs the command and
 * then looks at files, CD2.openings and messageBox.shown. The answers have to be queued first,
 * because the command asks for them while it runs. The round trip at the end hands the saved bytes
 * to a second form, which holds the writer and the loader to the same format.
 */
#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"

#include "config/ConfigRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace fw;
using fw::test::FakeWorld;
using fw::test::fieldValues;
using fw::test::formState;
using fw::test::recordWith;
using fw::test::startedForm;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(ConfigRecordTable, HoldsFiftyControlsOfTheirKindInOrder) {
    auto form = startedForm();
    const config::ConfigRecord record(form->settings()); // throws if a name or kind does not match
    std::map<config::FieldKind, int> kinds;
    std::set<const forms::Control*> controls;
    for (std::size_t i = 0; i < config::kFieldCount; ++i) {
        const auto& field = record.field(i);
        // Field numbers count from 1 and the index from 0, so index 0 must hold field 1.
        EXPECT_EQ(field.number, static_cast<int>(i) + 1);
        ++kinds[field.kind];
        controls.insert(form->settings().find(field.name));
    }
    // Two fields that named the same control would leave the set smaller than the table.
    EXPECT_EQ(controls.size(), config::kFieldCount);
    // 19 + 13 + 14 + 4 = 50, so a field that changes its kind upsets two of these counts.
    EXPECT_EQ(kinds[config::FieldKind::Option], 19);
    EXPECT_EQ(kinds[config::FieldKind::Text], 13);
    EXPECT_EQ(kinds[config::FieldKind::CheckBox], 14);
    EXPECT_EQ(kinds[config::FieldKind::Slider], 4);
}

TEST(ConfigSave, WritesTheStartupRecordByteForByte) {
    FakeWorld world;
    auto form = startedForm(world.services());
    // This text is both field 16 of the record and the directory in which the dialog opens.
    form->settings().txtFenwarde.setText("C:\\FENWARDE");
    world.CD2.answer("C:\\FENWARDE\\start.fwc");

    form->settings().cmdSave.click();

    const std::string expected =
        "#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"C:\\FENWARDE\","
        "0,0,1,0,#TRUE#,#FALSE#,0,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"
        "#FALSE#,#FALSE#,#FALSE#,0,0,255,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,0,0\r\n";
    EXPECT_EQ(world.files.files.at("C:\\FENWARDE\\start.fwc"), expected);
    // Ties recordWith() to the real writer: if the format changes, this fails here instead of
    // leaving the load tests on an outdated record.
    EXPECT_EQ(expected, recordWith()); // the helper the load tests build on
    EXPECT_EQ(form->settings().txtLoad.text(), "start.fwc");
    ASSERT_EQ(world.CD2.openings.size(), 1u);
    const auto& opening = world.CD2.openings[0];
    EXPECT_EQ(opening.mode, "save");
    EXPECT_EQ(opening.title, "Fenwarde Configuration Save");
    EXPECT_EQ(opening.filter, "Fenwarde Config Files (*.fwc)|*.fwc");
    EXPECT_EQ(opening.initDir, "C:\\FENWARDE");
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST(ConfigSave, ChangesNoSettingAndLeavesThePreview) {
    FakeWorld world;
    auto form = startedForm(world.services());
    auto& s = form->settings();
    s.txtFenwarde.setText("/home/ada/fenwarde");
    // The added preview lines make a hidden recomposition visible: if the save composed the
    // preview anew, they would vanish and the states would differ.
    s.txtTos104.setText("tos104.img"); // appends "Tos = " lines that only a composition removes
    auto before = formState(s);
    world.CD2.answer("/home/ada/fenwarde/a.fwc");

    s.cmdSave.click();

    auto after = formState(s);
    // The save puts the new file name into txtLoad, so that line is dropped from both states and
    // checked separately below. The space after the name keeps controls whose names merely begin
    // with txtLoad in the comparison.
    for (auto* state : {&before, &after})
        std::erase_if(*state, [](const std::string& line) { return line.rfind("txtLoad ", 0) == 0; });
    EXPECT_EQ(after, before);
    EXPECT_EQ(s.txtLoad.text(), "a.fwc");
}

// The directory is checked before the dialog opens: without it the user gets the message, no
// dialog is shown and nothing is written.
TEST(ConfigSave, NeedsTheLauncherDirectory) {
    FakeWorld world;
    auto form = startedForm(world.services());
    form->settings().txtPaCifiST.setText("C:\\PACIFIST"); // not the directory that counts here

    form->cmdSave_Click();

    EXPECT_EQ(world.messageBox.shown,
              std::vector<std::string>{"Please set the loactions first !\nSet the Fenwarde folder, the folder "
                                       "where your configuration files are saved, on the Locations tab."});
    EXPECT_TRUE(world.CD2.openings.empty());
    EXPECT_TRUE(world.files.files.empty());
}

TEST(ConfigSave, CancelWritesNothing) {
    FakeWorld world;
    auto form = startedForm(world.services());
    form->settings().txtFenwarde.setText(" "); // spaces count as set
    form->settings().txtLoad.setText("old.fwc");
    world.CD2.answer(std::nullopt);

    form->cmdSave_Click();

    // One opening proves that the single space passed the directory check and that it was the
    // cancelled dialog that ended the save.
    EXPECT_EQ(world.CD2.openings.size(), 1u);
    EXPECT_TRUE(world.files.files.empty());
    EXPECT_EQ(form->settings().txtLoad.text(), "old.fwc");
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST(ConfigSave, FailedWriteIsReportedAndKeepsTheOldFileAndTxtLoad) {
    FakeWorld world;
    auto form = startedForm(world.services());
    form->settings().txtFenwarde.setText("/cfg");
    form->settings().txtLoad.setText("old.fwc");
    world.files.files["/cfg/a.fwc"] = "previous contents";
    // The text given here stands for the system's reason and must turn up inside the message shown
    // to the user.
    world.files.failWrite["/cfg/a.fwc"] = "No space left on device";
    world.CD2.answer("/cfg/a.fwc");

    form->cmdSave_Click();

    EXPECT_EQ(world.files.files.at("/cfg/a.fwc"), "previous contents");
    EXPECT_EQ(form->settings().txtLoad.text(), "old.fwc");
    EXPECT_THAT(
        world.messageBox.shown,
        ElementsAre("Could not save \"/cfg/a.fwc\": No space left on device. The file was not changed; "
                    "save the configuration in another folder or under another name."));
}

// A line break would split the record; the file is not written at all.
TEST(ConfigSave, RefusesATextThatNoRecordCanHold) {
    FakeWorld world;
    auto form = startedForm(world.services());
    form->settings().txtFenwarde.setText("/cfg");
    // txtHd2 is field 7, at index 6 of the table; the message counts from 1 and adds the label and
    // the tab.
    form->settings().txtHd2.setText("D:\\GAMES\nE:\\");
    world.CD2.answer("/cfg/a.fwc");

    form->cmdSave_Click();

    EXPECT_TRUE(world.files.files.empty());
    EXPECT_EQ(form->settings().txtLoad.text(), "");
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_THAT(world.messageBox.shown[0],
                HasSubstr("field 7 (Harddisk 2 on Locations): the text holds a line break"));
}

// Both commands share CD2: it keeps the last file name, and the directory
// that the last save set stays for the load.
TEST(ConfigSave, SharesItsDialogWithTheLoad) {
    FakeWorld world;
    auto form = startedForm(world.services());
    form->settings().txtFenwarde.setText("/home/ada/fw");
    // The answers are used up in order: the first save, the load, then the second save, which is
    // cancelled.
    world.CD2.answer("/home/ada/fw/one.fwc");
    world.CD2.answer("/home/ada/fw/one.fwc");
    world.CD2.answer(std::nullopt);

    form->cmdSave_Click();
    // Moves the setting away from the saved directory, so that the load's initDir below can only
    // come from the earlier save and not from the current text.
    form->settings().txtFenwarde.setText("/other");
    form->cmdLoad_Click(); // the file sets txtFenwarde back
    // Needed again because the load has just restored /home/ada/fw; the second save must then open
    // in /other, while the dialog still offers the last file name.
    form->settings().txtFenwarde.setText("/other");
    form->cmdSave_Click();

    ASSERT_EQ(world.CD2.openings.size(), 3u);
    const auto& load = world.CD2.openings[1];
    EXPECT_EQ(load.mode, "open");
    EXPECT_EQ(load.title, "Fenwarde Configuration Load");
    EXPECT_EQ(load.filter, "Fenwarde Config Files (*.fwc)|*.fwc");
    EXPECT_EQ(load.initDir, "/home/ada/fw");
    EXPECT_EQ(load.fileName, "/home/ada/fw/one.fwc");
    EXPECT_EQ(world.CD2.openings[2].initDir, "/other");
    EXPECT_EQ(world.CD2.openings[2].fileName, "/home/ada/fw/one.fwc");
}

// Random settings, assigned the way a user or a load would reach them, saved
// and loaded into a newly started form, come back field for field.
TEST(ConfigRoundTrip, RandomSettingsComeBackIntoANewForm) {
    // A fixed seed repeats the same settings on every run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20261222);
    // Commas, leading spaces, #TRUE# and "1,2" look like parts of the record itself and have to
    // survive inside a text. Double quotes and line breaks are left out because the save refuses
    // them.
    const std::vector<std::string> pieces = {"C:\\",    "ST", " ",      ",",   "ä",      "Ωmega", "日本",
                                             "tos.img", "/",  "#TRUE#", "1,2", "  lead", "é è",   "\t"};
    // Both bounds are included, so pick(0, 2) gives 0, 1 or 2.
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    for (int round = 0; round < 300; ++round) {
        FakeWorld first;
        auto a = startedForm(first.services());
        const config::ConfigRecord record(a->settings());
        for (std::size_t i = 0; i < config::kFieldCount; ++i) {
            switch (record.field(i).kind) {
            case config::FieldKind::Option:
                // True in about one case of three. Selecting a button clears the others of its
                // group, so a later field can undo an earlier one; this is why the comparison
                // below reads the controls of the first form and not the values picked here.
                record.option(i).setValue(pick(0, 2) == 0);
                break;
            case config::FieldKind::CheckBox:
                record.checkBox(i).setValue(pick(0, 2));
                break;
            case config::FieldKind::Slider: {
                auto& slider = record.slider(i);
                // Stays within the slider's own range, since setValue throws ValueRefused outside
                // it.
                slider.setValue(pick(slider.min(), slider.max()));
                break;
            }
            case config::FieldKind::Text: {
                std::string text;
                for (int n = pick(0, 5); n > 0; --n)
                    text += pieces[static_cast<std::size_t>(pick(0, 13))];
                record.text(i).setText(text);
                break;
            }
            }
        }
        // An empty directory would stop the save with a message; any other text, even a space,
        // counts as set.
        if (a->settings().txtFenwarde.text().empty()) a->settings().txtFenwarde.setText("C:\\FW");
        first.CD2.answer("C:\\FW\\r.fwc");
        a->cmdSave_Click();
        // The streamed part is evaluated only when the assertion fails, and then shown has a first
        // entry.
        ASSERT_TRUE(first.messageBox.shown.empty()) << first.messageBox.shown[0];
        const std::string saved = first.files.files.at("C:\\FW\\r.fwc");

        FakeWorld second;
        second.files.files["/x/r.fwc"] = saved;
        auto b = startedForm(second.services());
        ASSERT_TRUE(b->config().loadFile("/x/r.fwc")) << second.messageBox.shown.at(0) << "\n" << saved;

        // Stops at the first round that differs and prints the saved record, which is enough to
        // replay the load.
        ASSERT_EQ(fieldValues(b->settings()), fieldValues(a->settings())) << saved;
        EXPECT_EQ(b->settings().txtLoad.text(), "r.fwc");
    }
}

} // namespace
