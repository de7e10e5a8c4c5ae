#pragma once

#include "platform/RunSettings.h"

#include <memory>
#include <string>

class QSettings;

namespace fw::platform {

// The run settings in the user's settings file (QSettings, organization and
// application "Fenwarde"; on Linux ~/.config/Fenwarde/Fenwarde.conf), under
// run/way (automatic, dosbox or direct), run/dosboxProgram, run/dosboxConfig
// and run/fullscreen. A value that is missing or not understood reads as the
// default.
class QtRunSettingsStore final : public RunSettingsStore {
public:
    // The settings file at the platform's standard place.
    QtRunSettingsStore();
    // A settings file of its own, in INI format (UTF-8 path).
    explicit QtRunSettingsStore(std::string file);

    RunSettings load() override;
    void save(const RunSettings& settings) override;
    std::string lastSaveError() const override { return saveError_; }

    // Where the settings are kept: the file, or the registry key on Windows.
    std::string location() const;

private:
    std::unique_ptr<QSettings> open() const;

    std::string file_;
    std::string saveError_;
};

} // namespace fw::platform
