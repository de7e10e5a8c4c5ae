#pragma once

#include "platform/ProcessStarter.h"

#include <string>

namespace fw::platform {

// Starts a program itself, never through a shell, and does not wait for it.
// On Windows the command line is the quoted program path, one space and the
// request's exact argument string, and the program's window starts maximized;
// elsewhere the program gets the request's arguments one word each.
// The command line that a program gets on Windows: its path in quotes, one
// space and the request's argument string exactly as it stands.
std::string windowsCommandLine(const ProcessRequest& request);

class QtProcessStarter final : public ProcessStarter {
public:
    Outcome startDetached(const ProcessRequest& request) override;
    Outcome startWatched(const ProcessRequest& request, long long& pid) override;
    bool running(long long pid) override;
    void terminate(long long pid) override;
};

} // namespace fw::platform
