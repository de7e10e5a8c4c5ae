#pragma once

#include "platform/WindowState.h"
#include "settings/LaunchAction.h"

namespace fw::emulator {

// The after-launch action around a start of the emulator: "Minimize" puts
// the window away just before the start and brings it back when the start
// failed, as the user must see why; "Fenwarde End" puts the launcher's windows
// away once the emulator has started and ends it once the run has ended (the
// after phase needs it alive).
inline void beforeStart(platform::WindowState* window, settings::LaunchAction action) {
    if (action == settings::LaunchAction::Minimize && window) window->minimize();
}

inline void afterStart(platform::WindowState* window, settings::LaunchAction action, bool started) {
    if (!window) return;
    if (!started && action == settings::LaunchAction::Minimize) window->restore();
    if (started && action == settings::LaunchAction::End) window->hide();
}

inline void endOfLaunch(platform::WindowState* window, settings::LaunchAction action, bool started) {
    if (window && started && action == settings::LaunchAction::End) window->quit();
}

} // namespace fw::emulator
