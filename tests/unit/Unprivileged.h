#pragma once

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fw::test {

// What a case run by runUnprivileged() gave back, or why it could not run.
struct UnprivilegedRun {
    std::optional<std::string> output;
    std::string whyNot;
};

// Runs `work` in a child process that is not root: as it is when this process
// is not root, else as the user "nobody" (no supplementary groups), so that
// the permission bits count, which root passes over. The child's result comes
// back through a pipe. Files that `work` needs must be open to that user.
inline UnprivilegedRun runUnprivileged(const std::function<std::string()>& work) {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || nobody->pw_uid == 0)
            return {std::nullopt, "this runs as root, and the machine has no user \"nobody\" to run it as"};
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int ends[2];
    if (::pipe(ends) != 0) return {std::nullopt, "no pipe to the child process"};
    const pid_t child = ::fork();
    if (child < 0) return {std::nullopt, "no child process"};
    if (child == 0) {
        ::close(ends[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(2);
        const std::string answer = work();
        const bool written = ::write(ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(ends[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {std::nullopt, "the child process could not become user " + std::to_string(uid) + " (status " +
                                  std::to_string(status) + ")"};
    return {answer, {}};
}

} // namespace fw::test
