#pragma once

#include "app/frmMain.h"
#include "platform/Services.h"

#include <string>

namespace fw::app {

// One start of a saved set-up, as `fenwarde --go FILE` and the library do it:
// a form of its own (the main window's settings stay as they are) loads FILE
// as "Load Configuration" does, then runs "Go !" with the run settings of the
// services. Messages go to the services' message box. The object must live
// until `finished` has been told: a run's after phase needs its form.
class SetUpStart {
public:
    explicit SetUpStart(const platform::Services& services);
    SetUpStart(const SetUpStart&) = delete;
    SetUpStart& operator=(const SetUpStart&) = delete;

    // `started` is told once whether the emulator started, `finished` once the
    // run has ended, with whether the start and the work after the run
    // succeeded. Both false at once when the file cannot be loaded (its
    // message shown, nothing written).
    void start(const std::string& file, emulator::Launcher::Done started,
               emulator::Launcher::Done finished = {});
    // As above, for a caller whose ticker waits in place (--go): true when the
    // run started and its after phase succeeded by the time it returns.
    bool run(const std::string& file);

    frmMain& form() { return form_; }

private:
    frmMain form_;
};

} // namespace fw::app
