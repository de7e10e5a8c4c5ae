// Files dropped onto the window: where each one goes, what is refused, and
// that a refused drop changes nothing.
#include "Archives.h"
#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"
#include "TempFolder.h"
#include "TosImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using fw::app::FileDrops;
using fw::test::MadeUpTos;
using fw::test::makeTos;

namespace {

// The form works on the fake world, but the dropped files are real ones in a temporary folder,
// since a drop looks at the files themselves. The form needs the world's services and s refers
// into the form, which fixes the order of the first three members.
struct FileDropsFixture : ::testing::Test {
    fw::test::FakeWorld world;
    std::unique_ptr<fw::app::frmMain> form = fw::test::startedForm(world.services());
    fw::settings::LaunchSettings& s = form->settings();
    fw::test::TempFolder dir;

    // Writes a made-up TOS image and returns its path. Without an image argument the result
    // belongs to the Tos v1.04 box, which many tests below count on.
    std::string tos(const std::string& name, MadeUpTos image = {}) { return dir.write(name, makeTos(image)); }
    // The target is the name of the box dropped on; left empty, the drop lands beside the boxes.
    // The result is false for a refused drop. It is true as soon as a dropped configuration was
    // loaded, even if the rest of the drop then found no place.
    bool drop(const std::vector<std::string>& paths, std::string_view target = {}) {
        std::vector<FileDrops::Item> items;
        for (const auto& path : paths)
            items.push_back({path});
        return form->drops().drop(items, target);
    }
    // Drops and expects a refusal: exactly this message, and nothing changed.
    void expectRefused(const std::vector<std::string>& paths, std::string_view target,
                       const std::string& message) {
        // Taken after the caller's own preparations, so the comparison covers this drop alone. Old
        // messages are cleared for the same reason: the check below wants exactly one.
        const auto before = fw::test::formState(s);
        world.messageBox.shown.clear();
        EXPECT_FALSE(drop(paths, target));
        EXPECT_EQ(world.messageBox.shown, std::vector<std::string>{message});
        EXPECT_EQ(fw::test::formState(s), before);
    }
};

// Must stay in the order of tosSlots(), as the test below pairs the two by index. The hex digits
// read as the version: 0x0162 is 1.62.
constexpr std::uint16_t kSlotVersions[] = {0x0100, 0x0102, 0x0104, 0x0162, 0x0206};

} // namespace

TEST_F(FileDropsFixture, ATosImageGoesIntoTheBoxOfItsVersionAndBecomesTheDefault) {
    const auto& slots = s.tosSlots();
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(slots[i].version);
        // With i = 3 this writes "t3.img" with version 0x0162, which has to land in slots[3]. The
        // name says nothing of the version, so the slot can come only from the contents.
        const std::string path = tos("t" + std::to_string(i) + ".img", {.version = kSlotVersions[i]});
        EXPECT_TRUE(drop({path}));
        EXPECT_EQ(slots[i].path->text(), path);
        // The default moves along with each drop, so on every pass the newest slot has to have
        // taken it over from the one before.
        EXPECT_TRUE(slots[i].defaultOption->value());
    }
    EXPECT_TRUE(world.messageBox.shown.empty());
}

TEST_F(FileDropsFixture, ThreeTosImagesFillThreeSlotsAsThreeBrowseChoicesWould) {
    // Two different extensions and a name without one: where an image goes does not hang on its
    // name. The versions are out of order as well, so the last one placed is not the highest.
    const std::string a = tos("a.rom", {.version = 0x0100}), b = tos("b.img", {.version = 0x0162}),
                      c = tos("c", {.version = 0x0102, .swapped = true});
    EXPECT_TRUE(drop({a, b, c}));
    EXPECT_EQ(s.txtTos100.text(), a);
    EXPECT_EQ(s.txtTos162.text(), b);
    EXPECT_EQ(s.txtTos102.text(), c);  // byte-swapped, still known by its header; its marker warns
    EXPECT_TRUE(s.optDTos102.value()); // the last one placed, as after three Browse choices
    // The default option of a filled slot can be chosen, while that of the still empty 1.04 slot
    // stays greyed.
    EXPECT_TRUE(s.optDTos100.enabled() && s.optDTos162.enabled() && !s.optDTos104.enabled());

    // The same three files chosen with the Browse buttons, in the same order, leave the same form.
    fw::test::FakeWorld other;
    // A second form on its own world, so that the choices made here cannot touch the form that
    // took the drop.
    auto browsed = fw::test::startedForm(other.services());
    for (const auto& path : {a, b, c})
        other.CD.answer(path);
    // The buttons follow the order of the queued answers: a (1.00) goes to Command7, b (1.62) to
    // Command10 and c (1.02) to Command8. In another order the paths would land in the wrong
    // boxes.
    browsed->fileBrowse().Command7_Click();
    browsed->fileBrowse().Command10_Click();
    browsed->fileBrowse().Command8_Click();
    EXPECT_EQ(fw::test::formState(browsed->settings()), fw::test::formState(s));
}

TEST_F(FileDropsFixture, OntoABoxAFileGoesIntoThatBox) {
    const std::string tos206 = tos("tos206.img", {.version = 0x0206});
    // The box dropped on wins over the version in the header: a 2.06 image goes into the 1.00 box
    // and its own box stays empty.
    EXPECT_TRUE(drop({tos206}, "txtTos100"));
    EXPECT_EQ(s.txtTos100.text(), tos206);
    EXPECT_TRUE(s.txtTos206.text().empty());
    // A hundred times "x" is no real disk image; the extension is enough here.
    const std::string disk = dir.write("game.msa", std::string(100, 'x'));
    EXPECT_TRUE(drop({disk}, "txtDisketteB"));
    EXPECT_EQ(s.txtDisketteB.text(), disk);
    EXPECT_TRUE(s.txtDisketteA.text().empty());
    // Dropped onto a file box, even a plain text file is taken. Beside the boxes such a file is
    // refused, as a later test shows.
    const std::string other = dir.write("readme.txt", std::string("text"));
    EXPECT_TRUE(drop({other}, "txtTos104"));
    EXPECT_EQ(s.txtTos104.text(), other);
}

TEST_F(FileDropsFixture, DiskImagesGoIntoDisketteAThenB) {
    // The upper-case extension counts as a disk image too.
    const std::string one = dir.write("one.ST", std::string(10, 'x')),
                      two = dir.write("two.dim", std::string(10, 'y'));
    EXPECT_TRUE(drop({one, two}));
    EXPECT_EQ(s.txtDisketteA.text(), one);
    EXPECT_EQ(s.txtDisketteB.text(), two);
    const std::string three = dir.write("three.stx", std::string(10, 'z'));
    // Both boxes are already filled from the drop above, yet "one.ST" and "two.dim" are not
    // complained about: a box counts as taken by what the same drop puts there, not by its present
    // text. The third image has no box left, and that refuses all three.
    expectRefused({one, two, three}, {},
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"three.stx\": both Diskette boxes already take a disk image from this drop.");
}

TEST_F(FileDropsFixture, ArchivesGoWhereTheImagesInThemWouldGo) {
    using fw::test::Kind;
    const auto rom = makeTos({.version = 0x0162});
    const std::string game = dir / "Game.zip", tosZip = dir / "rom.7z", plain = dir / "plain.st.gz";
    // Two disks in one archive still make one dropped item. The box gets the path of the archive,
    // not that of an image inside it.
    fw::test::writeArchive(game, Kind::Zip, {{"GAME_1.ST", "1"}, {"GAME_2.ST", "2"}});
    fw::test::writeArchive(tosZip, Kind::SevenZip, {{"tos162.img", std::string(rom.begin(), rom.end())}});
    fw::test::writeArchive(plain, Kind::Gzip, {{"data", "disk"}});
    // The TOS archive comes first, but the disk archive still gets Diskette A: the kind of the
    // contents picks the box.
    EXPECT_TRUE(drop({tosZip, game}));
    EXPECT_EQ(s.txtDisketteA.text(), game);
    EXPECT_EQ(s.txtTos162.text(), tosZip);
    EXPECT_EQ(s.optDTos162.value(), true);
    EXPECT_TRUE(drop({plain}, "txtDisketteB"));
    EXPECT_EQ(s.txtDisketteB.text(), plain);

    // Two different failures: a good archive with nothing usable in it, and a file that is an
    // archive by name only. Both are listed in one message, in the order dropped.
    const std::string empty = dir / "notes.zip", broken = dir.write("broken.zip", "not a zip");
    fw::test::writeArchive(empty, Kind::Zip, {{"notes.txt", "x"}});
    expectRefused({empty, broken}, {},
                  "Nothing was changed; these 2 dropped items fit nowhere:\n"
                  "\"notes.zip\": the archive holds no disk image (.st, .msa, .dim, .stx) and no TOS image.\n"
                  "\"broken.zip\": the archive cannot be used: it is not a ZIP archive.");
}

TEST_F(FileDropsFixture, AGreyedBoxRefusesADropWithItsReason) {
    const std::string disk = dir.write("game.st", std::string(10, 'x'));
    // Ticking this greys Diskette A, and the refusals below have to name the tick box that did it.
    s.chkSTdisk.setValue(1);
    expectRefused(
        {disk}, "txtDisketteA",
        "Nothing was changed; this dropped item fits nowhere:\n"
        "\"game.st\": the Diskette A box is greyed because \"Use PC A: As ST A:\" is ticked; untick it "
        "to put a disk image there.");
    // Dropped beside the boxes it is for drive A too, and is not passed on to drive B.
    expectRefused(
        {disk}, {},
        "Nothing was changed; this dropped item fits nowhere:\n"
        "\"game.st\": the Diskette A box is greyed because \"Use PC A: As ST A:\" is ticked; untick it "
        "to put a disk image there, or drop it onto the Diskette B box.");
    // The greyed drive A does not stop a drop aimed at B.
    EXPECT_TRUE(drop({disk}, "txtDisketteB"));
    EXPECT_EQ(s.txtDisketteB.text(), disk);
    // With both drives greyed, the message for a drop beside the boxes no longer offers Diskette B
    // as a way out.
    s.chkDisableB.setValue(1);
    expectRefused(
        {disk}, {},
        "Nothing was changed; this dropped item fits nowhere:\n"
        "\"game.st\": the Diskette A box is greyed because \"Use PC A: As ST A:\" is ticked; untick it "
        "to put a disk image there.");
    // Drive A is free again, but a drop aimed at B is not sent there; it is refused with B's own
    // reason.
    s.chkSTdisk.setValue(0);
    expectRefused(
        {disk}, "txtDisketteB",
        "Nothing was changed; this dropped item fits nowhere:\n"
        "\"game.st\": the Diskette B box is greyed because \"Disable ST Drive B:\" is ticked; untick it "
        "to put a disk image there.");
}

TEST_F(FileDropsFixture, AFolderGoesOnlyIntoTheFolderBoxItIsDroppedOn) {
    const std::string folder = dir.folder("hd");
    for (const char* box : {"txtHd1", "txtHd2", "txtHd3", "txtHd4", "txtPaCifiST", "txtFenwarde"}) {
        // The path is dropped with a trailing slash and has to arrive without it, or the same
        // folder would be written in two ways.
        EXPECT_TRUE(drop({folder + "/"}, box)) << box;
        EXPECT_EQ(s.find<fw::forms::TextBox>(box)->text(), folder) << box; // as a picker writes it
    }
    // A folder says nothing about which of the six boxes it is meant for, so beside the boxes it
    // is refused and the message asks for a target.
    expectRefused(
        {folder}, {},
        "Nothing was changed; this dropped item fits nowhere:\n"
        "\"hd\": a folder goes into a Harddisk, PaCifiST or Fenwarde box: drop it onto the box it is "
        "for.");
    expectRefused({folder}, "txtTos104",
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"hd\": it is a folder; the Tos v1.04 box takes a file.");
    // The opposite mismatch: a file that would fit Diskette A is refused when it is aimed at a
    // folder box, not sent on to A.
    const std::string disk = dir.write("game.st", std::string(10, 'x'));
    expectRefused({disk}, "txtHd1",
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"game.st\": it is a file; the Harddisk 1 box takes a folder.");
}

TEST_F(FileDropsFixture, SeveralItemsOntoABoxTheBoxTakesTheFirstOfItsKind) {
    const std::string folder = dir.folder("games"), disk = dir.write("d.st", std::string(10, 'x'));
    const std::string tos104 = tos("t.img");
    // The disk comes first but is no folder, so Harddisk 2 passes over it and takes "games". The
    // two left over are placed as if dropped beside the boxes: the disk into A, the TOS image into
    // 1.04.
    EXPECT_TRUE(drop({disk, folder, tos104}, "txtHd2"));
    EXPECT_EQ(s.txtHd2.text(), folder);
    EXPECT_EQ(s.txtDisketteA.text(), disk);
    EXPECT_EQ(s.txtTos104.text(), tos104);
}

TEST_F(FileDropsFixture, WhatFitsNowhereIsNamedInOneMessageAndNothingElseChanges) {
    // The one item of the five that would fit. It is dropped first, so a drop that placed items as
    // it went along would leave it in its box.
    const std::string good = tos("good.img");
    const std::string notes = dir.write("notes.txt", std::string("hello"));
    const std::string tos106 = tos("tos106.img", {.version = 0x0106});
    // The same version as "good.img", so it fails only because that one has claimed the 1.04 box
    // earlier in the list.
    const std::string again = tos("again.img");
    expectRefused(
        {good, notes, dir.path().string() + "/gone.st", tos106, again}, {},
        "Nothing was changed; these 4 dropped items fit nowhere:\n"
        "\"notes.txt\": it is not a disk image (.st, .msa, .dim, .stx), a TOS image, an archive of "
        "them (.zip, .7z, .gz), a folder or a configuration file (.fwc).\n"
        "\"gone.st\": it was not found.\n"
        "\"tos106.img\": TOS 1.06 has no box of its own: drop it onto the Tos box it should go into.\n"
        "\"again.img\": the Tos v1.04 box already takes \"good.img\" from this drop.");
    EXPECT_TRUE(s.txtTos104.text().empty());
    // The false marks an item that is not a local file. It is named in the message by the last
    // part of its address. This goes past the drop() helper, which passes paths alone.
    form->drops().drop({{"https://example.org/tos.img", false}}, {});
    EXPECT_EQ(world.messageBox.shown.back(), "Nothing was changed; this dropped item fits nowhere:\n"
                                             "\"tos.img\": it is not a file on this computer.");
}

TEST_F(FileDropsFixture, AConfigurationFileLoadsAsLoadConfigurationDoesAndTheRestFollows) {
    // The file on disk only has to exist; its text is never used as settings. The record that gets
    // loaded is the one put into world.files under the same path.
    const std::string fwc = dir.write("game.fwc", std::string("on disk"));
    world.files.files[fwc] = fw::test::recordWith({{"txtHd1", "\"/games\""}, {"txtTos104", "\"/old.img\""}});
    const std::string tos104 = tos("new.img");
    // The configuration is dropped last but has to be loaded first. In the order given, its
    // "/old.img" would overwrite the TOS path placed before it.
    EXPECT_TRUE(drop({tos104, fwc}));
    EXPECT_EQ(s.txtHd1.text(), "/games");
    EXPECT_EQ(s.txtLoad.text(), "game.fwc");
    EXPECT_EQ(s.txtTos104.text(), tos104); // dropped with it, so it wins over the loaded path
    // Alone, it loads wherever it is dropped, also onto a box.
    world.files.files[fwc] = fw::test::recordWith({{"txtHd1", "\"/other\""}});
    // The target is ignored for a configuration file: the settings are loaded and Diskette A stays
    // empty.
    EXPECT_TRUE(drop({fwc}, "txtDisketteA"));
    EXPECT_EQ(s.txtHd1.text(), "/other");
    EXPECT_EQ(s.txtDisketteA.text(), "");

    // A file that cannot be loaded says why; nothing else of the drop happens.
    const std::string bad = dir.write("bad.fwc", std::string("x"));
    world.files.files[bad] = "not,a,record\r\n";
    const auto before = fw::test::formState(s);
    world.messageBox.shown.clear();
    // The TOS image alone would fit, but the failed load stops the drop before it is placed.
    EXPECT_FALSE(drop({bad, tos("other.img", {.version = 0x0100})}));
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    // rfind with position 0 matches at the very start only, so this checks the beginning of the
    // message and leaves the reason after it open.
    EXPECT_EQ(world.messageBox.shown[0].rfind("Could not load \"", 0), 0u) << world.messageBox.shown[0];
    EXPECT_EQ(fw::test::formState(s), before);
    // The first configuration could be loaded, but the second makes the whole drop a refusal, so
    // neither is.
    expectRefused({fwc, bad}, {},
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"bad.fwc\": only one configuration file can be loaded at a time.");
}

TEST_F(FileDropsFixture, ABoxThatTheDroppedConfigurationGreysTakesNothingFromTheSameDrop) {
    const std::string fwc = dir.write("pc-drive.fwc", std::string("on disk"));
    // Diskette A is still free when the drop begins. It is greyed by the loaded settings, so the
    // disk loses its place halfway through the drop.
    world.files.files[fwc] = fw::test::recordWith({{"chkSTdisk", "1"}, {"txtHd1", "\"/games\""}});
    const std::string disk = dir.write("game.st", std::string(10, 'x'));
    const std::string tos104 = tos("t.img");
    // True although two of the three items were not placed: the configuration was loaded, and that
    // is not taken back.
    EXPECT_TRUE(drop({fwc, disk, tos104}));
    // The configuration is loaded as "Load Configuration" loads it ...
    EXPECT_EQ(s.txtHd1.text(), "/games");
    EXPECT_EQ(s.txtLoad.text(), "pc-drive.fwc");
    // ... and drive A, which it greys, stays empty, as the drive A rule keeps it.
    EXPECT_EQ(s.chkSTdisk.value(), 1);
    EXPECT_FALSE(s.txtDisketteA.enabled());
    EXPECT_EQ(s.txtDisketteA.text(), "");
    // The TOS image has a free box but is held back as well: after the load the rest is placed as
    // a whole or not at all.
    EXPECT_EQ(s.txtTos104.text(), "");
    EXPECT_EQ(
        world.messageBox.shown,
        std::vector<std::string>{
            "\"pc-drive.fwc\" was loaded. Nothing else of the drop was put in place, as the loaded settings "
            "leave this dropped item nowhere to go:\n"
            "\"game.st\": the Diskette A box is greyed because \"Use PC A: As ST A:\" is ticked; untick it "
            "to put a disk image there, or drop it onto the Diskette B box."});

    // Drive A is greyed now; a configuration that frees it lets the same drop in.
    world.messageBox.shown.clear();
    // This record greys B and leaves A free. Before the load it is the other way round, so the
    // drop passes only if the disk is judged by the loaded settings and not by the present ones.
    world.files.files[fwc] = fw::test::recordWith({{"chkDisableB", "1"}});
    EXPECT_TRUE(drop({fwc, disk, tos104}));
    EXPECT_TRUE(world.messageBox.shown.empty());
    EXPECT_TRUE(s.txtDisketteA.enabled());
    EXPECT_EQ(s.txtDisketteA.text(), disk);
    EXPECT_EQ(s.txtTos104.text(), tos104);
    EXPECT_FALSE(s.txtDisketteB.enabled());

    // What fits nowhere whatever the configuration holds is refused before it is loaded.
    const std::string notes = dir.write("notes.txt", std::string("hello"));
    // If the record were loaded before the refusal, "/never" would show in the form state that
    // expectRefused compares.
    world.files.files[fwc] = fw::test::recordWith({{"txtHd1", "\"/never\""}});
    expectRefused({fwc, notes}, {},
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"notes.txt\": it is not a disk image (.st, .msa, .dim, .stx), a TOS image, an archive "
                  "of them (.zip, .7z, .gz), a folder or a configuration file (.fwc).");
}

TEST_F(FileDropsFixture, TheSamePathAgainChangesNothingAsTheSameBrowseChoiceWould) {
    const std::string tos104 = tos("t.img");
    EXPECT_TRUE(drop({tos104}));
    // Moves the default away by hand. A second drop that wrote the unchanged path as if it were
    // new would take the default back to 1.04.
    s.optDTos100.setValue(true);
    // Counted after the option was changed, so that a difference can come from the second drop
    // alone.
    const std::size_t lines = s.lstINI.count();
    EXPECT_TRUE(drop({tos104}));
    EXPECT_TRUE(s.optDTos100.value());
    EXPECT_EQ(s.lstINI.count(), lines);
}

TEST_F(FileDropsFixture, AnItemThatDoesNotAnswerInTimeIsRefusedAndTheWindowGoesOn) {
    // The hung item hangs until the test lets it go, or gives up after half a
    // minute, which a drop that waited for it would show.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // Both flags are shared with the examiner by value: its thread may still be running when this
    // test has returned, and references to locals would dangle. They are atomic because two
    // threads use them.
    auto gaveUp = std::make_shared<std::atomic<bool>>(false);
    // Puts a slow examiner in place of the usual one and allows it 50 ms per item, the figure that
    // the message below repeats.
    form->drops().setExaminer(
        [release, gaveUp](const std::string& path) {
            if (path.find("hung") != std::string::npos) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                // Ends on release or after 30 seconds, so the thread does not spin forever if the
                // test stops before releasing it.
                while (!*release && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Set when the 30 seconds ran out without a release, which is what a drop waiting
                // for the item would bring about.
                if (!*release) *gaveUp = true;
            }
            return fw::app::examineDropped(path);
        },
        std::chrono::milliseconds(50));
    const std::string good = tos("good.img");
    // "good.img" is examined normally, yet it is not placed either: an item that gives no answer
    // refuses the drop like one that fits nowhere.
    expectRefused({good, "/net/hung/tos.img"}, {},
                  "Nothing was changed; this dropped item fits nowhere:\n"
                  "\"tos.img\": it did not answer within 50 ms; it may be on a drive that does not respond.");
    EXPECT_FALSE(*gaveUp); // the drop came back while the item still hung
    *release = true;
    // The same examiner is still in place, so this shows that the timed-out item does not block
    // later drops.
    EXPECT_TRUE(drop({good}));
    EXPECT_EQ(s.txtTos104.text(), good);
}
