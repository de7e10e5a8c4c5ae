#include "emulator/Launcher.h"
#include "platform/qt/QtProcessStarter.h"

#include <gtest/gtest.h>

namespace {

using fw::emulator::PathStyle;

TEST(WindowsCommandLine, IsTheQuotedProgramOneSpaceAndTheExactSwitchFields) {
    struct Case {
        bool maxSpeed, ymRec;
        std::string commandLine;
    };
    const std::string program = "\"C:\\Program Files\\PaCifiST\\pacifist.exe\" ";
    const Case cases[] = {
        {false, false, program + std::string(21, ' ')},
        {true, false, program + "/maxspeed" + std::string(12, ' ')},
        {false, true, program + std::string(11, ' ') + "/ymrecord "},
        {true, true, program + "/maxspeed  /ymrecord "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        fw::emulator::IniValueFields fields;
        fields.MaxspeedSwitch.store(c.maxSpeed ? "/maxspeed" : "");
        fields.YmrecordSwitch.store(c.ymRec ? "/ymrecord" : "");
        const auto request =
            fw::emulator::emulatorStart("C:\\Program Files\\PaCifiST", fields, PathStyle::Windows);
        EXPECT_EQ(fw::platform::windowsCommandLine(request), c.commandLine);
    }
}

} // namespace
