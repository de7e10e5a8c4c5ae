#pragma once

#include <string>

namespace fw::platform {

// What the commands may do to the main window and to the program.
class WindowState {
public:
    virtual ~WindowState() = default;
    virtual void centreOnScreen() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    // Ends the program at once.
    virtual void quit() = 0;
    // Puts every window of the program away; the program goes on.
    virtual void hide() {}
    // A short line on the window about the last run (how it ended), there
    // until the next start; empty clears it.
    virtual void showStatus(const std::string& text) { (void)text; }
};

} // namespace fw::platform
