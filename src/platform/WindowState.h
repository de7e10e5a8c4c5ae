#pragma once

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
};

} // namespace fw::platform
