#pragma once

#include <optional>
#include <string>

namespace fw::cli {

// What main() does once the command line has been read.
struct Request {
    // Set when the command line has been handled completely (the headless
    // forms, --help, --version, a usage error): main() returns this status
    // without creating a window.
    std::optional<int> exitStatus;
    // Otherwise the window starts as usual and then loads this configuration
    // file exactly as "Load Configuration" does after its dialog (empty: none).
    std::string configurationFile;
};

// Exit statuses of the headless forms.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the file, the INI text or the emulator start failed
inline constexpr int kExitUsage = 2;  // the command line itself is wrong

// Reads the command line and runs the forms that need no display:
//   fenwarde [FILE]             the window, then FILE loaded into it
//   fenwarde --go FILE          load FILE, then "Go !", without a window
//   fenwarde --print-ini FILE   load FILE, then the INI text on standard output
// plus --help and --version. Never creates a QGuiApplication, so the headless
// forms run without a display; messages go to standard error, one line each.
Request run(int argc, char** argv);

} // namespace fw::cli
