#pragma once

#include "app/frmMain.h"
#include "platform/Services.h"

#include <functional>
#include <string>

namespace fw::app {

// One start of a saved set-up, as `fenwarde --go FILE` and the library do it:
// a form of its own (the main window's settings stay as they are) loads FILE
// as "Load Configuration" does, then runs "Go !" with the run settings of the
// services. Messages go to the services' message box. The object must live
// until `done` has been told: a DOSBox run is waited for by the ticker.
class SetUpStart {
public:
    explicit SetUpStart(const platform::Services& services);
    SetUpStart(const SetUpStart&) = delete;
    SetUpStart& operator=(const SetUpStart&) = delete;

    // `done` is told once whether the emulator started; false at once when
    // the file cannot be loaded (its message shown, nothing written).
    void start(const std::string& file, emulator::Launcher::Done done);
    // As above; true when the emulator has started by the time it returns.
    bool start(const std::string& file);

    frmMain& form() { return form_; }

private:
    frmMain form_;
};

} // namespace fw::app
