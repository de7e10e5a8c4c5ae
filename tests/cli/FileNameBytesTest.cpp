// A configuration file whose name is not UTF-8 reaches the window with its
// bytes unchanged, so that it can be opened.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32

namespace fw::test {
namespace {

TEST(CommandLineWindowForm, KeepsTheBytesOfANameThatIsNotUtf8) {
    struct Case {
        std::string argument, file;
    };
    const Case cases[] = {
        {"caf\xE9.fwc", std::filesystem::current_path().native() + "/caf\xE9.fwc"},
        {"/st/J\xFCrgen/game.fwc", "/st/J\xFCrgen/game.fwc"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"fenwarde", c.argument};
        std::vector<char*> argv;
        for (auto& a : storage)
            argv.push_back(a.data());
        const cli::Request request = cli::run(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(request.exitStatus.has_value());
        EXPECT_EQ(request.configurationFile, c.file);
    }
}

} // namespace
} // namespace fw::test

#endif // !_WIN32
