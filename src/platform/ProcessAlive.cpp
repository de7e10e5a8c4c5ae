/*
 * Tells whether a recorded process still runs, using its start time to detect a reused id.
 * processIdentity() writes the id and start time as text, and identityRunning() splits that text
 * again for processRunning(). Both sides read the start time through statFields(), so the values
 * compare as plain strings.
 */
#include "platform/ProcessAlive.h"

#include <fstream>
#include <sstream>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace fw::platform {

namespace {

// The fields of /proc/PID/stat after the program name, from the state on.
std::vector<std::string> statFields(long long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) return {};
    // The name may itself hold spaces and brackets: "7 (a) b) S 1" must yield "S", "1".
    const auto close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(line.substr(close + 1));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

} // namespace

bool processRunning(long long pid, const std::string& startTime) {
#ifdef _WIN32
    (void)pid;
    (void)startTime;
    return false;
#else
    if (pid <= 0) return false;
    // Signal 0 only tests for existence; EPERM means the process exists but belongs to someone
    // else.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const auto fields = statFields(pid);
    if (fields.empty()) return true; // no /proc: the signal test is all there is
    if (fields[0] == "Z" || fields[0] == "X") return false;
    // The state is field 3 of the stat line, so index 19 is field 22, the start time. Without one
    // to compare, the id alone decides.
    return startTime.empty() || fields.size() < 20 || fields[19] == startTime;
#endif
}

std::string processStartTime(long long pid) {
    const auto fields = statFields(pid);
    return fields.size() >= 20 ? fields[19] : std::string();
}

std::string processIdentity(long long pid) { return std::to_string(pid) + " " + processStartTime(pid); }

std::string ownIdentity() {
#ifndef _WIN32
    return processIdentity(::getpid());
#else
    return processIdentity(0);
#endif
}

long long identityPid(const std::string& identity) {
    std::istringstream in(identity);
    long long pid = 0;
    in >> pid;
    return pid;
}

bool identityRunning(const std::string& identity) {
    std::istringstream in(identity);
    long long pid = 0;
    std::string start;
    in >> pid >> start;
    return pid > 0 && processRunning(pid, start);
}

} // namespace fw::platform
