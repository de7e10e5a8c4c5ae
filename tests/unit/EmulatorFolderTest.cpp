// The PaCifiST box's marker: a folder without the emulator's program in it,
// in any letter case, is marked before "Go !" refuses it.
#include "app/LocationChecks.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using fw::app::LocationChecks;
using fw::media::LocationKind;
using fw::media::LocationReport;
using fw::media::Severity;

namespace {

const LocationReport kNoProgram{Severity::Error, "No pacifist.exe in this folder"};

TEST(EmulatorFolder, IsMarkedWhenNoEntryIsNamedPacifistExeInAnyLetterCase) {
    fw::test::TempFolder temp;
    struct Case {
        std::vector<std::string> files;
        LocationReport report;
    };
    const Case cases[] = {
        {{}, kNoProgram},
        {{"pacifist.exe.bak", "pacifist.ex", "pacifist", "PACIFIST.COM", "sub/pacifist.exe"}, kNoProgram},
        {{"pacifist.exe"}, {}},
        {{"PACIFIST.EXE"}, {}},
        {{"readme.txt", "PaCiFiSt.ExE"}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string folder = temp.folder("emu" + std::to_string(++n));
        SCOPED_TRACE(testing::PrintToString(c.files));
        for (const auto& file : c.files)
            temp.write("emu" + std::to_string(n) + "/" + file, "MZ");
        EXPECT_EQ(fw::media::checkLocation(folder, LocationKind::EmulatorFolder), c.report);
        // Any other folder box takes the same folder as it is.
        EXPECT_EQ(fw::media::checkLocation(folder, LocationKind::Folder), LocationReport{});
    }
    // What is wrong with the folder itself comes first.
    EXPECT_EQ(fw::media::checkLocation(temp / "gone", LocationKind::EmulatorFolder),
              (LocationReport{Severity::Error, "Folder not found"}));
    EXPECT_EQ(fw::media::checkLocation(temp.write("file", ""), LocationKind::EmulatorFolder),
              (LocationReport{Severity::Error, "This is a file; a folder is needed here"}));
}

struct NoHost : LocationChecks::Host {
    void wake() override {}
    void wakeAfter(std::chrono::milliseconds) override {}
};

TEST(EmulatorFolder, OnlyThePaCifiStBoxNeedsTheProgram) {
    fw::test::TempFolder temp;
    const std::string empty = temp.folder("empty");
    fw::settings::LaunchSettings s;
    // Checks run at once on this thread; the next delivery takes their answers.
    LocationChecks checks(s, {{}, [](std::function<void()> work) { work(); }, {}});
    NoHost host;
    checks.attach(&host);
    s.txtPaCifiST.setText(empty);
    s.txtHd1.setText(empty);
    s.txtFenwarde.setText(empty);
    checks.deliver();
    checks.deliver();
    EXPECT_EQ(checks.marker(fw::app::kEmulatorBox), kNoProgram);
    EXPECT_EQ(checks.marker(2), LocationReport{}) << "Harddisk 1";
    EXPECT_EQ(checks.marker(fw::app::kLauncherBox), LocationReport{});
    checks.attach(nullptr);
}

} // namespace
