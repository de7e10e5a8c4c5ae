#pragma once

#include "platform/ProcessStarter.h"

namespace fw::platform {

// Starts a program itself, never through a shell, and does not wait for it.
// On Windows the command line is the quoted program path, one space and the
// request's exact argument string, and the program's window starts maximized;
// elsewhere the program gets the request's arguments one word each.
class QtProcessStarter final : public ProcessStarter {
public:
    Outcome startDetached(const ProcessRequest& request) override;
};

} // namespace fw::platform
