#pragma once

#include <string>

namespace fw::platform {

// Whether the process with this id runs; one that has ended but is not yet
// reaped counts as ended. With a `startTime` from processStartTime(), a new
// process that has been given the same id does not count.
bool processRunning(long long pid, const std::string& startTime = {});

// When the process started, as the system tells it (Linux: clock ticks since
// boot); empty where the system does not say.
std::string processStartTime(long long pid);

// A process as records name it, "PID START": a later process that is given
// the same id is not taken for it.
std::string processIdentity(long long pid);
// This process's identity.
std::string ownIdentity();
// The id in an identity; 0 when it names none.
long long identityPid(const std::string& identity);
// Whether the process an identity names still runs.
bool identityRunning(const std::string& identity);

} // namespace fw::platform
