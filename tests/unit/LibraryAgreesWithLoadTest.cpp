// What a library row says of a set-up agrees with what "Load Configuration"
// makes of the same file in a freshly started window: the same failure
// message, or the same Disk A, default TOS image and memory.
#include "Fakes.h"
#include "LibraryTestSupport.h"
#include "StartedForm.h"
#include "library/SetUpReader.h"
#include "media/LocationCheck.h"

#include <gtest/gtest.h>

namespace {

using fw::test::quotedText;
using fw::test::setUp;

// The started form is the yardstick: each text is loaded through its loadFile and read by
// SetUpReader from the same fake files, and the expected columns are worked out from the form's
// settings. A text added to the list therefore needs no expected values.
TEST(LibraryAgreesWithLoad, RowsAreWhatTheWindowLoads) {
    fw::test::TempFolder dir;
    const std::string tos100 = quotedText(dir.write("t100.img", fw::test::makeTos({.version = 0x0100})));
    const std::string tos104 = quotedText(dir.write("t104.img", fw::test::makeTos({})));
    const std::string tos206 = quotedText(dir.write("t206.img", fw::test::makeTos({.version = 0x0206})));
    const std::vector<std::string> texts = {
        setUp(),
        setUp({{"txtDisketteA", "\"/d/a.st\""},
               {"txtTos104", tos104},
               {"opt1MB", "#FALSE#"},
               {"opt8MB", "#TRUE#"}}),
        setUp({{"txtTos100", tos100}, {"txtTos206", tos206}}),
        setUp({{"txtTos206", tos206}}) + setUp({{"txtTos206", tos206}, {"txtTos100", tos100}}),
        setUp({{"txtTos104", tos104}, {"txtTos206", tos206}}) +
            setUp({{"txtTos104", tos100}, {"txtTos206", tos206}}),
        setUp({{"txtTos104", tos104}}) + setUp({{"txtTos104", "\"\""}}),
        setUp({{"txtDisketteA", "\"/d/a.st\""}, {"chkSTdisk", "1"}}),
        setUp({{"chkSTdisk", "1"}}) + setUp({{"txtDisketteA", "\"/d/kept.st\""}, {"chkSTdisk", "1"}}),
        setUp({{"chkSTdisk", "2"}, {"txtDisketteA", "\"/d/a.st\""}}),
        setUp({{"opt1MB", "#FALSE#"}}),
        setUp({{"opt2MB", "#TRUE#"}, {"opt1MB", "#FALSE#"}}) +
            setUp({{"opt2MB", "#FALSE#"}, {"opt1MB", "#FALSE#"}}),
        setUp({{"opt6MB", "#TRUE#"}, {"opt12MB", "#TRUE#"}}),
        setUp({{"txtDisketteB", "\"/d/b.st\""}, {"chkDisableB", "1"}}),
        // Not set-ups: the same message as the window's.
        "nonsense\r\n",
        setUp({{"chkSTdisk", "3"}}),
        setUp().substr(0, 60),
        std::string("\xFF\xFE", 2) + "x",
        setUp() + "#TRUE#,",
    };
    for (const std::string& text : texts) {
        // A new world and form for each text, since settings and shown messages left by an earlier
        // text would falsify the comparison and the count of one message.
        fw::test::FakeWorld world;
        const std::string path = "/lib/Game.fwc";
        world.files.files[path] = text;
        auto form = fw::test::startedForm(world.services());
        const bool loaded = form->config().loadFile(path);

        fw::library::SetUpReader reader(world.files);
        const fw::library::LibraryRow row = reader.read(path);
        // Both sides must agree here before going on, because the rest of the loop takes one
        // branch for both.
        ASSERT_EQ(row.readable(), loaded) << text;
        if (!loaded) {
            ASSERT_EQ(world.messageBox.shown.size(), 1u);
            EXPECT_EQ(fw::library::loadFailureMessage(row), world.messageBox.shown[0]) << text;
            continue;
        }
        const auto& s = form->settings();
        // Any value but 0 selects the PC's drive, so 1 and 2 both land here and the path in
        // txtDisketteA is not compared.
        if (s.chkSTdisk.value() != 0) {
            EXPECT_EQ(row.diskA, "PC drive A") << text;
        } else {
            EXPECT_EQ(row.diskAPath, s.txtDisketteA.text()) << text;
        }
        EXPECT_EQ(row.diskBPath, s.txtDisketteB.text()) << text;

        // "14 MB" stands when none of the seven options is set, which is why opt14MB need not be
        // in the list.
        std::string memory = "14 MB";
        for (const auto* option :
             {&s.opt1MB, &s.opt2MB, &s.opt4MB, &s.opt6MB, &s.opt8MB, &s.opt10MB, &s.opt12MB})
            if (option->value()) {
                // Cuts "opt" and "MB" off the name: "opt12MB" has 7 characters, so 2 are taken
                // from position 3, giving "12 MB".
                memory = option->name().substr(3, option->name().size() - 5) + " MB";
                break;
            }
        EXPECT_EQ(row.memory, memory) << text;

        std::string defaultTos;
        for (const auto& slot : s.tosSlots())
            if (slot.defaultOption->value()) defaultTos = slot.path->text();
        // The row holds a description of the image, not its path. A second reader describes the
        // form's default image from a set-up that names it alone, so this checks which image was
        // chosen, not the wording.
        const fw::library::LibraryRow expected = [&] {
            if (defaultTos.empty()) return fw::library::LibraryRow{};
            fw::test::FakeWorld other;
            other.files.files[path] = setUp({{"txtTos104", quotedText(defaultTos)}});
            return fw::library::SetUpReader(other.files).read(path);
        }();
        EXPECT_EQ(row.tos, expected.tos) << text;
    }
}

} // namespace
