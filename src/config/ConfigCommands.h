#pragma once

#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <functional>

namespace fw::config {

// "Save Configuration" and "Load Configuration" with the shared dialog CD2.
class ConfigCommands {
public:
    ConfigCommands(settings::LaunchSettings& settings, platform::Services& services,
                   std::function<void()> fullComposition)
        : s_(settings), services_(services), fullComposition_(std::move(fullComposition)) {}

    void cmdSave_Click();
    void cmdLoad_Click();

private:
    settings::LaunchSettings& s_;
    platform::Services& services_;
    std::function<void()> fullComposition_;
};

} // namespace fw::config
