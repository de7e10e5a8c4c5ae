/*
 * Drives the directory pickers through the browse buttons of the main form, against either a real
 * temporary tree or a made-up Windows computer. Each fixture passes its listing and its window
 * recorder to the form as services. A click creates a picker or shows it again, and the test then
 * opens entries, selects drives and presses OK or Cancel. Results are read from the picker's path
 * and entries, the text box on the settings form, the recorded message boxes and the event log
 * that the windows share with the world.
 */
#include "Fakes.h"
#include "StartedForm.h"

#include "platform/FileSystemListing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using fw::app::DirectoryPicker;
using fw::platform::Drive;
using fw::platform::Outcome;
using fw::platform::PathStyle;

namespace {

// Opens no window: it records each request as a line such as "show frmDirHd1", so a test can check
// the latest one with events.back().
class FakePickerWindows : public fw::platform::PickerWindows {
public:
    explicit FakePickerWindows(fw::test::EventLog& log) : log_(log) {}
    void show(const std::string& picker) override { log_.events.push_back("show " + picker); }
    void hide(const std::string& picker) override { log_.events.push_back("hide " + picker); }

private:
    // Held by reference, so the log must outlive this object; the fixtures declare their world
    // before their windows for that reason.
    fw::test::EventLog& log_;
};

// The real listing, with the drives a test gives it.
class TreeListing : public fw::platform::FileSystemListing {
public:
    std::vector<Drive> drives() override {
        // Tests that don't care about drives leave the list empty and get the machine's real ones.
        // The others fill it before their first browse.
        return testDrives.empty() ? FileSystemListing::drives() : testDrives;
    }
    std::vector<Drive> testDrives;
};

// A directory tree of its own for each test, which is also the working
// directory while the test runs:
//   <top>/work/{Docs, games/st, .cache}, a file work/disk.st, <top>/other/tools
struct PickerTree : ::testing::Test {
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and afterwards it holds the name of the created directory.
        std::string pattern = (fs::temp_directory_path() / "fenwarde-picker-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The temporary directory may be reached through a symbolic link. Resolving it here makes
        // at() spell paths as current_path() does; otherwise the string comparisons could fail.
        top = fs::canonical(pattern);
        for (const char* dir : {"work/Docs", "work/games/st", "work/.cache", "other/tools"})
            fs::create_directories(top / dir);
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement.
        std::ofstream(top / "work" / "disk.st") << "not a directory";
        previous = fs::current_path();
        fs::current_path(top / "work");
    }
    void TearDown() override {
        // The working directory belongs to the whole process: it is put back before the tree is
        // removed, so that later tests don't run in a deleted directory.
        fs::current_path(previous);
        fs::remove_all(top);
    }

    // Runs while the fixture is being constructed, before SetUp, because the initializer of form
    // calls it. It may therefore use only members declared above form.
    fw::platform::Services services() {
        auto s = world.services();
        s.directories = &listing;
        s.pickerWindows = &windows;
        return s;
    }
    // Clicks a browse button, which must exist on the settings form, and returns the picker of the
    // given name. A missing picker is thrown as an error because ASSERT macros only work in
    // functions returning void.
    DirectoryPicker& browse(const char* button, const char* picker) {
        form->settings().find<fw::forms::CommandButton>(button)->click();
        auto* p = form->pickers().find(picker);
        if (!p) throw std::runtime_error(std::string(picker) + " was not created");
        return *p;
    }
    std::string at(const fs::path& relative) const {
        // Appending an empty path would add a trailing separator, so at("") returns top itself,
        // spelt as the picker spells it.
        return (relative.empty() ? top : top / relative).string();
    }
    // Entries marked open are the chain from the root down to the current directory; the rest are
    // its subdirectories, kept here in list order.
    static std::vector<std::string> subdirectoryLabels(const DirectoryPicker& p) {
        std::vector<std::string> labels;
        for (const auto& e : p.entries())
            if (!e.open) labels.push_back(e.label);
        return labels;
    }
    // Compares whole strings, so the path has to be spelt exactly as the picker lists it. Gives -1
    // when there is no such entry.
    int entryIndex(const DirectoryPicker& p, const std::string& path) const {
        for (std::size_t i = 0; i < p.entries().size(); ++i)
            if (p.entries()[i].path == path) return static_cast<int>(i);
        return -1;
    }

    fs::path top, previous;
    fw::test::FakeWorld world;
    TreeListing listing;
    FakePickerWindows windows{world.log};
    // Must stay the last member: its initializer takes the addresses of the listing and the
    // windows, and being destroyed first it never outlives them.
    std::unique_ptr<fw::app::frmMain> form = fw::test::startedForm(services());
};

} // namespace

// The form was built before SetUp changed the working directory, so finding "work" here also shows
// that the starting point is read at the click, not when the form starts.
TEST_F(PickerTree, FirstBrowseCreatesThePickerAtTheWorkingDirectoryAndShowsIt) {
    EXPECT_EQ(form->pickers().find("frmDirHd1"), nullptr);
    auto& p = browse("cmdHD1", "frmDirHd1");

    EXPECT_EQ(p.path(), at("work"));
    // The ancestors from the root down to the working directory, then its
    // visible subdirectories in name order; files and hidden ones are left out.
    const auto& entries = p.entries();
    // Stops the test before front(), back() and the indexing below could touch a list that is too
    // short.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.front().path, "/");
    EXPECT_EQ(entries.front().label, "/");
    EXPECT_EQ(entries[static_cast<std::size_t>(p.currentEntry())].path, at("work"));
    EXPECT_EQ(entries[static_cast<std::size_t>(p.currentEntry())].label, "work");
    // The parent is the entry directly above the current one, as the chain has one entry for each
    // level.
    EXPECT_EQ(entryIndex(p, at("")), p.currentEntry() - 1);
    EXPECT_EQ(subdirectoryLabels(p), (std::vector<std::string>{"Docs", "games"}));
    EXPECT_EQ(entries.back().path, at("work/games"));
    EXPECT_EQ(entries.back().depth, entries[static_cast<std::size_t>(p.currentEntry())].depth + 1);
    // At first the highlight is on the current directory itself, not on a subdirectory.
    EXPECT_EQ(p.listIndex(), p.currentEntry());
    EXPECT_EQ(world.log.events.back(), "show frmDirHd1");
    EXPECT_TRUE(world.messageBox.shown.empty());
}

// The working directory moves to "other" between the showing and OK. The box must still get
// "work", which proves that OK uses the picker's own path and doesn't ask for the working
// directory again.
TEST_F(PickerTree, OkRightAfterTheFirstShowingWritesTheWorkingDirectoryAtCreation) {
    auto& p = browse("Command14", "frmDirPaCifiST");
    fs::current_path(top / "other");
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtPaCifiST.text(), at("work"));
    EXPECT_EQ(world.log.events.back(), "hide frmDirPaCifiST");
    // Created later, a picker starts where the program is then.
    browse("Command15", "frmDirFenwarde").cmdOk_Click();
    EXPECT_EQ(form->settings().txtFenwarde.text(), at("other"));
}

// Opening an entry changes the path; highlighting one only changes the list index. OK writes the
// path.
TEST_F(PickerTree, OkWritesTheDirectoryLastOpenedNotTheOneHighlighted) {
    auto& p = browse("cmdHD1", "frmDirHd1");
    ASSERT_TRUE(p.openEntry(entryIndex(p, at("work/games"))));
    EXPECT_EQ(p.path(), at("work/games"));
    EXPECT_EQ(subdirectoryLabels(p), (std::vector<std::string>{"st"}));

    // Going up through an ancestor lists that ancestor's subdirectories.
    ASSERT_TRUE(p.openEntry(entryIndex(p, at(""))));
    EXPECT_EQ(p.path(), at(""));
    EXPECT_EQ(subdirectoryLabels(p), (std::vector<std::string>{"other", "work"}));
    ASSERT_TRUE(p.openEntry(entryIndex(p, at("other"))));

    // Highlights "tools" without opening it, so the path, and what OK writes, remain "other".
    p.setListIndex(entryIndex(p, at("other/tools")));
    EXPECT_EQ(p.path(), at("other"));
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), at("other"));
}

// Cancel hides the picker and leaves the box alone, but the directory opened before it is kept.
// The next showing reuses the same object and doesn't read the hand-typed text back, so OK
// replaces that text with work/Docs.
TEST_F(PickerTree, ASecondShowingKeepsThePickersStateAfterTheBoxWasEdited) {
    auto& p = browse("Command5", "frmDirHd3");
    ASSERT_TRUE(p.openEntry(entryIndex(p, at("work/Docs"))));
    p.cmdCancel_Click();
    EXPECT_EQ(form->settings().txtHd3.text(), "");
    EXPECT_EQ(world.log.events.back(), "hide frmDirHd3");

    form->settings().txtHd3.setText("/typed/by/hand");
    auto& again = browse("Command5", "frmDirHd3");
    EXPECT_EQ(&again, &p);
    EXPECT_EQ(again.path(), at("work/Docs"));
    EXPECT_EQ(world.log.events.back(), "show frmDirHd3");
    again.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd3.text(), at("work/Docs"));
}

TEST_F(PickerTree, EachBrowseButtonHasItsOwnPickerThatFillsItsOwnBox) {
    // Maps each button to the name of its picker and the text box that OK fills.
    const std::map<std::string, std::pair<const char*, const char*>> pickers{
        {"cmdHD1", {"frmDirHd1", "txtHd1"}},
        {"Command4", {"frmDirHd2", "txtHd2"}},
        {"Command5", {"frmDirHd3", "txtHd3"}},
        {"Command6", {"frmDirHd4", "txtHd4"}},
        {"Command14", {"frmDirPaCifiST", "txtPaCifiST"}},
        {"Command15", {"frmDirFenwarde", "txtFenwarde"}},
    };
    std::string games = at("work/games");
    for (const auto& [button, target] : pickers) {
        auto& p = browse(button.c_str(), target.first);
        EXPECT_EQ(p.name(), target.first);
        // rfind with position 0 tests for a prefix: the four frmDirHd pickers have a drive list,
        // the other two don't.
        EXPECT_EQ(p.hasDriveList(), std::string(target.first).rfind("frmDirHd", 0) == 0) << button;
        // Only this picker is moved away from the start. If pickers shared their path, "games"
        // would turn up in the other boxes too.
        if (button == "Command6") {
            ASSERT_TRUE(p.openEntry(entryIndex(p, games)));
        }
    }
    // A second pass, so that OK is pressed only once all six pickers exist.
    for (const auto& [button, target] : pickers) {
        form->pickers().find(target.first)->cmdOk_Click();
        EXPECT_EQ(form->settings().find<fw::forms::TextBox>(target.second)->text(),
                  button == "Command6" ? games : at("work"))
            << button;
    }
}

// Other paths are written without a trailing separator, but for the root the separator is the
// whole path.
TEST_F(PickerTree, ARootIsWrittenWithItsSeparator) {
    auto& p = browse("Command6", "frmDirHd4");
    ASSERT_TRUE(p.openEntry(0));
    EXPECT_EQ(p.path(), "/");
    // At the root the chain is a single entry, so everything else in the list is a subdirectory.
    EXPECT_EQ(p.entries().size(), 1u + subdirectoryLabels(p).size());
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd4.text(), "/");
}

TEST_F(PickerTree, ADirectoryThatCannotBeReadLeavesTheListWhereItWas) {
    auto& p = browse("cmdHD1", "frmDirHd1");
    ASSERT_TRUE(p.openEntry(entryIndex(p, at("work/games"))));
    // Copies of the entries and the path, to compare with after the failed attempts.
    const auto shown = p.entries();
    const auto path = p.path();
    form->settings().txtHd2.setText("/kept");

    fs::remove_all(top / "work" / "games" / "st"); // gone since it was listed
    // The entry is still in the list, which was read before the removal, so the failure only comes
    // to light when the directory is opened.
    EXPECT_FALSE(p.openEntry(entryIndex(p, at("work/games/st"))));
    EXPECT_FALSE(p.setPath(at("work/disk.st")));

    EXPECT_EQ(p.path(), path);
    ASSERT_EQ(p.entries().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(p.entries()[i].path, shown[i].path);
    // One message for each refusal, in the order of the two attempts.
    ASSERT_EQ(world.messageBox.shown.size(), 2u);
    EXPECT_NE(world.messageBox.shown[0].find(at("work/games/st")), std::string::npos)
        << world.messageBox.shown[0];
    EXPECT_NE(world.messageBox.shown[1].find("disk.st"), std::string::npos) << world.messageBox.shown[1];
    EXPECT_EQ(form->settings().txtHd2.text(), "/kept");
    EXPECT_EQ(form->settings().txtHd1.text(), "");
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), at("work/games"));
}

// Two directories of the tree stand in as drive roots. The working directory lies in the first, so
// the picker starts on drive 0.
TEST_F(PickerTree, ChoosingADriveSendsTheListToThatDrivesCurrentDirectory) {
    listing.testDrives = {{at("work"), "work"}, {at("other"), "other"}};
    auto& p = browse("Command4", "frmDirHd2");
    ASSERT_EQ(p.drives().size(), 2u);
    EXPECT_EQ(p.driveIndex(), 0);

    ASSERT_TRUE(p.openEntry(entryIndex(p, at("work/games"))));
    // The working directory isn't on this drive, so the list goes to the drive's root, "other".
    // Selecting drive 0 again leads to "work", not to "games", which was open there before.
    p.selectDrive(1);
    EXPECT_EQ(p.driveIndex(), 1);
    EXPECT_EQ(p.path(), at("other"));
    // Back on the drive of the working directory, the list is at the working directory.
    p.selectDrive(0);
    EXPECT_EQ(p.path(), at("work"));
}

// Drives are on offer from the listing, yet this picker shows none and selecting one leaves its
// path unchanged.
TEST_F(PickerTree, PickersWithoutADriveListIgnoreDrives) {
    listing.testDrives = {{at("work"), "work"}, {at("other"), "other"}};
    auto& p = browse("Command15", "frmDirFenwarde");
    EXPECT_TRUE(p.drives().empty());
    p.selectDrive(1);
    EXPECT_EQ(p.path(), at("work"));
}

namespace {

// A listing of a made-up Windows computer whose drive E: has no medium and
// whose directories listed in `unreadable` cannot be read.
class WindowsListing : public fw::platform::DirectoryListing {
public:
    PathStyle pathStyle() const override { return PathStyle::Windows; }
    std::vector<Drive> drives() override { return {{"C:\\", "c: [SYSTEM]"}, {"E:\\", "e:"}}; }
    std::string currentDirectory() override { return cwd; }
    // Only C: has a current directory of its own here; another drive answers with its root.
    std::string currentDirectoryOf(const Drive& drive) override {
        return drive.root == "C:\\" ? cwd : drive.root;
    }
    // Fails for anything on E: and for an exact match in `unreadable`, so a directory below an
    // unreadable one can still be read. Every other path has the same two children, given out of
    // name order so that the sorting has to happen in the picker.
    Outcome subdirectories(const std::string& path, std::vector<std::string>& names) override {
        if (path.rfind("E:", 0) == 0) return Outcome::failure("The device is not ready.");
        for (const auto& bad : unreadable)
            if (path == bad) return Outcome::failure("Access is denied.");
        names = {"ST", "Games"};
        return Outcome::success();
    }
    std::string cwd = "C:\\Emu\\Fenwarde";
    std::vector<std::string> unreadable;
};

// Touches no disk, so it needs no SetUp. A test can still change the listing after the form is
// built, as long as it does so before the click that creates the picker.
struct WindowsPicker : ::testing::Test {
    fw::platform::Services services() {
        auto s = world.services();
        s.directories = &listing;
        s.pickerWindows = &windows;
        return s;
    }
    fw::test::FakeWorld world;
    WindowsListing listing;
    FakePickerWindows windows{world.log};
    std::unique_ptr<fw::app::frmMain> form = fw::test::startedForm(services());
};

} // namespace

TEST_F(WindowsPicker, TheDriveRootIsWrittenAsLetterColonBackslashAndOthersWithoutOne) {
    form->settings().cmdHD1.click();
    auto& p = *form->pickers().find("frmDirHd1");
    // The three levels C:\, C:\Emu and C:\Emu\Fenwarde, followed by Games and ST.
    ASSERT_EQ(p.entries().size(), 5u);
    EXPECT_EQ(p.entries()[0].label, "C:\\");
    EXPECT_EQ(p.entries()[1].path, "C:\\Emu");
    EXPECT_EQ(p.entries()[3].path, "C:\\Emu\\Fenwarde\\Games");
    EXPECT_EQ(p.entries()[4].label, "ST");
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), "C:\\Emu\\Fenwarde");
    ASSERT_TRUE(p.openEntry(0));
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), "C:\\");
}

TEST_F(WindowsPicker, ADriveThatCannotBeReadIsRefusedAndTheListsStay) {
    form->settings().cmdHD1.click();
    auto& p = *form->pickers().find("frmDirHd1");
    ASSERT_TRUE(p.openEntry(3)); // C:\Emu\Fenwarde\Games
    // Subscribed after the opening above, so only the notifications of the refused drive are
    // counted.
    int told = 0;
    p.subscribe([&] { ++told; });

    p.selectDrive(1);
    EXPECT_EQ(p.driveIndex(), 0);
    EXPECT_EQ(p.path(), "C:\\Emu\\Fenwarde\\Games");
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    // The message names the drive by its label, "e:", not by its root.
    EXPECT_EQ(world.messageBox.shown[0], "The drive e: cannot be read: The device is not ready.");
    EXPECT_GE(told, 1); // the view is told to put the drive list back
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), "C:\\Emu\\Fenwarde\\Games");
}

// Only the subdirectories are missing: the user gets one message, and OK still writes the
// directory.
TEST_F(WindowsPicker, AnUnreadableWorkingDirectoryStillStartsTheListThere) {
    listing.unreadable = {"C:\\Emu\\Fenwarde"};
    form->settings().Command14.click();
    auto& p = *form->pickers().find("frmDirPaCifiST");
    EXPECT_EQ(p.path(), "C:\\Emu\\Fenwarde");
    EXPECT_EQ(p.entries().size(), 3u); // its ancestors and itself
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_EQ(world.messageBox.shown[0],
              "The directory \"C:\\Emu\\Fenwarde\" cannot be read: Access is denied.");
    p.cmdOk_Click();
    EXPECT_EQ(form->settings().txtPaCifiST.text(), "C:\\Emu\\Fenwarde");
}

// No listing is passed to the form here, so the click has nothing to build a picker from, and find
// returns null.
TEST(Pickers, WithoutADirectoryListingBrowseCreatesNothing) {
    auto form = fw::test::startedForm();
    form->settings().cmdHD1.click();
    EXPECT_EQ(form->pickers().find("frmDirHd1"), nullptr);
}
