/*
 * Starts a form through the shared helper, changes its settings and compares the composed preview
 * in lstINI with literal lines. The preview has 45 fixed lines, followed by one "Tos = " line for
 * each filled TOS slot as long as a default slot is selected. Tests that change settings call
 * fullComposition before they read the preview or the switch fields, because both are written from
 * the settings at that moment. The name lookup of the settings and the fixed-width text field are
 * tested on their own, without a form.
 */
#include "StartedForm.h"

#include <gtest/gtest.h>

#include <set>

using fw::test::startedForm;
using fw::test::tosLines;

namespace {

// An empty disk path composes as 255 blanks instead of dropping its line, which keeps the fixed
// part at 45 lines whichever paths are filled.
const std::string k255(255, ' ');

// Whole strings are compared, so trailing blanks count: "No " is padded to the length of "Yes",
// the Render value to 10 characters and Ramsize to 3, while the slider numbers and the 68030 line
// carry no padding.
std::vector<std::string> startupLines() {
    return {
        "; This PaCifiST ini was made with Fenwarde",
        "; Fenwarde, the PaCifiST launcher, by the Fenwarde developers",
        "",
        "[Video]",
        "",
        "Monochrome = No ",
        "Refreshrate = 1",
        "Fastvideo = No ",
        "Truecolor = No ",
        "Render = screen    ",
        "",
        "[System]",
        "",
        "Pcdrive = No ",
        "",
        "Autorun= No ",
        "",
        "Ramsize = 1  ",
        "",
        "Kbdelay = 2",
        "Leds = No ",
        "",
        "68030 = No",
        "",
        "Sound = No ",
        "Samples = No ",
        "Volume = 255",
        "",
        "Serial = No ",
        "Parallel = No ",
        "Internalmouse = No ",
        "Mousecom = 1",
        "Sensibility = 5",
        "Joystick = No ",
        "",
        "[Loacations]",
        "",
        k255,
        k255,
        k255,
        k255,
        "",
        k255,
        k255,
        "",
    };
}

// The value of the preview line that begins with `key`.
std::string lineStartingWith(const fw::settings::LaunchSettings& s, const std::string& key) {
    // rfind with position 0 can match at the start of a line and nowhere else. The first match
    // wins, which matters for "Mount=" and "Image = ", where several lines can share the prefix;
    // the cases below fill one such path at a time.
    for (const auto& line : s.lstINI.items())
        if (line.rfind(key, 0) == 0) return line;
    // A missing line gives a text that names the key, so the failed comparison shows what was
    // sought.
    return "<no line " + key + ">";
}

} // namespace

// Comparing the whole list checks order, padding and count at once; a single "Tos = " line would
// make 46 entries and fail.
TEST(Startup, Composes45ExactLinesAndNoTosLine) {
    auto form = startedForm();
    EXPECT_EQ(form->settings().lstINI.items(), startupLines());
}

TEST(Startup, LeavesTheSettingsInTheirStartupState) {
    auto form = startedForm();
    const auto& s = form->settings();
    EXPECT_EQ(s.txtVol.text(), "255");
    EXPECT_EQ(s.txtSens.text(), "5");
    EXPECT_EQ(s.txtDelay.text(), "2");
    EXPECT_EQ(s.lblFrame.caption(), "1");
    EXPECT_EQ(s.sldFrame.value(), 1);
    EXPECT_EQ(s.sldDelay.value(), 2);
    EXPECT_EQ(s.sldVol.value(), 255);
    EXPECT_EQ(s.sldSens.value(), 5);
    // The port number is kept apart from the COM options: it is 1 here although comGroup has no
    // selection.
    EXPECT_EQ(s.Mousecom, 1);
    EXPECT_EQ(s.TruecolorFlag, 0);
    EXPECT_EQ(s.chkTruecolor.value(), 0); // although Colour is selected
    EXPECT_TRUE(s.optColour.value());
    EXPECT_TRUE(s.optScreenMode.value());
    EXPECT_TRUE(s.opt1MB.value());
    EXPECT_TRUE(s.optNoAction.value());
    EXPECT_EQ(s.launchAction(), fw::settings::LaunchAction::NoAction);
    EXPECT_EQ(s.comGroup.selected(), nullptr);
    EXPECT_EQ(s.defaultTosGroup.selected(), nullptr);
    // A slot with an empty path has its default option greyed; the TOS tests below show that
    // filling the path enables it.
    for (const auto& slot : s.tosSlots()) {
        EXPECT_FALSE(slot.defaultOption->enabled()) << slot.version;
        EXPECT_TRUE(slot.path->text().empty());
    }
    // controls() hands out base pointers, so the cast picks out the check boxes and skips the
    // other kinds.
    for (auto* control : s.controls()) {
        if (auto* check = dynamic_cast<fw::forms::CheckBox*>(control)) {
            EXPECT_EQ(check->value(), 0) << check->name();
            EXPECT_TRUE(check->enabled()) << check->name();
        }
    }
    // Both switch fields are 10 characters wide, so no switch reads as ten blanks and not as an
    // empty string.
    EXPECT_EQ(form->fields().YmrecordSwitch.read(), std::string(10, ' '));
    EXPECT_EQ(form->fields().MaxspeedSwitch.read(), std::string(10, ' '));
}

TEST(Settings, EveryControlIsFoundByItsName) {
    fw::settings::LaunchSettings s;
    EXPECT_EQ(s.find<fw::forms::CheckBox>("chkSTdisk"), &s.chkSTdisk);
    EXPECT_EQ(s.find<fw::forms::Slider>("sldVol"), &s.sldVol);
    EXPECT_EQ(s.find("nothing"), nullptr);
    // insert reports false for a name already in the set, so a duplicate is named in the failure.
    // With unique names the set's size is the number of controls, and adding a control means
    // raising 78.
    std::set<std::string> names;
    for (auto* control : s.controls())
        EXPECT_TRUE(names.insert(control->name()).second) << control->name();
    EXPECT_EQ(names.size(), 78u);
}

TEST(FixedField, PadsCutsAndCountsCharacters) {
    fw::emulator::FixedField field(3);
    field.store("No");
    EXPECT_EQ(field.read(), "No ");
    field.store("abcdef");
    EXPECT_EQ(field.read(), "abc");
    field.store("");
    EXPECT_EQ(field.read(), "   ");
    field.store("\xC3\xA9t\xC3\xA9s"); // "étés": 4 characters, 6 bytes
    // The cut falls after three characters, which are 5 bytes here; a cut after 3 bytes would keep
    // just two characters.
    EXPECT_EQ(field.read(), "\xC3\xA9t\xC3\xA9");
    field.store("\xC3\xA9");
    EXPECT_EQ(field.read(), "\xC3\xA9  ");

    const std::string e6 = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; // 6 characters, 12 bytes
    fw::emulator::FixedField wide(12);
    // A width counted in bytes would already be full at 12; these are 6 characters, so 6 blanks
    // must follow.
    wide.store(e6);
    EXPECT_EQ(wide.read(), e6 + std::string(6, ' '));
    // The two-part store joins its arguments before cutting: "Mount=" takes 6 of the 12
    // characters, the six accented letters take the rest, and "abcdefgh" falls away.
    wide.store("Mount=", e6 + "abcdefgh");
    EXPECT_EQ(wide.read(), "Mount=" + e6);
}

// One case of the composer: a change of the settings and the lines it must give.
struct ComposerCase {
    const char* name;
    std::function<void(fw::settings::LaunchSettings&)> change;
    std::vector<std::pair<std::string, std::string>> lines; // key prefix -> whole line
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name;
    // without it a failing parameter would be printed as raw bytes.
    friend void PrintTo(const ComposerCase& c, std::ostream* os) { *os << c.name; }
};

class ComposerCases : public testing::TestWithParam<ComposerCase> {};

TEST_P(ComposerCases, ComposesTheExpectedLines) {
    auto form = startedForm();
    GetParam().change(form->settings());
    // Composing outright keeps the expected lines independent of whether a changed control
    // recomposes by itself.
    form->fullComposition();
    for (const auto& [key, line] : GetParam().lines)
        EXPECT_EQ(lineStartingWith(form->settings(), key), line) << key;
    // Counting the TOS lines apart leaves 45 for the fixed part, so a lost or doubled line shows
    // even when the case names no key for it.
    EXPECT_EQ(form->settings().lstINI.count(), 45u + tosLines(form->settings()).size());
}

// The path cases turn on the line width of 255. "Mount=" takes 6 characters and leaves 249, so a
// 250th is lost; "Image = " takes 8 and leaves 247, so a path of 300 loses 53. "Image = A.ST" has
// 12 characters and gets 243 blanks. The last lambda turns the case names into test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Composer, ComposerCases,
    testing::Values(ComposerCase{"CheckBoxAtTwoCountsAsOn",
                                 [](auto& s) {
                                     // The value 2 gives "Yes" in these lines. chkYMrec and
                                     // chkMaxSpeed are not in the list, because they follow a
                                     // stricter rule, tested in SwitchesOnlyAtExactlyOne.
                                     for (auto* c : {&s.chkFastvideo, &s.chkSTdisk, &s.chkAutorun, &s.chkLED,
                                                     &s.chkSoundchip, &s.chkSamples, &s.chkSerial,
                                                     &s.chkParallel, &s.chkJoystick, &s.chkTruecolor})
                                         c->setValue(2);
                                 },
                                 {{"Fastvideo", "Fastvideo = Yes"},
                                  {"Pcdrive", "Pcdrive = Yes"},
                                  {"Autorun", "Autorun= Yes"},
                                  {"Leds", "Leds = Yes"},
                                  {"Sound", "Sound = Yes"},
                                  {"Samples", "Samples = Yes"},
                                  {"Serial", "Serial = Yes"},
                                  {"Parallel", "Parallel = Yes"},
                                  {"Joystick", "Joystick = Yes"},
                                  {"Truecolor", "Truecolor = Yes"}}},
                    ComposerCase{"NoRenderMemoryOrColourOptionSelected",
                                 [](auto& s) {
                                     // With no option selected the composer falls back to mixed,
                                     // 14 and No. The first two differ from the startup values
                                     // screen and 1, so a line left over from startup would be
                                     // noticed.
                                     s.optScreenMode.setValue(false);
                                     s.opt1MB.setValue(false);
                                     s.optColour.setValue(false);
                                 },
                                 {{"Render", "Render = mixed     "},
                                  {"Ramsize", "Ramsize = 14 "},
                                  {"Monochrome", "Monochrome = No "}}},
                    ComposerCase{"SelectedOptionsFeedTheirValues",
                                 [](auto& s) {
                                     // The startup options are not switched off first; selecting
                                     // another member is enough to change the line.
                                     s.optCustomMode.setValue(true);
                                     s.opt12MB.setValue(true);
                                     s.optMonochrome.setValue(true);
                                 },
                                 {{"Render", "Render = custom    "},
                                  {"Ramsize", "Ramsize = 12 "},
                                  {"Monochrome", "Monochrome = Yes"}}},
                    ComposerCase{"InternalMouseOnWithNoComOption",
                                 [](auto& s) {
                                     // With the internal mouse on and optCom1 off the port becomes
                                     // 2, even though the case does not select optCom2.
                                     s.chkIntMouse.setValue(1);
                                     s.optCom1.setValue(false);
                                 },
                                 {{"Internalmouse", "Internalmouse = Yes"}, {"Mousecom", "Mousecom = 2"}}},
                    ComposerCase{"SlidersAtTheirEnds",
                                 [](auto& s) {
                                     // Slider numbers are written as they are: 0 still gives a
                                     // digit, and 10 is not cut.
                                     s.sldVol.setValue(0);
                                     s.sldFrame.setValue(10);
                                     s.sldSens.setValue(0);
                                     s.sldDelay.setValue(10);
                                 },
                                 {{"Volume", "Volume = 0"},
                                  {"Refreshrate", "Refreshrate = 10"},
                                  {"Sensibility", "Sensibility = 0"},
                                  {"Kbdelay", "Kbdelay = 10"}}},
                    ComposerCase{"HardDiskPathOf249FillsTheLineExactly",
                                 [](auto& s) { s.txtHd2.setText(std::string(249, 'h')); },
                                 {{"Mount=", "Mount=" + std::string(249, 'h')}}},
                    ComposerCase{"HardDiskPathOf250LosesItsLastCharacter",
                                 [](auto& s) { s.txtHd1.setText(std::string(249, 'h') + "X"); },
                                 {{"Mount=", "Mount=" + std::string(249, 'h')}}},
                    ComposerCase{"DriveImageKeeps247Characters",
                                 [](auto& s) { s.txtDisketteB.setText(std::string(300, 'd')); },
                                 {{"Image = ", "Image = " + std::string(247, 'd')}}},
                    ComposerCase{"ShortImagePathIsPaddedTo255",
                                 [](auto& s) { s.txtDisketteA.setText("A.ST"); },
                                 {{"Image = ", "Image = A.ST" + std::string(255 - 12, ' ')}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Composer, SwitchesOnlyAtExactlyOne) {
    auto form = startedForm();
    auto& s = form->settings();
    const std::string blank(10, ' ');
    struct Case {
        int ym, max;
        std::string ymField, maxField;
    } cases[] = {{1, 1, "/ymrecord ", "/maxspeed "}, {2, 2, blank, blank}, {0, 1, blank, "/maxspeed "}};
    // One form serves the three steps in turn, so the step with 2 also proves that a switch
    // written by the step before is blanked again.
    for (const auto& c : cases) {
        s.chkYMrec.setValue(c.ym);
        s.chkMaxSpeed.setValue(c.max);
        form->fullComposition();
        EXPECT_EQ(form->fields().YmrecordSwitch.read(), c.ymField) << c.ym;
        EXPECT_EQ(form->fields().MaxspeedSwitch.read(), c.maxField) << c.max;
    }
}

TEST(Composer, MousecomKeepsItsValueWhileTheInternalMouseIsOff) {
    auto form = startedForm();
    auto& s = form->settings();
    s.chkIntMouse.setValue(1);
    s.optCom2.setValue(true);
    form->fullComposition();
    EXPECT_EQ(s.Mousecom, 2);
    // Switching the mouse off does not reset the stored port: the line keeps 2 instead of going
    // back to the startup value 1.
    s.chkIntMouse.setValue(0);
    form->fullComposition();
    EXPECT_EQ(lineStartingWith(s, "Internalmouse"), "Internalmouse = No ");
    EXPECT_EQ(lineStartingWith(s, "Mousecom"), "Mousecom = 2");
}

TEST(Composer, DefaultTosIsLastAndTheOthersKeepSlotOrder) {
    auto form = startedForm();
    auto& s = form->settings();
    const std::string longPath(400, 't'); // "Tos = " lines are never cut
    s.txtTos100.setText("a.img");
    s.txtTos102.setText("b.img");
    s.txtTos104.setText("c.img");
    s.txtTos162.setText(longPath);
    s.txtTos206.setText("e.img");
    // Filling a path makes its slot the default, which would be 206 by now; this moves the default
    // to a slot in the middle, so that its line has to leave slot order.
    s.optDTos104.setValue(true);
    form->fullComposition();
    EXPECT_EQ(tosLines(s), (std::vector<std::string>{"Tos = a.img", "Tos = b.img", "Tos = " + longPath,
                                                     "Tos = e.img", "Tos = c.img"}));
    for (const auto& slot : s.tosSlots())
        EXPECT_TRUE(slot.defaultOption->enabled());

    s.txtTos104.setText(""); // the default slot empty: nothing after the others
    // Selected again after the path was emptied, so the test does not depend on what emptying does
    // to the default.
    s.optDTos104.setValue(true);
    form->fullComposition();
    EXPECT_EQ(tosLines(s),
              (std::vector<std::string>{"Tos = a.img", "Tos = b.img", "Tos = " + longPath, "Tos = e.img"}));
    // Greying and selection are independent. The empty slot's option is disabled yet stays
    // selected, and that is enough for the other four paths to be listed.
    EXPECT_FALSE(s.optDTos104.enabled());
    EXPECT_TRUE(s.optDTos104.value());
}

TEST(Composer, NoDefaultSelectedGivesNoTosLine) {
    auto form = startedForm();
    auto& s = form->settings();
    s.txtTos100.setText("a.img");
    s.txtTos206.setText("e.img");
    // The slot filled last had become the default; clearing its option leaves the group without a
    // choice, and then even filled slots give no line.
    s.optDTos206.setValue(false);
    form->fullComposition();
    EXPECT_TRUE(tosLines(s).empty());
    EXPECT_TRUE(s.optDTos100.enabled());
}

TEST(Composer, LstTosTwiceAppendsTwice) {
    auto form = startedForm();
    auto& s = form->settings();
    s.txtTos100.setText("a.img");
    s.txtTos102.setText("b.img");
    form->fullComposition();
    // lstTos adds its block without clearing the list, so calling it after a full composition
    // repeats the lines.
    form->lstTos();
    EXPECT_EQ(tosLines(s),
              (std::vector<std::string>{"Tos = a.img", "Tos = b.img", "Tos = a.img", "Tos = b.img"}));
    // Items count from 0, so index 45 is the first entry after the fixed lines.
    EXPECT_EQ(s.lstINI.item(45), "Tos = a.img");
}
