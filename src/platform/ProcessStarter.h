#pragma once

#include "platform/Outcome.h"

#include <optional>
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

// How a watched process ended: its exit code, or the signal that ended it.
struct ProcessEnd {
    std::optional<int> exitCode; // nullopt: ended by a signal, or the system does not say
    int signal = 0;              // the signal that ended it (POSIX), else 0
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual Outcome startDetached(const ProcessRequest& request) = 0;

    // Starts it and tells its process id, for ended(), terminate() and kill();
    // 0 where the system does not say. On POSIX systems the process leads a
    // session and process group of its own, so that everything it starts can
    // be ended with it.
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
    // How a process of startWatched() ended; nullopt while it runs. Never waits.
    virtual std::optional<ProcessEnd> ended(long long pid) {
        if (running(pid)) return std::nullopt;
        return ProcessEnd{};
    }
    // Whether any process of the group that startWatched() made is left.
    virtual bool groupRunning(long long pid) { return running(pid); }
    // Asks the process and its group to end (SIGTERM on POSIX systems).
    virtual void terminate(long long pid) { (void)pid; }
    // Ends the process and its group at once (SIGKILL on POSIX systems).
    virtual void kill(long long pid) { terminate(pid); }
};

} // namespace fw::platform
