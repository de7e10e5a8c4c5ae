#pragma once

#include "platform/Services.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fw::test {

// Fake outside world for the commands. Every call is recorded in one shared
// log, so tests can check the order of effects ("minimize", then "start").
struct EventLog {
    std::vector<std::string> events;
};

class FakeMessageBox : public platform::MessageBoxService {
public:
    explicit FakeMessageBox(EventLog& log) : log_(log) {}
    void show(const std::string& text) override {
        shown.push_back(text);
        log_.events.push_back("message: " + text);
    }
    std::vector<std::string> shown;

private:
    EventLog& log_;
};

// A file dialog whose user answers from a script: a path chooses that file,
// nullopt cancels. With no answer left, the dialog is cancelled.
class FakeFileDialog : public platform::FileDialog {
public:
    struct Opening {
        std::string mode; // "open" or "save"
        std::string title, filter, initDir, fileName;
    };

    FakeFileDialog(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}

    void answer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    bool showOpen() override { return show("open"); }
    bool showSave() override { return show("save"); }

    std::vector<Opening> openings;

private:
    bool show(const std::string& mode) {
        openings.push_back({mode, dialogTitle(), filter(), initDir(), fileName()});
        log_.events.push_back(name_ + " " + mode + ": " + dialogTitle());
        if (answers_.empty() || !answers_.front()) {
            if (!answers_.empty()) answers_.pop_front();
            return false;
        }
        accept(*answers_.front());
        answers_.pop_front();
        return true;
    }

    EventLog& log_;
    std::string name_;
    std::deque<std::optional<std::string>> answers_;
};

// Files in memory. A path in failWrite or failRead fails with its reason.
class FakeTextFiles : public platform::TextFiles {
public:
    explicit FakeTextFiles(EventLog& log) : log_(log) {}

    platform::Outcome replace(const std::string& path, std::string_view text) override {
        log_.events.push_back("write: " + path);
        if (auto it = failWrite.find(path); it != failWrite.end())
            return platform::Outcome::failure(it->second);
        files[path] = std::string(text);
        return platform::Outcome::success();
    }
    platform::Outcome read(const std::string& path, std::string& text) override {
        log_.events.push_back("read: " + path);
        if (auto it = failRead.find(path); it != failRead.end())
            return platform::Outcome::failure(it->second);
        auto it = files.find(path);
        if (it == files.end()) return platform::Outcome::failure("No such file or directory");
        text = it->second;
        return platform::Outcome::success();
    }

    std::optional<std::string> linkTarget(const std::string& path) override {
        if (auto it = links.find(path); it != links.end()) return it->second;
        return std::nullopt;
    }

    std::map<std::string, std::string> files;
    std::map<std::string, std::string> failWrite;
    std::map<std::string, std::string> failRead;
    std::map<std::string, std::string> links; // symbolic links: path to target

private:
    EventLog& log_;
};

class FakeProcessStarter : public platform::ProcessStarter {
public:
    explicit FakeProcessStarter(EventLog& log) : log_(log) {}
    platform::Outcome startDetached(const platform::ProcessRequest& request) override {
        log_.events.push_back("start: " + request.program);
        started.push_back(request);
        if (failure) return platform::Outcome::failure(*failure);
        return platform::Outcome::success();
    }
    std::vector<platform::ProcessRequest> started;
    std::optional<std::string> failure;

private:
    EventLog& log_;
};

class FakeWindowState : public platform::WindowState {
public:
    explicit FakeWindowState(EventLog& log) : log_(log) {}
    void centreOnScreen() override { log_.events.push_back("centre"); }
    void minimize() override {
        minimized = true;
        log_.events.push_back("minimize");
    }
    void restore() override {
        minimized = false;
        log_.events.push_back("restore");
    }
    void quit() override {
        quitCalled = true;
        log_.events.push_back("quit");
    }
    // Not in the log: the order of effects that tests check stays that of the window's state.
    void hide() override { hidden = true; }
    void showStatus(const std::string& text) override { status = text; }
    bool minimized = false;
    bool quitCalled = false;
    bool hidden = false;
    std::string status;

private:
    EventLog& log_;
};

// All fakes together, and the services that point at them.
struct FakeWorld {
    EventLog log;
    FakeMessageBox messageBox{log};
    FakeFileDialog CD{log, "CD"};
    FakeFileDialog CD2{log, "CD2"};
    FakeTextFiles files{log};
    FakeProcessStarter processes{log};
    FakeWindowState window{log};

    platform::Services services() { return {&messageBox, &CD, &CD2, &files, &processes, &window}; }
};

} // namespace fw::test
