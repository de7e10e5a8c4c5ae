#include "app/SetUpStart.h"

namespace fw::app {

SetUpStart::SetUpStart(const platform::Services& services) : form_(services) { form_.Form_Load(); }

void SetUpStart::start(const std::string& file, emulator::Launcher::Done done) {
    if (!form_.config().loadFile(file)) {
        if (done) done(false);
        return;
    }
    form_.launcher().go(std::move(done));
}

bool SetUpStart::start(const std::string& file) {
    bool started = false;
    start(file, [&started](bool ok) { started = ok; });
    return started;
}

} // namespace fw::app
