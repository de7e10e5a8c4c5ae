// Configuration files as other systems and careless hands produce them: texts
// in two encodings in one file, and texts that a record cannot hold.
#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"
#include "config/ConfigWriter.h"
#include "platform/TextEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fw;
using fw::test::FakeWorld;
using fw::test::recordWith;
using fw::test::startedForm;
using testing::ElementsAre;

namespace {

TEST(TextEncoding, Windows1252BytesBecomeTheirCharacters) {
    struct Case {
        std::string bytes, utf8;
    };
    const Case cases[] = {
        {"C:\\ATARI\\TOS.IMG", "C:\\ATARI\\TOS.IMG"},
        {"C:\\Spiele\\J\xFCrgen \x80 \x9F \x81", "C:\\Spiele\\Jürgen € Ÿ \u0081"},
        {"\xA0\xFF", "\u00A0ÿ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::windows1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(platform::utf8OrWindows1252(c.bytes), c.utf8);
    }
    // Valid UTF-8 stays as it is, also where it would read as Windows-1252.
    EXPECT_EQ(platform::utf8OrWindows1252("/st/\xC3\x9Cn\xC3\xAF"
                                          "code"),
              "/st/Ünïcode");
    EXPECT_FALSE(platform::isValidUtf8("\xC3"));         // cut short
    EXPECT_FALSE(platform::isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(platform::isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_TRUE(platform::isValidUtf8("\xF0\x9F\x98\x80"));
}

// #TRUE# and PACIFIST.EXE in any case: only A-Z and a-z pair up, so bytes
// that differ by the same bit ('@' and '`', '[' and '{') and letters beyond
// ASCII stay apart.
TEST(TextEncoding, OnlyAsciiLettersMatchInEitherCase) {
    struct Case {
        std::string_view a, b;
        bool same;
    };
    const Case cases[] = {
        {"#TRUE#", "#true#", true},
        {"Pacifist.INI", "pACIFIST.ini", true},
        {"", "", true},
        {"#TRUE#", "#TRUE", false},
        {"@[\\]^", "`{|}~", false},
        {"\xC3\x9C", "\xC3\xBC", false}, // Ü and ü in UTF-8
        {"\xDC", "\xFC", false},         // the same two in Windows-1252
        {std::string_view("a\0", 2), std::string_view("A\0", 2), true},
        {std::string_view("a\0", 2), "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(platform::equalsIgnoringAsciiCase(c.a, c.b), c.same);
        EXPECT_EQ(platform::equalsIgnoringAsciiCase(c.b, c.a), c.same);
        // Lowered the same way, the two texts are equal exactly when they are the same text.
        EXPECT_EQ(platform::asciiLowered(c.a) == platform::asciiLowered(c.b), c.same);
    }
    EXPECT_EQ(platform::asciiLowered("DISK1.ST \xC3\x9C@[Z]"), "disk1.st \xC3\x9C@[z]");
}

// A UTF-8 record holding one Windows-1252 text: each text is read on its own,
// so the correct UTF-8 texts stay correct.
TEST(ConfigLoad, EachTextIsDecodedOnItsOwn) {
    FakeWorld world;
    auto form = startedForm(world.services());
    auto& s = form->settings();
    world.files.files["/cfg/mixed.fwc"] = recordWith({
        {"txtHd1", "\"/st/\xC3\x9Cn\xC3\xAF"
                   "code\""},
        {"txtHd2", "\"C:\\Spiele\\J\xFCrgen\""},
        {"txtHd3", "\"/st/caf\xC3\xA9 \xE2\x82\xAC\""},
        {"txtTos100", "C:\\TOS\\T\xD6S.IMG"},
    });

    ASSERT_TRUE(form->config().loadFile("/cfg/mixed.fwc")) << testing::PrintToString(world.messageBox.shown);

    EXPECT_EQ(s.txtHd1.text(), "/st/Ünïcode");
    EXPECT_EQ(s.txtHd2.text(), "C:\\Spiele\\Jürgen");
    EXPECT_EQ(s.txtHd3.text(), "/st/café €");
    EXPECT_EQ(s.txtTos100.text(), "C:\\TOS\\TÖS.IMG");

    // Saved again, the file is UTF-8 throughout and reads back the same.
    s.txtFenwarde.setText("/cfg");
    ASSERT_TRUE(form->config().saveFile("/cfg/again.fwc"));
    EXPECT_TRUE(platform::isValidUtf8(world.files.files.at("/cfg/again.fwc")));
    auto other = startedForm(world.services());
    ASSERT_TRUE(other->config().loadFile("/cfg/again.fwc"));
    EXPECT_EQ(other->settings().txtHd2.text(), "C:\\Spiele\\Jürgen");
}

// Load ends a text at its first inner double quote, so a save that wrote one
// would produce a file that does not read back: the save refuses it and says
// which box holds it.
TEST(ConfigSave, RefusesADoubleQuoteAndNamesTheBox) {
    struct Case {
        const char* box;
        std::string text, message;
    };
    const Case cases[] = {
        {"txtHd1", "C:\\games\\\"best\",disk",
         "Could not save \"/cfg/a.fwc\": field 6 (Harddisk 1 on Locations): the text holds a double quote, "
         "which a configuration file cannot hold. Nothing was written; change that text and save again."},
        {"txtTos206", "say \"hi\"",
         "Could not save \"/cfg/a.fwc\": field 14 (Tos v2.06 on Locations): the text holds a double quote, "
         "which a configuration file cannot hold. Nothing was written; change that text and save again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        FakeWorld world;
        auto form = startedForm(world.services());
        auto& s = form->settings();
        s.txtFenwarde.setText("/cfg");
        s.txtLoad.setText("old.fwc");
        world.files.files["/cfg/a.fwc"] = "previous contents";
        s.find<forms::TextBox>(c.box)->setText(c.text);
        world.CD2.answer("/cfg/a.fwc");

        form->cmdSave_Click();

        EXPECT_EQ(world.files.files.at("/cfg/a.fwc"), "previous contents");
        EXPECT_EQ(s.txtLoad.text(), "old.fwc");
        EXPECT_THAT(world.messageBox.shown, ElementsAre(c.message));
    }
}

// A field is named by what the window shows and where (the UI tests check
// every label against the tabs).
TEST(ConfigRecordTable, FieldsAreNamedByLabelAndTab) {
    EXPECT_EQ(config::fieldLabel(config::kConfigFields[6]), "field 7 (Harddisk 2 on Locations)");
    EXPECT_EQ(config::fieldLabel(config::kConfigFields[49]),
              "field 50 (Allocate memory for YM recording on Memory/Sound)");
}

} // namespace
