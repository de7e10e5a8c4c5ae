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
#include <csignal>
#include <sys/types.h>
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

Outcome QtProcessStarter::startDetached(const ProcessRequest& request) {
    long long pid = 0;
    return startWatched(request, pid);
}

bool QtProcessStarter::running(long long pid) { return processRunning(pid); }

void QtProcessStarter::terminate(long long pid) {
#ifndef Q_OS_WIN
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
#else
    (void)pid;
#endif
}

Outcome QtProcessStarter::startWatched(const ProcessRequest& request, long long& pid) {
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

} // namespace fw::platform
