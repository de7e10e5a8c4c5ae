#pragma once

#include "app/DropPlan.h"
#include "app/FileBrowse.h"
#include "config/ConfigCommands.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::app {

// Files and folders dropped onto the main window. Each item is looked at
// first, on threads of their own and within a short deadline, so that a drive
// that does not respond cannot freeze the window. Then the drop is all or
// nothing: when any item fits nowhere, one message names every such item and
// nothing changes. Otherwise a configuration file is loaded as "Load
// Configuration" loads it, and each other item is put into its box exactly as
// a Browse choice puts it there.
class FileDrops {
public:
    struct Item {
        std::string path; // a local path, or the address of something that is not a local file
        bool local = true;
    };
    using Examiner = std::function<DroppedFile(const std::string& path)>;

    static constexpr std::chrono::milliseconds kDeadline{500};

    FileDrops(settings::LaunchSettings& settings, config::ConfigCommands& config,
              const platform::Services& services)
        : boxes_(locationBoxes(settings)), config_(config), services_(services) {}

    // Replaces how items are looked at, and the deadline for it.
    void setExaminer(Examiner examiner, std::chrono::milliseconds deadline = kDeadline) {
        examiner_ = std::move(examiner);
        deadline_ = deadline;
    }

    // `target` is the name of the control the items were dropped onto, or
    // empty. True when the drop changed something.
    bool drop(const std::vector<Item>& items, std::string_view target);

    // The items as examined, in drop order; those that did not answer in time
    // are unusable.
    std::vector<DroppedFile> examine(const std::vector<Item>& items) const;

private:
    LocationBoxes boxes_;
    config::ConfigCommands& config_;
    const platform::Services& services_;
    Examiner examiner_ = &examineDropped;
    std::chrono::milliseconds deadline_ = kDeadline;
};

} // namespace fw::app
