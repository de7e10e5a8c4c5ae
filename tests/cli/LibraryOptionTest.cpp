// --library opens the library window over the folders given, as absolute
// paths, or over the user's own folders when none is given.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fw::test {
namespace {

// Takes the arguments by value because argv points into these very strings. The program name goes
// in first: an insertion after the pointers were collected could leave them dangling.
cli::Request parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "fenwarde");
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    return cli::run(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineLibrary, OpensTheLibraryOverTheFoldersGiven) {
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> folders;
    };
    // Folders are compared in order. "my games" is joined to the current directory, while
    // "/st/games" is already absolute and stays as it is. The last case puts the option after the
    // folder, which must mean the same.
    const Case cases[] = {
        {{"--library"}, {}},
        {{"--library", "/st/games", "my games"}, {"/st/games", here + "/my games"}},
        {{"/st/games", "--library"}, {"/st/games"}},
    };
    for (const Case& c : cases) {
        const cli::Request request = parse(c.arguments);
        EXPECT_FALSE(request.exitStatus.has_value());
        EXPECT_TRUE(request.library);
        EXPECT_EQ(request.libraryFolders, c.folders);
        // A plain argument is a folder here, even one before --library, and not a configuration
        // file as well.
        EXPECT_TRUE(request.configurationFile.empty());
    }
}

TEST(CommandLineLibrary, TheWindowFormIsNotTheLibrary) {
    const cli::Request request = parse({"/st/game.fwc"});
    EXPECT_FALSE(request.library);
    EXPECT_TRUE(request.libraryFolders.empty());
}

TEST(CommandLineLibrary, DoesNotGoWithTheHeadlessForms) {
    for (const char* other : {"--go", "--print-ini", "--list", "--fullscreen"}) {
        // GoogleTest allows one stderr capture at a time, so each round starts its own before the
        // call and fetches it before the next.
        testing::internal::CaptureStderr();
        const cli::Request request = parse({"--library", other, "/st/game.fwc"});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(request.exitStatus, cli::kExitUsage) << other;
        EXPECT_NE(said.find("--library cannot be used with"), std::string::npos) << said;
    }
}

} // namespace
} // namespace fw::test
