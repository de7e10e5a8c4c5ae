/*
 * Checks the INI text that results when the user's paths are turned into short names on drive D:,
 * while the preview keeps the paths as typed. The fixture starts a form, fills in its path fields
 * and composes; its tests then write the text through a mapping and compare it with the preview or
 * with the expected lines. The tests without a form give DosNames pairs of role and path and look
 * at the names and links it makes.
 */
#include "StartedForm.h"

#include "emulator/DosBoxRunner.h"
#include "emulator/IniComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fw::emulator::DosNames;
using fw::emulator::IniPath;
using fw::emulator::NamedPath;

namespace {

// Needs every line to end in CR LF: without the last one `end` would be npos and `end + 2` would
// wrap round to 1. "a\r\nb\r\n" gives "a" and "b", with no empty entry after them.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Padded to 255 characters (UTF-8 code points, as the fixed fields count).
std::string padded(const std::string& text) {
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "ü" with its two
    // bytes is one character.
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Holds for at most 255 characters, as the unsigned subtraction would wrap beyond that.
    return text + std::string(255 - characters, ' ');
}

class DosBoxIni : public ::testing::Test {
protected:
    std::unique_ptr<fw::app::frmMain> form = fw::test::startedForm();
    // Both references lead into the form, so `form` must stay declared above them.
    fw::settings::LaunchSettings& s = form->settings();
    const fw::emulator::IniComposer& composer = form->composer();

    void setPaths() {
        s.txtHd1.setText("/home/anna/ST Festplatte ü");
        s.txtHd3.setText("/home/anna/hd3");
        s.txtDisketteA.setText("/home/anna/Spiele/Dungeon Master (1987).st");
        s.txtDisketteB.setText("/home/anna/b.msa");
        s.txtTos100.setText("/roms/tos100.rom");
        s.txtTos104.setText("/roms/TOS 1.04 (de).img");
        s.optDTos104.setValue(true);
        form->fullComposition();
    }
};

TEST_F(DosBoxIni, TheIdentityGivesThePreviewItself) {
    setPaths();
    EXPECT_EQ(composer.iniText(fw::emulator::IdentityMapping()), fw::test::previewBytes(s));
}

TEST_F(DosBoxIni, OnlyThePathsChangeAndTheFixedWidthsStay) {
    setPaths();
    const auto preview = fw::test::previewLines(s);
    const auto dos = lines(composer.iniText(DosNames(composer.namedPaths())));
    ASSERT_EQ(dos.size(), preview.size());

    const std::vector<std::pair<std::string, std::string>> changed = {
        {padded("Mount=/home/anna/ST Festplatte ü"), padded("Mount=D:\\HD1")},
        {padded("Mount=/home/anna/hd3"), padded("Mount=D:\\HD3")},
        {padded("Image = /home/anna/Spiele/Dungeon Master (1987).st"), padded("Image = D:\\FLOPPYA.ST")},
        {padded("Image = /home/anna/b.msa"), padded("Image = D:\\FLOPPYB.MSA")},
        {"Tos = /roms/tos100.rom", "Tos = D:\\TOS100.ROM"},
        {"Tos = /roms/TOS 1.04 (de).img", "Tos = D:\\TOS104.IMG"},
    };
    // Counted so that an expected line missing from the preview fails the test instead of being
    // passed over.
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < preview.size(); ++i) {
        SCOPED_TRACE(preview[i]);
        bool isPath = false;
        for (const auto& [user, staged] : changed) {
            if (preview[i] != user) continue;
            EXPECT_EQ(dos[i], staged);
            isPath = true;
            ++mapped;
        }
        if (!isPath) {
            EXPECT_EQ(dos[i], preview[i]);
        }
    }
    EXPECT_EQ(mapped, changed.size());
    EXPECT_EQ(fw::test::previewLines(s), preview) << "the preview keeps the user's paths";
}

TEST_F(DosBoxIni, ALongHardDiskPathThatThePreviewCutsGetsItsWholeName) {
    // 11 + 280 = 291 characters, too many for a line of 255.
    const std::string longPath = "/home/anna/" + std::string(280, 'x');
    s.txtHd2.setText(longPath);
    form->fullComposition();
    const auto named = composer.namedPaths();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], (NamedPath{IniPath::Hd2, longPath}));
    const auto dos = lines(composer.iniText(DosNames(named)));
    EXPECT_EQ(dos[38], padded("Mount=D:\\HD2"));
}

TEST_F(DosBoxIni, APreviewThatHasGrownKeepsItsLinesAndNamesEachPath) {
    setPaths();
    s.txtTos104.setText("/roms/other.img"); // runs lstTos alone: the lines are appended
    const auto preview = fw::test::previewLines(s);
    const auto named = composer.namedPaths();
    const auto dos = lines(composer.iniText(DosNames(named)));
    ASSERT_EQ(dos.size(), preview.size());
    // Two files now stand for TOS 1.04, so the second gets "_2"; tos100.rom, listed twice, keeps
    // one name.
    const std::vector<std::string> tail(dos.end() - 4, dos.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Tos = D:\\TOS100.ROM", "Tos = D:\\TOS104.IMG",
                                              "Tos = D:\\TOS100.ROM", "Tos = D:\\TOS104_2.IMG"}));
}

TEST_F(DosBoxIni, AListChangedBehindTheComposerIsWrittenAsItStands) {
    setPaths();
    s.lstINI.clear();
    s.lstINI.addItem("Tos = /roms/tos100.rom");
    EXPECT_EQ(composer.iniText(DosNames(composer.namedPaths())), "Tos = /roms/tos100.rom\r\n");
}

TEST(DosName, KeepsTheExtensionUpperCasedAndCutToThree) {
    struct Case {
        IniPath role;
        std::string path, name;
    };
    // The role gives the name and the path only the extension, without its non-ASCII characters:
    // ".ä1" leaves "1", and ".ää" leaves nothing, so the dot goes too. A folder gets no extension,
    // whatever dots it has.
    const Case cases[] = {
        {IniPath::Tos100, "/r/tos.img", "TOS100.IMG"},
        {IniPath::Tos206, "/r/TOS206.Rom", "TOS206.ROM"},
        {IniPath::Tos162, "/r/tos162", "TOS162"},
        {IniPath::FloppyA, "/d/game.st", "FLOPPYA.ST"},
        {IniPath::FloppyB, "/d/game.stx.backup", "FLOPPYB.BAC"},
        {IniPath::FloppyA, "/d/spiel.ä1", "FLOPPYA.1"},
        {IniPath::FloppyB, "/d/spiel.ää", "FLOPPYB"},
        {IniPath::Hd1, "/h/folder.with.dots", "HD1"},
        {IniPath::Hd4, "/h/x", "HD4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DosNames({{c.role, c.path}}).map(c.role, c.path), "D:\\" + c.name);
    }
}

TEST(DosNamesMapping, OneLinkPerPathAndUnknownPathsUnchanged) {
    const DosNames names(
        {{IniPath::Tos104, "/r/a.img"}, {IniPath::Hd1, "/h"}, {IniPath::Tos104, "/r/a.img"}});
    EXPECT_EQ(names.links(),
              (std::vector<std::pair<std::string, std::string>>{{"TOS104.IMG", "/r/a.img"}, {"HD1", "/h"}}));
    EXPECT_EQ(names.map(IniPath::Tos104, "/r/a.img"), "D:\\TOS104.IMG");
    // "/h" is known as Hd1 only: role and path together are the key.
    EXPECT_EQ(names.map(IniPath::Hd2, "/h"), "/h");
}

} // namespace
