#pragma once

#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <functional>
#include <string>

namespace fw::config {

// "Save Configuration" and "Load Configuration" with the shared dialog CD2.
class ConfigCommands {
public:
    static constexpr const char* kFilter = "Fenwarde Config Files (*.fwc)|*.fwc";
    static constexpr const char* kSaveTitle = "Fenwarde Configuration Save";
    static constexpr const char* kLoadTitle = "Fenwarde Configuration Load";

    ConfigCommands(settings::LaunchSettings& settings, platform::Services& services,
                   std::function<void()> fullComposition)
        : s_(settings), services_(services), fullComposition_(std::move(fullComposition)) {}

    void cmdSave_Click();
    void cmdLoad_Click();

    // What "Load Configuration" does with the file chosen in its dialog. The
    // whole file is read and checked first: if anything is wrong, a message
    // names the file, the line, the field and the fault, nothing is assigned
    // and the result is false. Otherwise its records are assigned in order,
    // each field running its control's rules, txtLoad shows the bare name, a
    // full composition runs, and the result is true.
    bool loadFile(const std::string& path);

    // What "Save Configuration" does with the file chosen in its dialog: one
    // record of the present settings replaces the file as a whole. On failure
    // a message says why, the old file and txtLoad stay as they were, and the
    // result is false.
    bool saveFile(const std::string& path);

    // Told the path of every file loaded or saved successfully (the library
    // keeps the set-up last used).
    void setFileUsed(std::function<void(const std::string& path)> used) { fileUsed_ = std::move(used); }

private:
    void tell(const std::string& text);

    settings::LaunchSettings& s_;
    platform::Services& services_;
    std::function<void()> fullComposition_;
    std::function<void(const std::string&)> fileUsed_;
};

} // namespace fw::config
