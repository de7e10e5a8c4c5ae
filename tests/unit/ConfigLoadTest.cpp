/*
 * Loads configuration texts from a fake file system into a started form and checks the settings,
 * the preview and the message box afterwards. A configuration is a run of 50-field records that
 * are applied in turn, with the form's own rules reacting to the values as they change. The tests
 * cover how those rules and the file's values combine, which hand-edited spellings are accepted,
 * and how faults are reported. A load either succeeds and composes the preview once, or fails with
 * one message and leaves the form as it was. Bench supplies the form, the fakes and the
 * composition counter, and a fresh one is built for each case so that no state carries over.
 */
#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace fw;
using fw::test::FakeWorld;
using fw::test::fieldValues;
using fw::test::formState;
using fw::test::recordWith;
using fw::test::startedForm;
using fw::test::tosLines;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Settings = settings::LaunchSettings;

// A started form with fake services and a way to put files in place.
struct Bench {
    // Members are built in this order and destroyed in reverse: the form needs the services of
    // world, and s refers into the form, so world must come first and outlive both.
    FakeWorld world;
    std::unique_ptr<app::frmMain> form = startedForm(world.services());
    Settings& s = form->settings();
    // Counts clearings of the preview, which stand for full compositions; appending lines with
    // lstTos does not count.
    int compositions = 0;

    // The subscription starts after startedForm has returned, so compositions made during startup
    // are not counted. The lambda holds this, so a Bench must stay where it was built.
    Bench() {
        s.lstINI.subscribeList([this](const forms::ListBox::Change& change) {
            if (change.kind == forms::ListBox::Change::Kind::Cleared) ++compositions;
        });
    }
    // Stores the text under the path, replacing an earlier file there, and loads it at once. The
    // result is that of loadFile: true when the load succeeded, false when it was refused.
    bool load(const std::string& text, const std::string& path = "/cfg/new.fwc") {
        world.files.files[path] = text;
        return form->config().loadFile(path);
    }
};

// The preview as a full composition would leave it now.
std::vector<std::string> recomposed(app::frmMain& form) {
    // This changes the form under test and raises the Bench counter, so check the number of
    // compositions before calling it.
    form.fullComposition();
    return form.settings().lstINI.items();
}

// One load: before prepares the form, file is the text to load, and check looks at the outcome.
// check also gets the form because the switch fields are reached through it and not through the
// settings.
struct LoadCase {
    const char* name;
    std::function<void(Settings&)> before;
    std::string file;
    std::function<void(Settings&, app::frmMain&)> check;
};

TEST(ConfigLoad, CasesThatMatter) {
    const auto nothing = [](Settings&) {};
    const std::vector<LoadCase> cases = {
        {"two records: the second wins, the rules ran for both", nothing,
         recordWith({{"txtDisketteA", "\"a.st\""}, {"chkSTdisk", "1"}, {"sldVol", "10"}}) +
             recordWith({{"txtDisketteA", "\"b.st\""}, {"chkSTdisk", "1"}, {"sldVol", "20"}}),
         [](Settings& s, app::frmMain&) {
             // The first record's drive rule greyed the box; the second record
             // assigned its path while chkSTdisk stayed 1, so no rule ran again.
             EXPECT_EQ(s.txtDisketteA.text(), "b.st");
             EXPECT_FALSE(s.txtDisketteA.enabled());
             // The volume text follows the slider, so it too must show the second record's value
             // and not 10.
             EXPECT_EQ(s.sldVol.value(), 20);
             EXPECT_EQ(s.txtVol.text(), "20");
         }},
        {"the TOS default is the last slot whose path the load changed",
         [](Settings& s) {
             // Filling 102 and then 206 makes 206 the default. The file repeats B and E unchanged
             // and brings A and D as new paths, so the last changed slot is 162. D therefore moves
             // behind E in the preview.
             s.txtTos102.setText("B");
             s.txtTos206.setText("E");
         },
         recordWith({{"txtTos100", "\"A\""},
                     {"txtTos102", "\"B\""},
                     {"txtTos162", "\"D\""},
                     {"txtTos206", "\"E\""}}),
         [](Settings& s, app::frmMain&) {
             EXPECT_TRUE(s.optDTos162.value());
             EXPECT_THAT(tosLines(s), ElementsAre("Tos = A", "Tos = B", "Tos = E", "Tos = D"));
         }},
        {"a load that changes no TOS path keeps the default",
         [](Settings& s) {
             // 206 is filled first on purpose: the default is then 102, which is not the last slot
             // in order. A load that wrongly chose the last filled slot would pick 206 and be
             // noticed.
             s.txtTos206.setText("E");
             s.txtTos102.setText("B");
         },
         recordWith({{"txtTos102", "\"B\""}, {"txtTos206", "\"E\""}}),
         [](Settings& s, app::frmMain&) {
             EXPECT_TRUE(s.optDTos102.value());
             EXPECT_THAT(tosLines(s), ElementsAre("Tos = E", "Tos = B"));
         }},
        {"drive A at 1 empties and greys the disk A path from the same file", nothing,
         recordWith({{"txtDisketteA", "\"A.ST\""}, {"chkSTdisk", "1"}, {"txtDisketteB", "\"B.ST\""}}),
         [](Settings& s, app::frmMain&) {
             // The file does give a path for disk A, but switching chkSTdisk from 0 to 1 runs the
             // drive rule, which empties the path and greys both the box and its button. Drive B
             // has its own switch and is left alone.
             EXPECT_EQ(s.txtDisketteA.text(), "");
             EXPECT_FALSE(s.txtDisketteA.enabled());
             EXPECT_FALSE(s.cmdDisketteA.enabled());
             EXPECT_EQ(s.txtDisketteB.text(), "B.ST");
             EXPECT_TRUE(s.txtDisketteB.enabled());
         }},
        {"Colour with truecolor off into a window showing Monochrome: truecolor ends on",
         [](Settings& s) { s.optMonochrome.setValue(true); }, recordWith(),
         [](Settings& s, app::frmMain&) {
             // Going from Monochrome to Colour is a change, so the rule that turns truecolor on
             // runs and wins over the 0 in the file.
             EXPECT_TRUE(s.optColour.value());
             EXPECT_EQ(s.chkTruecolor.value(), 1);
             EXPECT_TRUE(s.chkTruecolor.enabled());
             EXPECT_THAT(s.lstINI.items(), Contains("Truecolor = Yes"));
         }},
        {"Colour with truecolor off into a window showing Colour: it stays off",
         [](Settings& s) { s.chkTruecolor.setValue(1); }, recordWith(),
         [](Settings& s, app::frmMain&) {
             // Colour was selected already, so no rule runs and the file's 0 replaces the 1 set
             // before the load.
             EXPECT_EQ(s.chkTruecolor.value(), 0);
             EXPECT_THAT(s.lstINI.items(), Contains("Truecolor = No "));
         }},
        {"internal mouse on with COM port 2", nothing,
         recordWith({{"chkIntMouse", "1"}, {"optCom2", "#TRUE#"}}),
         [](Settings& s, app::frmMain&) {
             // Both options are checked because switching the mouse on must not leave port 1
             // chosen over the file's port 2.
             EXPECT_FALSE(s.optCom1.value());
             EXPECT_TRUE(s.optCom2.value());
             EXPECT_THAT(s.lstINI.items(), Contains("Internalmouse = Yes"));
             EXPECT_THAT(s.lstINI.items(), Contains("Mousecom = 2"));
         }},
        {"internal mouse off: a COM port from the file does not stay chosen",
         [](Settings& s) { s.chkIntMouse.setValue(1); }, recordWith({{"optCom1", "#TRUE#"}}),
         [](Settings& s, app::frmMain&) {
             // The mouse goes from on to off in this load, and the rule for that clears the whole
             // COM group, including the option the file sets to true.
             EXPECT_FALSE(s.optCom1.value());
             EXPECT_FALSE(s.optCom2.value());
         }},
        {"check boxes at 2", nothing,
         recordWith({{"chkYMrec", "2"},
                     {"chkMaxSpeed", "2"},
                     {"chkSTdisk", "2"},
                     {"txtDisketteA", "\"A.ST\""},
                     {"chkIntMouse", "2"},
                     {"optCom1", "#TRUE#"},
                     {"chkSoundchip", "2"}}),
         [](Settings& s, app::frmMain& form) {
             // The box keeps the 2 it was given, but the command switches are written for exactly
             // 1, so both fields stay blank.
             EXPECT_EQ(s.chkYMrec.value(), 2);
             EXPECT_EQ(s.chkMaxSpeed.value(), 2);
             EXPECT_EQ(form.fields().YmrecordSwitch.read(), std::string(10, ' '));
             EXPECT_EQ(form.fields().MaxspeedSwitch.read(), std::string(10, ' '));
             EXPECT_EQ(s.txtDisketteA.text(), "A.ST"); // 2 is not "on" for the drive rule
             EXPECT_TRUE(s.txtDisketteA.enabled());
             EXPECT_TRUE(s.optCom1.value()); // but it is for the COM rule
             EXPECT_THAT(s.lstINI.items(), Contains("Sound = Yes"));
         }},
        {"a group with every member false has none selected", nothing, recordWith({{"opt1MB", "#FALSE#"}}),
         [](Settings& s, app::frmMain&) {
             // Setting the one selected member to false does not select another, so the Ramsize
             // line falls back to 14.
             EXPECT_EQ(s.memoryGroup.selected(), nullptr);
             EXPECT_THAT(s.lstINI.items(), Contains("Ramsize = 14 "));
         }},
        {"an inner double quote ends the text; the rest of the field is dropped", nothing,
         recordWith({{"txtHd1", "\"C:\\GAMES\"ST\""}, {"txtHd2", "\"D:\\\""}}),
         [](Settings& s, app::frmMain&) {
             EXPECT_EQ(s.txtHd1.text(), "C:\\GAMES");
             EXPECT_EQ(s.txtHd2.text(), "D:\\");
         }},
        {"commas, spaces and other letters in a text", nothing,
         recordWith({{"txtHd3", "\"C:\\Spiele, alt\\Ärger \""}}),
         [](Settings& s, app::frmMain&) { EXPECT_EQ(s.txtHd3.text(), "C:\\Spiele, alt\\Ärger "); }},
        {"sliders and their mirrors", nothing,
         recordWith({{"sldFrame", "7"}, {"sldVol", "0"}, {"sldSens", "10"}, {"sldDelay", "1"}}),
         [](Settings& s, app::frmMain&) {
             // The label and the text boxes are no fields of their own in this record; they follow
             // the sliders, so they show whether the slider rules ran during the load.
             EXPECT_EQ(s.lblFrame.caption(), "7");
             EXPECT_EQ(s.txtVol.text(), "0");
             EXPECT_EQ(s.txtSens.text(), "10");
             EXPECT_EQ(s.txtDelay.text(), "1");
             EXPECT_THAT(s.lstINI.items(), Contains("Refreshrate = 7"));
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        c.before(bench.s);
        // The preparation may have composed the preview already; from here on the load alone is
        // counted.
        bench.compositions = 0;

        // The streamed part is evaluated on failure alone. That matters because at(0) would throw
        // on the empty message list of a successful load.
        ASSERT_TRUE(bench.load(c.file)) << bench.world.messageBox.shown.at(0);

        EXPECT_TRUE(bench.world.messageBox.shown.empty());
        // Shows the file name without its directory: "/cfg/new.fwc" becomes "new.fwc".
        EXPECT_EQ(bench.s.txtLoad.text(), "new.fwc");
        EXPECT_EQ(bench.s.txtFenwarde.text(), "C:\\FENWARDE"); // a load needs no directory set before
        // One composition for the whole load, however many records and controls it changed; the
        // first case has two records and still expects 1.
        EXPECT_EQ(bench.compositions, 1);
        c.check(bench.s, *bench.form);
        EXPECT_EQ(bench.s.lstINI.items(), recomposed(*bench.form));
    }
}

// The last field is kept in 3 characters; the number in them counts.
TEST(ConfigLoad, LastFieldKeepsThreeCharacters) {
    // The quotes do not count towards the three characters: "  1" in quotes still holds its digit.
    // In 0001 the cut leaves 000, which reads as 0 and not as 1.
    const std::vector<std::pair<std::string, int>> accepted = {
        {"1", 1}, {" 2 ", 2}, {"\"1\"", 1}, {"\"  1\"", 1}, {"01", 1}, {"0001", 0}, {"2\t", 2},
    };
    for (const auto& [field, value] : accepted) {
        SCOPED_TRACE(field);
        Bench bench;
        ASSERT_TRUE(bench.load(recordWith({{"chkYMrec", field}}))) << bench.world.messageBox.shown.at(0);
        EXPECT_EQ(bench.s.chkYMrec.value(), value);
    }
}

// Files written by hand read as the record they stand for.
TEST(ConfigLoad, HandEditedFilesReadAsTheirRecord) {
    const std::string plain =
        recordWith({{"txtTos104", "\"C:\\TOS\\tos104.img\""}, {"chkLED", "1"}, {"sldSens", "7"}});
    const std::string second = recordWith({{"optMinimize", "#TRUE#"}, {"sldFrame", "3"}});
    // The search goes on behind the inserted text. Without that step, replacing "," with " ,\t "
    // would find the new comma again and not end.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    // Cuts the two characters of a CR LF, so the text must end with one, as the records do here.
    const auto withoutLineEnd = [](std::string text) { return text.substr(0, text.size() - 2); };

    // Each entry holds a name, the edited text and the record it must equal. Line ends and commas
    // both separate fields, and a record ends after 50 fields and not at a line end, so one record
    // may span many lines and two may share one. In an option a number other than 0 is true, as 7
    // shows, while an empty field counts as false, 0 or an empty text, depending on its control.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"LF line ends", replaced(plain + second, "\r\n", "\n"), plain + second},
        {"CR line ends", replaced(plain + second, "\r\n", "\r"), plain + second},
        {"a line end in place of every comma", replaced(plain, ",", "\r\n"), plain},
        {"two records on one line", withoutLineEnd(plain) + "," + second, plain + second},
        {"blank lines and spaces around records", "\r\n  \r\n" + plain + "\r\n\r\n" + second + "  \r\n\r\n",
         plain + second},
        {"a byte order mark", "\xEF\xBB\xBF" + plain, plain},
        {"spaces around fields", replaced(plain, ",", " ,\t "), plain},
        {"an unquoted text", replaced(plain, "\"C:\\TOS\\tos104.img\"", " C:\\TOS\\tos104.img "), plain},
        {"truth values in any case", replaced(plain, "#TRUE#", "#True#"), plain},
        {"numbers in options, signs and leading zeros",
         recordWith({{"optNoAction", "7"},
                     {"optMinimize", "0"},
                     {"chkLED", "+1"},
                     {"sldSens", "007"},
                     {"txtTos104", "\"C:\\TOS\\tos104.img\""}}),
         plain},
        {"empty values", recordWith({{"optColour", ""}, {"chkLED", ""}, {"sldVol", ""}, {"txtFenwarde", ""}}),
         recordWith({{"optColour", "#FALSE#"}, {"chkLED", "0"}, {"sldVol", "0"}, {"txtFenwarde", "\"\""}})},
        {"#FALSE# in a check box counts as 0", recordWith({{"chkSerial", "#FALSE#"}}), recordWith()},
    };
    for (const auto& [name, edited, canonical] : cases) {
        SCOPED_TRACE(name);
        // Two separate forms, so the edited text cannot profit from values that the reference load
        // has already set.
        Bench byHand, reference;
        ASSERT_TRUE(reference.load(canonical)) << reference.world.messageBox.shown.at(0);
        ASSERT_TRUE(byHand.load(edited)) << byHand.world.messageBox.shown.at(0);
        // The field values and the wider form state are both compared, so a difference in what the
        // rules did also shows.
        EXPECT_EQ(fieldValues(byHand.s), fieldValues(reference.s));
        EXPECT_EQ(formState(byHand.s), formState(reference.s));
    }
}

// This text has no line or field number, because such a file is refused as a whole before its
// fields are looked at.
const std::string kNotAConfigFile =
    "it is not a Fenwarde configuration file (it holds binary data, or text in UTF-16)";

struct BadFile {
    const char* name;
    std::string file;
    std::string where; // "line L, field N (name): what"
};

TEST(ConfigLoad, BadFilesChangeNothingAndSayWhere) {
    // Joins the first count startup fields with commas and adds no line end, so a case can break
    // off or go on in the middle of a record. count must not exceed the number of startup fields.
    const auto fields = [](std::size_t count) {
        std::string text;
        const auto all = fw::test::startupFields();
        for (std::size_t i = 0; i < count; ++i)
            text += (i ? "," : "") + all[i];
        return text;
    };
    const std::vector<BadFile> cases = {
        {"fewer than 50 fields", fields(49) + "\r\n",
         "line 1, field 50 (Allocate memory for YM recording on Memory/Sound): missing: the file ends after "
         "field 49 of this record"},
        {"a check box at 3", recordWith({{"chkSTdisk", "3"}}),
         "line 1, field 17 (Use PC A: As ST A on Locations): 3 is not a check box value (0, 1 or 2)"},
        {"#TRUE# in a check box", recordWith({{"chkLED", "#TRUE#"}}),
         "line 1, field 48 (Set LED Emulation on Keyboard): #TRUE# is not a check box value (0, 1 or 2)"},
        {"a slider below its range", recordWith({{"sldFrame", "0"}}),
         "line 1, field 19 (Set Refreshrate on Display Options): 0 is outside the slider's range 1 to 10"},
        {"a slider above its range", recordWith({{"sldVol", "256"}}),
         "line 1, field 38 (Volume on Memory/Sound): 256 is outside the slider's range 0 to 255"},
        {"an empty slider field that counts as 0 below the range", recordWith({{"sldDelay", ""}}),
         "line 1, field 47 (Delay on Keyboard): an empty value counts as 0, which is outside the slider's "
         "range 1 to "
         "10"},
        {"a control character in a text", recordWith({{"txtHd4", "\"a\x01\""}}),
         "line 1, field 9 (Harddisk 4 on Locations): the text holds the control character \\x01"},
        {"a NUL byte in a text", recordWith({{"txtHd4", std::string("\"\0\x01\"", 4)}}), kNotAConfigFile},
        {"a binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kNotAConfigFile},
        {"UTF-16 with its byte-order mark", std::string("\xFF\xFE#\0T\0R\0", 8), kNotAConfigFile},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0#\0T", 6), kNotAConfigFile},
        {"a second record cut short", recordWith() + fields(30),
         "line 2, field 31 (6 MB on Memory/Sound): missing: the file ends after field 30 of this record"},
        {"a fault in the second record", recordWith({{"sldFrame", "9"}}) + recordWith({{"chkSerial", "3"}}),
         "line 2, field 39 (Serial Ports on Ports (Coms, LPT)): 3 is not a check box value (0, 1 or 2)"},
        {"a record over several lines", fields(20) + "\r\n" + fields(3) + "\r\nabc",
         "line 3, field 24 (Screen Mode on Display Options): abc is not an option value (#TRUE# or #FALSE#)"},
        {"field 50 of four digits", recordWith({{"chkYMrec", "1000"}}),
         "line 1, field 50 (Allocate memory for YM recording on Memory/Sound): 100 is not a check box value "
         "(0, 1 or 2); the field keeps only its "
         "first 3 characters of 1000"},
        {"field 50 empty", recordWith({{"chkYMrec", ""}}),
         "line 1, field 50 (Allocate memory for YM recording on Memory/Sound): no number: the field is "
         "empty"},
        {"field 50 with its number beyond 3 characters", recordWith({{"chkYMrec", "\"   1\""}}),
         "line 1, field 50 (Allocate memory for YM recording on Memory/Sound): no number; the field keeps "
         "only its first 3 characters of    1"},
        {"a text without its closing quote", recordWith({{"txtFenwarde", "\"C:\\FW"}}),
         "line 1, field 16 (Fenwarde on Locations): the text has no closing double quote on its line"},
        {"a number with a fraction", recordWith({{"sldSens", "2.5"}}),
         "line 1, field 44 (Sensitivity on Ports (Coms, LPT)): 2.5 is not a whole number"},
        {"a quoted text in a check box", recordWith({{"chkSerial", "\"1\""}}),
         "line 1, field 39 (Serial Ports on Ports (Coms, LPT)): a quoted text (\"1\") is not a check box "
         "value (0, 1 or 2)"},
        {"a double quote inside an unquoted field", recordWith({{"txtHd1", "C:\\a\"b"}}),
         "line 1, field 6 (Harddisk 1 on Locations): a double quote may only begin a text: C:\\a\"b"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        // Loads a valid file first, with values unlike those at startup, so that a failed load
        // which reset the form would not pass as unchanged.
        ASSERT_TRUE(bench.load(recordWith({{"txtHd1", "\"C:\\OLD\""}, {"chkSerial", "1"}, {"sldVol", "99"}}),
                               "/cfg/old.fwc"));
        bench.s.txtTos100.setText("T"); // leaves extra "Tos = " lines in the preview
        // Taken after the path was filled, so the snapshot belongs to the exact state the bad file
        // meets.
        const auto before = formState(bench.s);
        bench.compositions = 0;

        EXPECT_FALSE(bench.load(c.file, "/cfg/bad.fwc"));

        // The file must be checked to its end before the first value is assigned. In the case with
        // a fault in the second record, the first is valid and sets sldFrame to 9, yet nothing of
        // it may show.
        EXPECT_EQ(formState(bench.s), before);
        EXPECT_EQ(bench.compositions, 0);
        // An ASSERT, because the next check reads entry 0 and must not run on an empty list.
        ASSERT_EQ(bench.world.messageBox.shown.size(), 1u);
        EXPECT_EQ(bench.world.messageBox.shown[0],
                  "Could not load \"/cfg/bad.fwc\": " + c.where + ". No setting was changed.");
    }
}

TEST(ConfigLoad, EmptyFileAssignsNothingButShowsItsNameAndRecomposes) {
    // Texts with nothing but line ends and blanks count as no record at all. That is a successful
    // load, unlike a record that breaks off after 49 fields.
    for (const std::string empty : {"", "\r\n", "  \n\n"}) {
        Bench bench;
        bench.s.txtHd1.setText("C:\\KEEP");
        bench.s.txtTos100.setText("T");
        const auto values = fieldValues(bench.s);

        ASSERT_TRUE(bench.load(empty, "/cfg/empty.fwc"));

        EXPECT_EQ(fieldValues(bench.s), values);
        EXPECT_EQ(bench.s.txtLoad.text(), "empty.fwc");
        EXPECT_THAT(tosLines(bench.s), ElementsAre("Tos = T")); // the appended blocks are gone
        EXPECT_EQ(bench.s.lstINI.items(), recomposed(*bench.form));
    }
}

TEST(ConfigLoad, FileThatCannotBeOpenedIsReported) {
    Bench bench;
    bench.s.txtLoad.setText("old.fwc");
    // The first path fails with the reason given here; the second was never put into the fake, so
    // it gets the message for a missing file.
    bench.world.files.failRead["/cfg/locked.fwc"] = "Permission denied";
    const auto before = formState(bench.s);

    EXPECT_FALSE(bench.form->config().loadFile("/cfg/locked.fwc"));
    EXPECT_FALSE(bench.form->config().loadFile("/cfg/gone.fwc"));

    EXPECT_EQ(formState(bench.s), before);
    EXPECT_THAT(bench.world.messageBox.shown,
                ElementsAre("Could not open \"/cfg/locked.fwc\": Permission denied.",
                            "Could not open \"/cfg/gone.fwc\": No such file or directory."));
}

TEST(ConfigLoad, DialogChoosesTheFileAndCancelReadsNothing) {
    Bench bench;
    bench.s.txtLoad.setText("old.fwc");
    bench.world.files.files["C:\\CFG\\game.fwc"] = recordWith({{"sldFrame", "4"}});
    // The answers are used in the order they are queued: the first click meets a cancelled dialog,
    // the second gets the path.
    bench.world.CD2.answer(std::nullopt);
    bench.world.CD2.answer("C:\\CFG\\game.fwc");
    // Drops what was logged before, so the list below holds the events of the two clicks alone.
    bench.world.log.events.clear();

    bench.s.cmdLoad.click();
    EXPECT_EQ(bench.s.txtLoad.text(), "old.fwc");
    EXPECT_EQ(bench.s.sldFrame.value(), 1);
    bench.s.cmdLoad.click();

    // Two dialogs but one read: the cancelled one must not touch a file.
    EXPECT_EQ(bench.world.log.events,
              (std::vector<std::string>{"CD2 open: Fenwarde Configuration Load",
                                        "CD2 open: Fenwarde Configuration Load", "read: C:\\CFG\\game.fwc"}));
    EXPECT_EQ(bench.s.sldFrame.value(), 4);
    // The name is cut after the last backslash here, while the other tests cut after a slash, so
    // both separators have to work.
    EXPECT_EQ(bench.s.txtLoad.text(), "game.fwc");
}

} // namespace
