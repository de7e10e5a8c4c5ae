#pragma once

#include <string>

namespace fw::platform {

// The windows of the directory pickers, named after their picker ("frmDirHd1").
class PickerWindows {
public:
    virtual ~PickerWindows() = default;
    // Shows the picker's window modeless and without an owner. The first call
    // creates the window and centres it on the screen; a later call shows it
    // as it was left, or brings it to the front when it is visible.
    virtual void show(const std::string& picker) = 0;
    virtual void hide(const std::string& picker) = 0;
};

} // namespace fw::platform
