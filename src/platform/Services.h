#pragma once

#include "platform/DirectoryListing.h"
#include "platform/DosBoxBanners.h"
#include "platform/FileDialog.h"
#include "platform/MessageBoxService.h"
#include "platform/PickerWindows.h"
#include "platform/ProcessStarter.h"
#include "platform/RunSettings.h"
#include "platform/Staging.h"
#include "platform/TextFiles.h"
#include "platform/Ticker.h"
#include "platform/WindowState.h"

#include <string>

namespace fw::platform {

// The outside world as the main form's commands see it. The real program
// passes Qt implementations, the tests pass fakes. Any of them may be null
// where a caller does not need it.
struct Services {
    MessageBoxService* messageBox = nullptr;
    FileDialog* CD = nullptr;  // file Browse buttons
    FileDialog* CD2 = nullptr; // configuration load and save
    TextFiles* files = nullptr;
    ProcessStarter* processes = nullptr;
    WindowState* window = nullptr;
    DirectoryListing* directories = nullptr; // directory pickers
    PickerWindows* pickerWindows = nullptr;
    RunSettingsStore* runSettings = nullptr; // none: the default run settings
    Staging* staging = nullptr;              // DOSBox runs
    Ticker* ticker = nullptr;                // waiting for a DOSBox run to start and end
    DosBoxBanners* dosboxBanners = nullptr;  // which DOSBox a program is; none: DOSBox 0.74's abilities
    // Where archives named in the boxes are unpacked for a run; empty: they cannot be.
    std::string unpackFolder = {};
};

} // namespace fw::platform
