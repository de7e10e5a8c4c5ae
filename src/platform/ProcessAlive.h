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

} // namespace fw::platform
