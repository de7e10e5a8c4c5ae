#pragma once

namespace fw::settings {

// What the launcher does around the start of the emulator.
enum class LaunchAction {
    NoAction, // start the emulator, leave the window as it is
    Minimize, // minimize the window, then start the emulator
    End,      // start the emulator, then end the launcher
};

} // namespace fw::settings
