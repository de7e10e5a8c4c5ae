#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw::app {
class frmMain;
}

namespace fw::cli {

// What main() does once the command line has been read.
struct Request {
    // Set when the command line has been handled completely (the headless
    // forms, --help, --version, a usage error): main() returns this status
    // without creating a window.
    std::optional<int> exitStatus;
    // Otherwise the window starts as usual and then loads this configuration
    // file (absolute path; empty: none) with openInWindow().
    std::string configurationFile;
    // --library: the library window opens instead of the main window; the
    // folders given (absolute paths; none: the user's own) are shown for this
    // start only.
    bool library = false;
    std::vector<std::string> libraryFolders = {};
};

// Exit statuses of the headless forms.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the file, the INI text or the emulator start failed
inline constexpr int kExitUsage = 2;  // the command line itself is wrong

// Reads the command line and runs the forms that need no display:
//   fenwarde [FILE]             the window, then FILE loaded into it
//   fenwarde --go FILE          load FILE, then "Go !", without a window
//   fenwarde --print-ini FILE   load FILE, then the INI text on standard output
//   fenwarde --library [DIR...] the library window, over DIR... for this start
//   fenwarde --list [FOLDER...] the library's set-ups on standard output
// plus --help and --version. Never creates a QGuiApplication, so the headless
// forms run without a display; messages go to standard error, one line each.
Request run(int argc, char** argv);

// What the window does with the file of the command line, once it is shown:
// what "Load Configuration" does after its dialog has returned that file, and
// the shared dialog keeps the name for its next opening, as it would have.
bool openInWindow(app::frmMain& form, const std::string& file);

} // namespace fw::cli
