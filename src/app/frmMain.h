#pragma once

#include "app/DirectoryPicker.h"
#include "app/FileBrowse.h"
#include "app/FileDrops.h"
#include "app/LocationChecks.h"
#include "config/ConfigCommands.h"
#include "emulator/IniComposer.h"
#include "emulator/IniValueFields.h"
#include "emulator/Launcher.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"
#include "settings/SettingRules.h"

namespace fw::app {

// The main form: owns the launch settings for the whole run, binds the setting
// rules and the commands to their controls and runs the startup sequence.
class frmMain {
public:
    explicit frmMain(platform::Services services = {});
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // The startup sequence; run once, before the window takes user input.
    void Form_Load();

    settings::LaunchSettings& settings() { return settings_; }
    const settings::LaunchSettings& settings() const { return settings_; }
    emulator::IniValueFields& fields() { return fields_; }
    settings::SettingRules& rules() { return rules_; }
    config::ConfigCommands& config() { return config_; }
    emulator::Launcher& launcher() { return launcher_; }
    const emulator::IniComposer& composer() const { return composer_; }
    platform::Services& services() { return services_; }
    // Replaces the outside world, e.g. once the window exists.
    void setServices(const platform::Services& services) { services_ = services; }

    void lstif() { composer_.lstif(); }
    void lstINIflik() { composer_.lstINIflik(); }
    void lstTos() { composer_.lstTos(); }
    void fullComposition() { composer_.fullComposition(); }

    void cmdGo_Click() { launcher_.cmdGo_Click(); }
    void cmdSave_Click() { config_.cmdSave_Click(); }
    void cmdLoad_Click() { config_.cmdLoad_Click(); }

    // The Browse buttons of the "Locations" tab (bound to their buttons).
    FileBrowse& fileBrowse() { return fileBrowse_; }
    DirectoryPickers& pickers() { return pickers_; }
    // The markers of the path boxes, and files dropped onto the window.
    LocationChecks& locationChecks() { return locationChecks_; }
    FileDrops& drops() { return drops_; }

private:
    settings::LaunchSettings settings_;
    emulator::IniValueFields fields_;
    platform::Services services_;
    emulator::IniComposer composer_;
    settings::SettingRules rules_;
    emulator::Launcher launcher_;
    config::ConfigCommands config_;
    FileBrowse fileBrowse_;
    DirectoryPickers pickers_;
    LocationChecks locationChecks_;
    FileDrops drops_;
};

} // namespace fw::app
