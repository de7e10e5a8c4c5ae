// "Go !" and a Pacifist.ini that is a link: a symbolic link is never written
// through, a hard link is replaced by a file of its own.
#include "Fakes.h"
#include "StartedForm.h"
#include "emulator/Launcher.h"
#include "platform/qt/QtTextFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a comparison with non-empty content
// fails.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void spit(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Runs the launcher on real files in a temporary folder, while message boxes and started processes
// stay in the fake world for the tests to read. Member order matters: the paths are built from
// root, and form comes last so that it is destroyed before the files and the world it was started
// with.
class IniLink : public ::testing::Test {
protected:
    QTemporaryDir root;
    fs::path rootPath = root.path().toStdString();
    fs::path dir = rootPath / "PaCifiST";
    fs::path ini = dir / "Pacifist.ini";
    const std::string precious = "root:x:0:0:root:/root:/bin/sh\n";

    fw::test::FakeWorld world;
    fw::platform::QtTextFiles files;
    std::unique_ptr<fw::app::frmMain> form;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        fs::create_directory(dir);
        spit(dir / "pacifist.exe", "#!/bin/sh\n"); // a program of this system: started directly
        auto services = world.services();
        // Set before the form starts, because go() later takes its services from the form.
        services.files = &files;
        form = fw::test::startedForm(services);
        form->settings().txtPaCifiST.setText(dir.string());
    }

    bool go() {
        fw::platform::Services services = form->services();
        return fw::emulator::Launcher(form->settings(), form->fields(), services, form->composer()).go();
    }

    // The target is the text stored in the link, not the path it leads to: a relative link is
    // quoted as "../passwd-copy".
    std::string refusal(const std::string& target) const {
        return "Pacifist.ini in \"" + dir.string() + "\" is a link to \"" + target +
               "\"; Fenwarde does not write through links. Nothing was written and the emulator was not "
               "started. Delete the link (or put a copy of the file in its place), then press \"Go !\" "
               "again.";
    }
};

TEST_F(IniLink, SymbolicLinksAreNeverWrittenThrough) {
    spit(rootPath / "passwd-copy", precious);
    fs::create_directory(rootPath / "folder");
    struct Case {
        const char* name;
        std::string target; // as written in the link
        fs::path resolved;
    };
    const Case cases[] = {
        {"to a file", "../passwd-copy", rootPath / "passwd-copy"},
        {"to a file by its full path", (rootPath / "passwd-copy").string(), rootPath / "passwd-copy"},
        {"to a folder", (rootPath / "folder").string(), rootPath / "folder"},
        {"leading nowhere", "../made-by-go.ini", rootPath / "made-by-go.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous round's link, not what it points to; in the first round there is
        // none, which remove accepts. create_symlink would throw if the name were still taken.
        fs::remove(ini);
        fs::create_symlink(c.target, ini);
        world.messageBox.shown.clear();
        world.log.events.clear();

        EXPECT_FALSE(go());

        ASSERT_EQ(world.messageBox.shown.size(), 1u);
        EXPECT_EQ(world.messageBox.shown[0], refusal(c.target));
        // symlink_status looks at the link itself, where status would follow it to the target.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ini))) << "the link itself stays";
        EXPECT_EQ(slurp(rootPath / "passwd-copy"), precious);
        EXPECT_TRUE(fs::is_empty(rootPath / "folder"));
        EXPECT_FALSE(fs::exists(rootPath / "made-by-go.ini")) << "no file is made where the link leads";
        EXPECT_TRUE(world.processes.started.empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
            << "no temporary file is left beside the link and the program";
    }
}

// The other name of a hard link keeps the old file; Pacifist.ini becomes a
// file of its own with the preview in it.
TEST_F(IniLink, HardLinkKeepsTheOtherNamesContent) {
    // Both names share one file with a link count of 2, so writing into Pacifist.ini in place
    // would change other-name too. A new file put under the name has a count of 1.
    spit(rootPath / "other-name", precious);
    fs::create_hard_link(rootPath / "other-name", ini);

    ASSERT_TRUE(go()) << testing::PrintToString(world.messageBox.shown);

    EXPECT_EQ(slurp(rootPath / "other-name"), precious);
    EXPECT_EQ(slurp(ini), form->launcher().iniText());
    EXPECT_EQ(fs::hard_link_count(ini), 1u);
    EXPECT_EQ(world.processes.started.size(), 1u);
}

} // namespace

#endif // !_WIN32
