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
    // When set, the program's standard output and error are appended to this file.
    std::string outputFile;
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual Outcome startDetached(const ProcessRequest& request) = 0;

    // Starts it as startDetached() does and tells its process id, for running() and
    // terminate(); 0 where the system does not say.
    virtual Outcome startWatched(const ProcessRequest& request, long long& pid) {
        pid = 0;
        return startDetached(request);
    }
    // Whether the process with this id still runs (a process that has ended
    // but not yet been reaped counts as ended).
    virtual bool running(long long pid) {
        (void)pid;
        return false;
    }
    // Asks the process to end (SIGTERM on POSIX systems).
    virtual void terminate(long long pid) { (void)pid; }
};

} // namespace fw::platform
