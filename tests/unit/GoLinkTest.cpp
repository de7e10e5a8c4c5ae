// "Go !" towards a Pacifist.ini that is a symbolic link: it says so, writes
// nothing, starts nothing and leaves the window as it was.
#include "Fakes.h"
#include "StartedForm.h"

#include "emulator/Launcher.h"

#include <gtest/gtest.h>

namespace {

TEST(GoLink, IsRefusedBeforeAnythingIsWrittenOrStarted) {
    fw::test::FakeWorld world;
    auto form = fw::test::startedForm(world.services());
    auto& s = form->settings();
    const std::string dir = "/games/pacifist";
    const std::string ini = fw::emulator::joinPath(dir, "Pacifist.ini", fw::emulator::hostPathStyle());
    s.txtPaCifiST.setText(dir);
    s.optMinimize.setValue(true);
    world.files.links[ini] = "../.bashrc";
    world.log.events.clear();

    s.cmdGo.click();

    EXPECT_EQ(
        world.log.events,
        std::vector<std::string>{
            "message: Pacifist.ini in \"/games/pacifist\" is a link to \"../.bashrc\"; Fenwarde does not "
            "write through links. Nothing was written and the emulator was not started. Delete the link "
            "(or put a copy of the file in its place), then press \"Go !\" again."});
    EXPECT_TRUE(world.files.files.empty());
    EXPECT_FALSE(world.window.minimized);
    EXPECT_EQ(s.lstINI.listIndex(), -1) << "no line was written";

    world.files.links.clear(); // the user replaced the link with a file
    EXPECT_TRUE(form->launcher().go());
    EXPECT_EQ(world.files.files.count(ini), 1u);
}

} // namespace
