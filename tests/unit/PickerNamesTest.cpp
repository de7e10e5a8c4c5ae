// A folder on disk whose name is not UTF-8 (made on a system with another
// encoding, or unpacked from an old archive): the pickers say plainly that it
// cannot be used instead of writing a name that leads nowhere.
#include "Fakes.h"
#include "StartedForm.h"

#include "platform/FileSystemListing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#ifndef _WIN32

namespace fs = std::filesystem;

namespace {

// These tests look only at paths, boxes and messages, so showing and hiding do nothing.
class NoWindows : public fw::platform::PickerWindows {
public:
    void show(const std::string&) override {}
    void hide(const std::string&) override {}
};

// A temporary folder holding one subfolder with a name that isn't UTF-8 and one with a plain name.
// It is the working directory during the test, so a new picker lists both.
struct NonUtf8Folder : ::testing::Test {
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenwarde-names-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = fs::canonical(pattern).string();
        // In UTF-8 the byte E9 has to be followed by two continuation bytes; at the end of a name
        // it makes the text invalid.
        bad = top + "/caf\xE9"; // Latin-1 "café"
        fs::create_directory(fs::path(bad));
        fs::create_directory(fs::path(top + "/good"));
        ASSERT_TRUE(fs::is_directory(fs::path(bad))) << "the file system takes the name as bytes";
        previous = fs::current_path();
        fs::current_path(top);
        auto services = world.services();
        services.directories = &listing;
        services.pickerWindows = &windows;
        // Built after the change of directory, from services pointing at the members above; as the
        // last member, the form is destroyed before them.
        form = fw::test::startedForm(services);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process isn't left in a directory that is
        // gone.
        fs::current_path(previous);
        fs::remove_all(fs::path(top));
    }
    int entryIndex(const fw::app::DirectoryPicker& p, const std::string& path) const {
        for (std::size_t i = 0; i < p.entries().size(); ++i)
            if (p.entries()[i].path == path) return static_cast<int>(i);
        return -1;
    }

    std::string top, bad;
    fs::path previous;
    fw::test::FakeWorld world;
    fw::platform::FileSystemListing listing;
    NoWindows windows;
    std::unique_ptr<fw::app::frmMain> form;
};

TEST_F(NonUtf8Folder, IsListedButCannotBeOpenedOrChosen) {
    form->settings().cmdHD1.click();
    auto& picker = *form->pickers().find("frmDirHd1");
    // The entry's path keeps the raw byte, so it equals `bad` exactly.
    const int index = entryIndex(picker, bad);
    ASSERT_GE(index, 0) << "the folder is listed, so the user sees it exists";

    EXPECT_FALSE(picker.openEntry(index));
    EXPECT_EQ(picker.path(), top);
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    // The raw byte appears as the four characters \xE9, which keeps the message itself readable
    // text.
    EXPECT_EQ(world.messageBox.shown[0],
              "The folder \"" + top +
                  "/caf\\xE9\" cannot be used: its name is not UTF-8 text, and Fenwarde writes paths into "
                  "Pacifist.ini and configuration files as UTF-8 text. Rename the folder (for example with "
                  "convmv) and choose it again.");

    // The refusal leaves the picker usable: a folder beside the bad one opens and is written as
    // usual.
    ASSERT_TRUE(picker.openEntry(entryIndex(picker, top + "/good")));
    picker.cmdOk_Click();
    EXPECT_EQ(form->settings().txtHd1.text(), top + "/good");
}

// Started inside such a folder, the picker shows it, but OK writes nothing.
TEST_F(NonUtf8Folder, OkInsideItWritesNothing) {
    // Must come before the click, because a picker takes its start from the working directory when
    // it is created.
    fs::current_path(fs::path(bad));
    form->settings().txtHd2.setText("D:\\KEEP");
    form->settings().Command4.click();
    auto& picker = *form->pickers().find("frmDirHd2");
    ASSERT_EQ(picker.path(), bad);

    picker.cmdOk_Click();

    EXPECT_EQ(form->settings().txtHd2.text(), "D:\\KEEP");
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_NE(world.messageBox.shown[0].find("caf\\xE9\" cannot be used"), std::string::npos);
}

} // namespace

#endif // !_WIN32
