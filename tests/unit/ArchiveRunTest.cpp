// "Go !" with a game in an archive, in a DOSBox run with the outside world
// faked (the archive and the unpacking folder are real): what the run links on
// D:, what Pacifist.ini names, the write-back once DOSBox has ended, a second
// start of the same game while it runs, and a bad archive.
#include "Archives.h"
#include "DosBoxFakes.h"
#include "StartedForm.h"
#include "TempFolder.h"

#include "emulator/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using fw::test::Kind;

// Starts the launcher on a real archive and follows the run to its end. SetUp writes the archive,
// puts the fakes into the services and only then starts the form, which keeps working with them. A
// start goes through the launcher's go, which leaves its request in staging; the test then moves
// time forward through the ticker and plays the emulator by editing the status file and the
// unpacked image. At the end the archive and the unpacking folder are read back to see what the
// run left.
class ArchiveRun : public ::testing::Test {
protected:
    fw::test::TempFolder temp;
    fw::test::FakeWorld world;
    fw::test::FakeStaging staging{world.log};
    fw::test::FakeDosBoxProcesses processes{world.log};
    fw::test::FakeTicker ticker;
    fw::test::FakeRunSettings runSettings;
    // Declared after the fakes, so it is destroyed before them; the services it was started with
    // hold pointers to them.
    std::unique_ptr<fw::app::frmMain> form;
    std::string emulator, game, unpacked;
    std::map<std::string, std::string> members;

    void SetUp() override {
        emulator = temp.folder("emu");
        temp.write("emu/PACIFIST.EXE", "\xB4\x4C\xCD\x21");
        const std::string dosbox = temp.write("bin/dosbox", "#!/bin/sh\n");
        fs::permissions(dosbox, fs::perms::owner_all);
        game = temp / "games/Game.zip";
        temp.folder("games");
        fw::test::writeArchive(game, Kind::Zip,
                               {{"GAME_1.ST", fw::test::makeStImage(2, 80, 9, "A", 1)},
                                {"GAME_2.ST", fw::test::makeStImage(2, 80, 9, "B", 2)},
                                {"GAME_3.ST", fw::test::makeStImage(2, 80, 9, "C", 3)}, {"README", "x"}});
        members = fw::test::readMembers(game);
        unpacked = temp / "state/unpacked";
        runSettings.settings.way = fw::platform::RunWay::DosBox;
        // The members of this copy have to be replaced before the form is started from it.
        auto services = world.services();
        services.processes = &processes;
        services.staging = &staging;
        services.ticker = &ticker;
        services.runSettings = &runSettings;
        services.unpackFolder = unpacked;
        form = fw::test::startedForm(services);
        const std::map<std::string, std::string> environment = {{"PATH", temp / "bin"}, {"DISPLAY", ":7"}};
        // The map is captured by value because the launcher calls this after SetUp has returned. A
        // name not in it counts as unset, so the variables of the machine running the tests play
        // no part.
        form->launcher().setEnvironment([environment](const char* name) -> std::optional<std::string> {
            auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        s().txtPaCifiST.setText(emulator);
        s().txtDisketteA.setText(game);
        form->fullComposition();
    }
    fw::settings::LaunchSettings& s() { return form->settings(); }
    // Looks in the latest request only and gives an empty string for an unknown name. There must
    // be a request, since back on an empty list is undefined.
    std::string link(const std::string& name) const {
        for (const auto& [n, target] : staging.requests.back().links)
            if (n == name) return target;
        return {};
    }
};

TEST_F(ArchiveRun, TheDisksAreUnpackedLinkedOnDAndTheSavedOneGoesBackAfterTheRun) {
    // Empty until the callback is called, which keeps not yet called apart from called with false.
    std::optional<bool> started, finished;
    form->launcher().go([&](bool ok) { started = ok; }, [&](bool ok) { finished = ok; });
    ASSERT_EQ(staging.requests.size(), 1u) << (world.messageBox.shown.empty() ? "" : world.messageBox.shown[0]);
    const std::string a = link("FLOPPYA.ST"), b = link("FLOPPYB.ST");
    EXPECT_EQ(fs::path(a).filename(), "GAME_1.ST");
    EXPECT_EQ(fs::path(b).filename(), "GAME_2.ST");
    EXPECT_EQ(fs::path(a).parent_path().parent_path(), fs::path(unpacked));
    // DISK1.ST and FLOPPYA.ST lead to the same copy, so a change through either name is a change
    // to one file.
    EXPECT_EQ(link("DISK1.ST"), a);
    EXPECT_EQ(fs::path(link("DISK3.ST")).filename(), "GAME_3.ST");
    const std::string& ini = world.files.files.at(emulator + "/Pacifist.ini");
    EXPECT_NE(ini.find("Image = D:\\FLOPPYA.ST"), std::string::npos);
    EXPECT_NE(ini.find("Image = D:\\FLOPPYB.ST"), std::string::npos);
    EXPECT_EQ(ini.find("Game.zip"), std::string::npos);
    EXPECT_EQ(world.window.status, "Drive A: GAME_1.ST (from Game.zip), drive B: GAME_2.ST (from Game.zip); the "
                                   "game's other disks can be chosen in PaCifiST's disk menu");
    // The preview keeps the user's path.
    EXPECT_NE(fw::test::previewBytes(s()).find("Image = " + game), std::string::npos);

    // A second start of the same game while this one runs.
    world.messageBox.shown.clear();
    std::optional<bool> second;
    form->launcher().go({}, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false);
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_NE(world.messageBox.shown[0].find("The archive \"" + game + "\" cannot be used: it is in use by a run"),
              std::string::npos)
        << world.messageBox.shown[0];
    EXPECT_EQ(staging.requests.size(), 1u);

    // The game saves onto drive A, PaCifiST and DOSBox end.
    staging.files["y/STATUS.TXT"] = "RUN\r\n";
    // Stops at the first report of the start, and after 100 steps at the latest, so a start that
    // never reports fails the test instead of hanging it.
    for (int i = 0; i < 100 && !started; ++i)
        ticker.step();
    EXPECT_EQ(started, true);
    EXPECT_EQ(finished, std::nullopt); // nothing written back while it runs
    {
        // Opened for reading and writing, since writing alone would empty the image; the block
        // closes the file, so the bytes are written out before they are read back.
        std::fstream file(a, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(9000);
        file << "SAVED";
    }
    const std::string saved = [&] {
        std::ifstream in(a, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Both signs of the end are set before time moves on: the status file says END and the process
    // is gone.
    staging.files["y/STATUS.TXT"] = "END 0\r\n";
    processes.alive = false;
    ticker.run();
    EXPECT_EQ(finished, true);
    auto expected = members;
    expected["GAME_1.ST"] = saved;
    EXPECT_EQ(fw::test::readMembers(game), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(unpacked), {}), 0);
}

TEST_F(ArchiveRun, ABadArchiveStopsTheStartBeforeAnythingIsWritten) {
    temp.write("games/bad.zip", std::string("PK\x03\x04", 4) + "cut short");
    s().txtDisketteA.setText(temp / "games/bad.zip");
    form->fullComposition();
    std::optional<bool> finished;
    form->launcher().go({}, [&](bool ok) { finished = ok; });
    EXPECT_EQ(finished, false);
    ASSERT_EQ(world.messageBox.shown.size(), 1u);
    EXPECT_NE(world.messageBox.shown[0].find("The archive \"" + temp / "games/bad.zip" + "\" cannot be used: "),
              std::string::npos)
        << world.messageBox.shown[0];
    EXPECT_NE(world.messageBox.shown[0].find("PaCifiST was not started"), std::string::npos);
    EXPECT_TRUE(staging.requests.empty());
    EXPECT_TRUE(processes.started.empty());
    // No Pacifist.ini either: the archive is refused before the settings are written.
    EXPECT_TRUE(world.files.files.empty());
}

} // namespace
