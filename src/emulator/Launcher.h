#pragma once

#include "emulator/IniValueFields.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"

namespace fw::emulator {

// "Go !": writes the preview as Pacifist.ini into the emulator directory and
// starts the emulator with the switches of the last composition.
class Launcher {
public:
    Launcher(settings::LaunchSettings& settings, const IniValueFields& fields, platform::Services& services)
        : s_(settings), f_(fields), services_(services) {}

    void cmdGo_Click();

private:
    settings::LaunchSettings& s_;
    const IniValueFields& f_;
    platform::Services& services_;
};

} // namespace fw::emulator
