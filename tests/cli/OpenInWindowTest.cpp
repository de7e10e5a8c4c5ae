// A configuration file given on the command line, as the window opens it:
// the same as "Load Configuration" choosing that file in its dialog.

#include "cli/CommandLine.h"

#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

namespace fw::test {
namespace {

const std::string kPath = "/home/user/games/Dungeon Master.fwc";

// Two started forms over the same files: one loads through the dialog, the
// other is given the file as the command line gives it.
struct TwoWindows {
    explicit TwoWindows(const std::string& content) {
        viaDialog.files.files[kPath] = content;
        viaCommandLine.files.files[kPath] = content;
        dialogForm = startedForm(viaDialog.services());
        commandLineForm = startedForm(viaCommandLine.services());
        dialogForm->settings().txtLoad.setText("earlier.fwc");
        commandLineForm->settings().txtLoad.setText("earlier.fwc");
        viaDialog.CD2.answer(kPath);
        dialogForm->cmdLoad_Click();
        loaded = cli::openInWindow(*commandLineForm, kPath);
    }
    // Opens the save dialog of both (cancelled) and returns the file names
    // they offered.
    std::pair<std::string, std::string> nextSaveNames() {
        dialogForm->cmdSave_Click();
        commandLineForm->cmdSave_Click();
        return {viaDialog.CD2.openings.back().fileName, viaCommandLine.CD2.openings.back().fileName};
    }

    FakeWorld viaDialog, viaCommandLine;
    std::unique_ptr<app::frmMain> dialogForm, commandLineForm;
    bool loaded = false;
};

TEST(OpenInWindow, LeavesTheWindowAsLoadingThroughTheDialogDoes) {
    TwoWindows w(recordWith({{"txtPaCifiST", "\"/opt/pacifist\""},
                             {"txtHd1", "\"/home/user/st, disk\""},
                             {"txtTos104", "\"/roms/tos104.img\""},
                             {"opt4MB", "#TRUE#"},
                             {"opt1MB", "#FALSE#"},
                             {"chkMaxSpeed", "1"}}));
    EXPECT_TRUE(w.loaded);
    EXPECT_EQ(formState(w.commandLineForm->settings()), formState(w.dialogForm->settings()));
    EXPECT_EQ(w.commandLineForm->settings().txtLoad.text(), "Dungeon Master.fwc");
    EXPECT_EQ(w.commandLineForm->settings().txtPaCifiST.text(), "/opt/pacifist");
    EXPECT_TRUE(w.viaCommandLine.messageBox.shown.empty());

    // The shared dialog remembers the file for the next save, as after a load.
    const auto [dialogName, commandLineName] = w.nextSaveNames();
    EXPECT_EQ(commandLineName, kPath);
    EXPECT_EQ(commandLineName, dialogName);
}

TEST(OpenInWindow, ABadFileChangesNothingAndSaysWhereItIsWrong) {
    TwoWindows w(recordWith({{"txtPaCifiST", "\"/opt/pacifist\""}, {"chkSTdisk", "3"}}));
    EXPECT_FALSE(w.loaded);
    EXPECT_EQ(formState(w.commandLineForm->settings()), formState(w.dialogForm->settings()));
    auto untouched = startedForm();
    untouched->settings().txtLoad.setText("earlier.fwc");
    EXPECT_EQ(formState(w.commandLineForm->settings()), formState(untouched->settings()));
    ASSERT_EQ(w.viaCommandLine.messageBox.shown.size(), 1u);
    EXPECT_EQ(w.viaCommandLine.messageBox.shown, w.viaDialog.messageBox.shown);
    const std::string& message = w.viaCommandLine.messageBox.shown.front();
    EXPECT_NE(message.find("line 1"), std::string::npos) << message;
    EXPECT_NE(message.find("field 17"), std::string::npos) << message;
}

// The window form hands over the file with its full path, which the dialog
// keeps as it keeps a chosen file; no file, no load.
TEST(CommandLineWindowForm, GivesTheFileWithItsFullPath) {
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
    };
    const Case cases[] = {
        {{"fenwarde"}, ""},
        {{"fenwarde", "game.fwc"}, QDir::current().absoluteFilePath("game.fwc").toStdString()},
        {{"fenwarde", "--", "-odd name.fwc"},
         QDir::current().absoluteFilePath("-odd name.fwc").toStdString()},
        {{"fenwarde", "/abs/game.fwc"}, "/abs/game.fwc"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = c.arguments;
        std::vector<char*> argv;
        for (auto& a : storage)
            argv.push_back(a.data());
        const cli::Request request = cli::run(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(request.exitStatus.has_value()) << c.arguments.back();
        EXPECT_EQ(request.configurationFile, c.file);
    }
}

} // namespace
} // namespace fw::test
