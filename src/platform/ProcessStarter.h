#pragma once

#include "platform/Outcome.h"

#include <string>
#include <vector>

namespace fw::platform {

// Starts a program directly, never through a shell, without waiting for it.
struct ProcessRequest {
    std::string program;                // full path of the executable
    std::vector<std::string> arguments; // one word each (POSIX systems)
    std::string windowsArguments;       // the exact argument string (Windows)
    std::string workingDirectory;
    bool maximized = true; // start the program's window maximized with focus
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual Outcome startDetached(const ProcessRequest& request) = 0;
};

} // namespace fw::platform
