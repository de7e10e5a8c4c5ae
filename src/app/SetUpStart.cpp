/*
 * Loads a set-up file into a form of its own and launches it, reporting a failed load through the
 * same callbacks as a run.
 */
#include "app/SetUpStart.h"

namespace fw::app {

SetUpStart::SetUpStart(const platform::Services& services) : form_(services) { form_.Form_Load(); }

void SetUpStart::start(const std::string& file, emulator::Launcher::Done started,
                       emulator::Launcher::Done finished) {
    if (!form_.config().loadFile(file)) {
        if (started) started(false);
        if (finished) finished(false);
        return;
    }
    form_.launcher().go(std::move(started), std::move(finished));
}

bool SetUpStart::run(const std::string& file) {
    bool ok = false;
    // The callback writes to a local, so it must be told before start() returns.
    start(file, {}, [&ok](bool finished) { ok = finished; });
    return ok;
}

} // namespace fw::app
