#pragma once

#include "platform/ProcessStarter.h"

#include <map>
#include <set>
#include <string>

namespace fw::platform {

// Starts a program itself, never through a shell. On Windows the command line
// is the quoted program path, one space and the request's exact argument
// string, and the program's window starts maximized; elsewhere the program
// gets the request's arguments one word each.
// The command line that a program gets on Windows: its path in quotes, one
// space and the request's argument string exactly as it stands.
std::string windowsCommandLine(const ProcessRequest& request);

// startDetached() leaves the program to itself; startWatched() (POSIX) makes
// it a child of this process in a session of its own, whose end and exit
// status are seen here.
class QtProcessStarter final : public ProcessStarter {
public:
    Outcome startDetached(const ProcessRequest& request) override;
    Outcome startWatched(const ProcessRequest& request, long long& pid) override;
    bool running(long long pid) override;
    std::optional<ProcessEnd> ended(long long pid) override;
    bool groupRunning(long long pid) override;
    void terminate(long long pid) override;
    void kill(long long pid) override;

private:
    void signalGroup(long long pid, int signal);

    std::set<long long> children_;           // started by startWatched, not yet reaped
    std::map<long long, ProcessEnd> reaped_; // how they ended, once reaped
    std::set<long long> groups_;             // the groups startWatched made, by their leader's id
};

} // namespace fw::platform
