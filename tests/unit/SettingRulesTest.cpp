/*
 * Checks how a change to one launch-setting control spreads to other controls and to the INI
 * preview list. A table drives most of it: for each entry a new form is built and taken through
 * Form_Load, the entry's steps assign to controls in order, and its check reads the settled state.
 * The order of steps matters, because rules run inside each assignment and the next step meets
 * what they left. Appended preview lines pile up until a tab switch rebuilds the list, so several
 * entries end their steps with one. Separate tests at the end cover what a final state cannot
 * show: the values passed through during a drag, the order of nested actions, and controls that
 * trigger nothing.
 */
#include "StartedForm.h"

#include <gtest/gtest.h>

using fw::test::startedForm;
using fw::test::tosLines;

namespace {

using Settings = fw::settings::LaunchSettings;

// Types text into a box one character at a time, as the user does.
void type(fw::forms::TextBox& box, const std::string& text) {
    // The box is read again for each character, so a rule that rewrites it between two keystrokes
    // affects the next one. Typing "bc" into an empty box makes two changes, "b" and then "bc",
    // where a single setText would make one.
    for (char c : text)
        box.setText(box.text() + c);
}

// Removes the last character as one change. The box must hold text, since pop_back on an empty
// string is undefined.
void backspace(fw::forms::TextBox& box) {
    std::string text = box.text();
    text.pop_back();
    box.setText(text);
}

// One rule case: assignments made as a user (or a load) would make them, then
// the state they must leave. `check` runs EXPECTs on the settings and preview.
struct RuleCase {
    const char* name;
    std::function<void(Settings&)> steps;
    std::function<void(const Settings&)> check;
    // GoogleTest finds this through the argument's type and prints the case name in failures,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state: the form is made in the test body, so no case sees what another one changed.
class RuleCases : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleCases, LeaveTheExpectedState) {
    // The form owns the settings that steps and check receive by reference, so it has to live
    // until both have run.
    auto form = startedForm();
    GetParam().steps(form->settings());
    GetParam().check(form->settings());
}

std::string line(const Settings& s, const std::string& key) {
    for (const auto& l : s.lstINI.items())
        if (l.rfind(key, 0) == 0) return l;
    return "<none>";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleCases,
    testing::Values(
        RuleCase{"VolumeSevenTypedAfterZeroMovesTheSliderAndRewritesTheBox",
                 [](Settings& s) {
                     // Moving the slider to 0 also puts "0" in the box, which is why the keystroke
                     // lands behind a zero. "07" is then read as 7, the slider moves from 0 to 7,
                     // and its own action writes the plain "7" back.
                     s.sldVol.setValue(0);
                     type(s.txtVol, "7"); // "0" becomes "07"
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.sldVol.value(), 7);
                     EXPECT_EQ(s.txtVol.text(), "7");
                 }},
        RuleCase{"VolumeZeroSevenStaysAsTypedWhenTheSliderIsAlreadyThere",
                 [](Settings& s) {
                     // With the slider at 7 already, "07" asks for the value it has. Nothing
                     // moves, so no slider action runs to tidy the text.
                     s.sldVol.setValue(7);
                     s.txtVol.setText("07");
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.sldVol.value(), 7);
                     EXPECT_EQ(s.txtVol.text(), "07");
                 }},
        RuleCase{"VolumeTextThatIsNoNumberInRangeLeavesTheSlider",
                 [](Settings& s) {
                     // The texts cover empty, letters, one above the top value 255, a negative, a
                     // space on either side, and a number too large for an integer type. The
                     // slider is checked once, after the last: had "1 " been read as 1, the slider
                     // would still stand there, as the later texts do not move it back.
                     for (const char* text : {"", "abc", "256", "-1", "1 ", " 1", "99999999999999999999"})
                         s.txtVol.setText(text);
                     // One past the top of the sensitivity range; the next case shows that 10 is
                     // still accepted.
                     s.txtSens.setText("11");
                 },
                 [](const Settings& s) {
                     // 255 and 5 are the positions the sliders have after startup, since no step
                     // here moves them.
                     EXPECT_EQ(s.sldVol.value(), 255);
                     EXPECT_EQ(s.txtVol.text(), "99999999999999999999");
                     EXPECT_EQ(s.sldSens.value(), 5);
                     EXPECT_EQ(s.txtSens.text(), "11");
                 }},
        RuleCase{"SensitivityTextMovesItsSlider", [](Settings& s) { s.txtSens.setText("10"); },
                 [](const Settings& s) { EXPECT_EQ(s.sldSens.value(), 10); }},
        RuleCase{"TypingIntoTheDelayBoxChangesNoSetting",
                 [](Settings& s) {
                     s.txtDelay.setText("9");
                     // The tab switch rebuilds the preview. Without it the Kbdelay line would be
                     // the one from startup and would prove nothing about the typed 9.
                     s.SSTab1.setTab(1);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.sldDelay.value(), 2);
                     EXPECT_EQ(s.txtDelay.text(), "9");
                     EXPECT_EQ(line(s, "Kbdelay"), "Kbdelay = 2");
                 }},
        RuleCase{"TheNextDelaySliderMoveOverwritesTheBox",
                 [](Settings& s) {
                     // The link runs one way: the box does not move the slider, but a slider move
                     // from 2 to 3 replaces the 9.
                     s.txtDelay.setText("9");
                     s.sldDelay.setValue(3);
                 },
                 [](const Settings& s) { EXPECT_EQ(s.txtDelay.text(), "3"); }},
        RuleCase{"FrameSliderMirrorsIntoTheLabel", [](Settings& s) { s.sldFrame.setValue(10); },
                 [](const Settings& s) { EXPECT_EQ(s.lblFrame.caption(), "10"); }},
        RuleCase{"DriveAOnEmptiesAndGreysTheBoxAndBrowse",
                 [](Settings& s) {
                     // The path goes in before the drive is switched, so that there is something
                     // to empty.
                     s.txtDisketteA.setText("a.st");
                     s.chkSTdisk.setValue(1);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.txtDisketteA.text(), "");
                     EXPECT_FALSE(s.txtDisketteA.enabled());
                     EXPECT_FALSE(s.cmdDisketteA.enabled());
                 }},
        RuleCase{"DriveAOffAgainEnablesBothAndLeavesTheBoxEmpty",
                 [](Settings& s) {
                     s.txtDisketteA.setText("a.st");
                     s.chkSTdisk.setValue(1);
                     // Switching back only enables the controls again; "a.st" is not remembered.
                     s.chkSTdisk.setValue(0);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.txtDisketteA.text(), "");
                     EXPECT_TRUE(s.txtDisketteA.enabled());
                     EXPECT_TRUE(s.cmdDisketteA.enabled());
                 }},
        RuleCase{"DriveBAtTwoCountsAsOffAndKeepsThePath",
                 [](Settings& s) {
                     // Value 1 empties and greys the box, yet code can still set its text. Value 2
                     // then takes the same branch as 0, which enables the controls and leaves
                     // "b.st" alone. Only 1 counts as on here, unlike the mouse driver check box,
                     // where 2 counts as on too.
                     s.chkDisableB.setValue(1);
                     s.txtDisketteB.setText("b.st");
                     s.chkDisableB.setValue(2);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.txtDisketteB.text(), "b.st");
                     EXPECT_TRUE(s.txtDisketteB.enabled());
                     EXPECT_TRUE(s.cmdDisketteB.enabled());
                 }},
        RuleCase{"ComButtonsCannotBeChosenWhileTheMouseDriverIsOff",
                 [](Settings& s) {
                     // The mouse driver is off after startup, so each choice is undone at once and
                     // the group ends with no button selected.
                     s.optCom1.setValue(true);
                     s.optCom2.setValue(true);
                 },
                 [](const Settings& s) { EXPECT_EQ(s.comGroup.selected(), nullptr); }},
        RuleCase{"MouseDriverOnSelectsComOneAndKeepsAChosenButton",
                 [](Settings& s) {
                     // The driver has to be switched on first, because a button chosen while it is
                     // off does not stay chosen.
                     s.chkIntMouse.setValue(1);
                     s.optCom2.setValue(true);
                 },
                 [](const Settings& s) { EXPECT_EQ(s.comGroup.selected(), &s.optCom2); }},
        RuleCase{"MouseDriverOffClearsBothComButtons",
                 [](Settings& s) {
                     s.chkIntMouse.setValue(1);
                     s.optCom2.setValue(true);
                     s.chkIntMouse.setValue(0);
                 },
                 [](const Settings& s) { EXPECT_EQ(s.comGroup.selected(), nullptr); }},
        RuleCase{"MouseDriverAtTwoCountsAsOnForMouseAndComRules",
                 [](Settings& s) {
                     // The rules for this box treat any value tried here other than 0 as on, so
                     // the second button stays chosen just as with value 1.
                     s.chkIntMouse.setValue(2);
                     s.optCom2.setValue(true);
                 },
                 [](const Settings& s) { EXPECT_EQ(s.comGroup.selected(), &s.optCom2); }},
        RuleCase{"MonochromeTurnsTruecolorOffAndGreysIt", [](Settings& s) { s.optMonochrome.setValue(true); },
                 [](const Settings& s) {
                     EXPECT_EQ(s.chkTruecolor.value(), 0);
                     EXPECT_FALSE(s.chkTruecolor.enabled());
                     EXPECT_EQ(s.TruecolorFlag, 0);
                 }},
        RuleCase{"ColourAfterMonochromeTurnsTruecolorBackOn",
                 [](Settings& s) {
                     // Starting from off shows that choosing Colour sets the box to 1 outright and
                     // does not bring back its earlier value.
                     s.chkTruecolor.setValue(0); // off before Monochrome was chosen
                     s.optMonochrome.setValue(true);
                     s.optColour.setValue(true);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.chkTruecolor.value(), 1);
                     EXPECT_TRUE(s.chkTruecolor.enabled());
                     EXPECT_EQ(s.TruecolorFlag, 1);
                 }},
        RuleCase{"TypingIntoAnEmptyTosBoxEnablesAndSelectsItsDefault",
                 [](Settings& s) { type(s.txtTos104, "t"); },
                 [](const Settings& s) {
                     // The radio button for a TOS version can be used once its path box holds
                     // text; the same keystroke also selects it.
                     EXPECT_TRUE(s.optDTos104.enabled());
                     EXPECT_EQ(s.defaultTosGroup.selected(), &s.optDTos104);
                     EXPECT_TRUE(tosLines(s).empty()); // no default was selected before the keystroke
                 }},
        RuleCase{"EachTosKeystrokeAppendsOneMoreBlock",
                 [](Settings& s) {
                     // This first path appends nothing, as no default exists yet. Afterwards each
                     // keystroke writes its block before the default moves, so the block for "b"
                     // still ends with the path of 1.00.
                     s.txtTos100.setText("a.img"); // default 1.00, one "Tos = " block per later keystroke
                     type(s.txtTos102, "bc");
                 },
                 [](const Settings& s) {
                     // 1st keystroke on 1.02: the block for default 1.00, which comes last;
                     // 2nd: the default is now 1.02, whose path "bc" comes last.
                     EXPECT_EQ(tosLines(s), (std::vector<std::string>{"Tos = b", "Tos = a.img", "Tos = a.img",
                                                                      "Tos = bc"}));
                     // 45 is the length of the preview without TOS lines; two keystrokes add two
                     // lines each.
                     EXPECT_EQ(s.lstINI.count(), 45u + 4u);
                 }},
        RuleCase{"EmptyingATosBoxStillMakesItTheDefault",
                 [](Settings& s) {
                     s.txtTos100.setText("a.img");
                     s.txtTos206.setText("e");
                     backspace(s.txtTos206);
                     // Choosing 1.00 by hand moves the default away, so the second round of typing
                     // and erasing has to bring it back to 2.06 by itself.
                     s.optDTos100.setValue(true);
                     s.txtTos206.setText("x");
                     backspace(s.txtTos206);
                     // Drops the blocks that the keystrokes appended. The rebuilt list has one TOS
                     // line, because an empty path gives none even when its version is the
                     // default.
                     s.SSTab1.setTab(2);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(s.defaultTosGroup.selected(), &s.optDTos206);
                     EXPECT_FALSE(s.optDTos206.enabled());
                     EXPECT_EQ(tosLines(s), (std::vector<std::string>{"Tos = a.img"}));
                 }},
        RuleCase{"TabSwitchReplacesEveryAppendedBlock",
                 [](Settings& s) {
                     s.txtTos100.setText("a.img");
                     // Leaves blocks for "a.imgx", "a.imgxy" and "a.imgxyz" in the preview, which
                     // the tab switch then replaces by a single line: 45 + 1 = 46.
                     type(s.txtTos100, "xyz");
                     s.SSTab1.setTab(5);
                 },
                 [](const Settings& s) {
                     EXPECT_EQ(tosLines(s), (std::vector<std::string>{"Tos = a.imgxyz"}));
                     EXPECT_EQ(s.lstINI.count(), 46u);
                 }},
        RuleCase{"SettingsReachThePreviewOnlyAtTheNextTabSwitch",
                 [](Settings& s) { s.txtHd1.setText("C:\\HD"); },
                 [](const Settings& s) { EXPECT_EQ(line(s, "Mount="), "<none>"); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(Rules, SliderDragMirrorsOnEveryMove) {
    auto form = startedForm();
    auto& s = form->settings();
    std::vector<std::string> seen;
    // Subscribing after startup keeps the caption changes made by Form_Load out of the list.
    s.lblFrame.subscribe([&] { seen.push_back(s.lblFrame.caption()); });
    s.sldFrame.beginDrag();
    s.sldFrame.dragTo(4);
    s.sldFrame.dragTo(6);
    // Compared before endDrag, so both captions must have come from the moves themselves and not
    // from the release.
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "6"}));
    s.sldFrame.endDrag();
    EXPECT_EQ(s.lblFrame.caption(), "6");
}

TEST(Rules, AVolumeKeystrokeRunsAChainOfThreeActionsAndStops) {
    auto form = startedForm();
    auto& s = form->settings();
    auto& rules = form->rules();
    // Done before the recording actions are set, so this move is not in the list and the box
    // starts at "0".
    s.sldVol.setValue(0);
    std::vector<std::string> actions;
    s.txtVol.setChangeAction([&] {
        // Recorded before the rule is called, since the rule sets off the next action inside the
        // call. Recording afterwards would list the chain backwards.
        actions.push_back("txtVol_Change");
        rules.txtVol_Change();
    });
    s.sldVol.setChangeAction([&] {
        actions.push_back("SldVol_Change");
        rules.SldVol_Change();
    });
    type(s.txtVol, "7");
    // "07" moves the slider from 0 to 7, the slider writes "7" over "07", and that second text
    // change asks for 7 again. The slider is there already, so the chain ends.
    EXPECT_EQ(actions, (std::vector<std::string>{"txtVol_Change", "SldVol_Change", "txtVol_Change"}));
}

TEST(Rules, OnlyTheNamedControlsHaveActions) {
    auto form = startedForm();
    auto& s = form->settings();
    // A copy, so lines added to the preview later cannot slip into the expected value.
    const auto before = s.lstINI.items();
    // Controls without actions change their own value and nothing else.
    s.chkTruecolor.setValue(1);
    s.optDTos100.setValue(true);
    s.optLineMode.setValue(true);
    s.opt8MB.setValue(true);
    s.optMinimize.setValue(true);
    s.chkJoystick.setValue(1);
    s.txtHd1.setText("x");
    s.txtPaCifiST.setText("y");
    EXPECT_EQ(s.lstINI.items(), before);
    // Ticking the box does not set the flag; in the cases above the flag becomes 1 when Colour is
    // chosen.
    EXPECT_EQ(s.TruecolorFlag, 0);
    // Selecting a default from code does not enable its button; that takes text in the matching
    // path box.
    EXPECT_FALSE(s.optDTos100.enabled());
}
