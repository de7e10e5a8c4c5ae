/*
 * Implements the platform's file and process interfaces with Qt classes and turns Qt's error
 * strings into Outcome values. The two classes hold no state, so a call depends on nothing but its
 * arguments. Paths, program names and arguments are taken as UTF-8, while file contents pass
 * through as raw bytes.
 */
#pragma once

// Small text-file and process services for the window until the full ones
// (with the system's 8-bit encoding and Windows command lines) are in place.

#include "platform/ProcessStarter.h"
#include "platform/TextFiles.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

namespace fw::ui {

class InterimTextFiles : public platform::TextFiles {
public:
    platform::Outcome replace(const std::string& path, std::string_view text) override {
        // QSaveFile writes to a temporary file and puts it in place of the target on commit. A
        // return before that leaves the old file as it was.
        QSaveFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly))
            return platform::Outcome::failure(file.errorString().toStdString());
        // Casting the unsigned size keeps the comparison signed, so both a short write and the
        // error value -1 count as failure.
        if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
            return platform::Outcome::failure(file.errorString().toStdString());
        if (!file.commit()) return platform::Outcome::failure(file.errorString().toStdString());
        return platform::Outcome::success();
    }
    platform::Outcome read(const std::string& path, std::string& text) override {
        QFile file(QString::fromStdString(path));
        // If the open fails, text keeps its old contents.
        if (!file.open(QIODevice::ReadOnly))
            return platform::Outcome::failure(file.errorString().toStdString());
        text = file.readAll().toStdString();
        return platform::Outcome::success();
    }
};

class InterimProcessStarter : public platform::ProcessStarter {
public:
    platform::Outcome startDetached(const platform::ProcessRequest& request) override {
        QStringList arguments;
        for (const auto& argument : request.arguments)
            arguments << QString::fromStdString(argument);
        QProcess process;
        process.setProgram(QString::fromStdString(request.program));
        process.setArguments(arguments);
        process.setWorkingDirectory(QString::fromStdString(request.workingDirectory));
        // Success means the program was started, not that it ran well. The detached process lives
        // on when the local QProcess is destroyed at return.
        if (!process.startDetached()) return platform::Outcome::failure(process.errorString().toStdString());
        return platform::Outcome::success();
    }
};

} // namespace fw::ui
