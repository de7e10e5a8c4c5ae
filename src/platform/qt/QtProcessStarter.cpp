#include "platform/qt/QtProcessStarter.h"

#include "platform/FileFailures.h"
#include "platform/ProcessAlive.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fw::platform {

namespace {

// Qt names the failed system call in front of the reason ("execv: ..."),
// which tells the user nothing more.
std::string reason(const QProcess& process) {
    QString text = process.errorString();
    if (text.startsWith(QLatin1String("execv: "))) text.remove(0, 7);
    return text.toStdString();
}

} // namespace

std::string windowsCommandLine(const ProcessRequest& request) {
    return "\"" + request.program + "\" " + request.windowsArguments;
}

namespace {

// The start through QProcess, left to itself.
Outcome startWithQt(const ProcessRequest& request, long long& pid) {
    pid = 0;
    QProcess process;
    QString program = QString::fromStdString(request.program);
    process.setWorkingDirectory(QString::fromStdString(request.workingDirectory));

#ifdef Q_OS_WIN
    process.setProgram(program);
    process.setNativeArguments(QString::fromStdString(request.windowsArguments));
    // Qt would add a second space before native arguments; the emulator gets
    // exactly its quoted path, one space and the argument string.
    std::wstring commandLine = QString::fromStdString(windowsCommandLine(request)).toStdWString();
    const bool maximized = request.maximized;
    process.setCreateProcessArgumentsModifier(
        [&commandLine, maximized](QProcess::CreateProcessArguments* args) {
            args->arguments = commandLine.data();
            if (maximized) {
                args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
                args->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
            }
        });
#else
    // The child enters its working directory before it runs the program, so a
    // relative program path is made absolute against the launcher's own.
    if (QDir::isRelativePath(program)) program = QDir::currentPath() + QLatin1Char('/') + program;
    process.setProgram(program);
    QStringList arguments;
    for (const auto& argument : request.arguments)
        arguments << QString::fromStdString(argument);
    process.setArguments(arguments);
#endif

    if (!request.outputFile.empty()) {
        // Both appended, so neither overwrites what the other wrote.
        const QString output = QString::fromStdString(request.outputFile);
        process.setStandardOutputFile(output, QIODevice::Append);
        process.setStandardErrorFile(output, QIODevice::Append);
    }

    qint64 started = 0;
    if (!process.startDetached(&started))
        return Outcome::failure(startFailureReason(program.toStdString(), reason(process)));
    pid = started;
    return Outcome::success();
}

#ifndef Q_OS_WIN
// A child in a session of its own (so it leads its own process group), with
// no input and its output appended to the request's file.
Outcome spawnChild(const ProcessRequest& request, long long& pid) {
    std::string program = request.program;
    if (!program.empty() && program.front() != '/')
        program = QDir::currentPath().toStdString() + "/" + program;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!request.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, request.outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (!request.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> words = request.arguments;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return Outcome::failure(startFailureReason(program, std::strerror(error)));
    pid = child;
    return Outcome::success();
}
#endif

} // namespace

Outcome QtProcessStarter::startDetached(const ProcessRequest& request) {
    long long pid = 0;
    return startWithQt(request, pid);
}

Outcome QtProcessStarter::startWatched(const ProcessRequest& request, long long& pid) {
#ifdef Q_OS_WIN
    return startWithQt(request, pid);
#else
    auto outcome = spawnChild(request, pid);
    if (outcome) {
        children_.insert(pid);
        groups_.insert(pid);
    }
    return outcome;
#endif
}

bool QtProcessStarter::running(long long pid) {
#ifndef Q_OS_WIN
    if (children_.count(pid) || reaped_.count(pid)) return !ended(pid);
#endif
    return processRunning(pid);
}

std::optional<ProcessEnd> QtProcessStarter::ended(long long pid) {
#ifndef Q_OS_WIN
    if (auto it = reaped_.find(pid); it != reaped_.end()) return it->second;
    if (pid > 0 && children_.count(pid)) {
        int status = 0;
        const pid_t done = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (done == 0) return std::nullopt;
        children_.erase(pid);
        ProcessEnd end;
        if (done == static_cast<pid_t>(pid)) {
            if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
        }
        reaped_[pid] = end;
        return end;
    }
#endif
    if (processRunning(pid)) return std::nullopt;
    return ProcessEnd{};
}

bool QtProcessStarter::groupRunning(long long pid) {
#ifndef Q_OS_WIN
    // The group keeps the leader's id while any of its processes is left.
    if (pid > 0 && groups_.count(pid) && (::kill(-static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
        return true;
#endif
    return running(pid);
}

// To the whole group of a process that startWatched() made, else to the
// process alone.
void QtProcessStarter::signalGroup(long long pid, int signal) {
#ifndef Q_OS_WIN
    if (pid <= 0) return;
    if (groups_.count(pid)) ::kill(-static_cast<pid_t>(pid), signal);
    if (running(pid)) ::kill(static_cast<pid_t>(pid), signal);
#else
    (void)pid;
    (void)signal;
#endif
}

void QtProcessStarter::terminate(long long pid) {
#ifndef Q_OS_WIN
    signalGroup(pid, SIGTERM);
#else
    (void)pid;
#endif
}

void QtProcessStarter::kill(long long pid) {
#ifndef Q_OS_WIN
    signalGroup(pid, SIGKILL);
#else
    (void)pid;
#endif
}

} // namespace fw::platform
