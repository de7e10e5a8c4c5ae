#pragma once

#include "Fakes.h"

#include "platform/RunSettings.h"
#include "platform/Staging.h"
#include "platform/Ticker.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fw::test {

// Run folders in memory. `files` holds what was written and what DOSBox would
// write (STATUS.TXT, MOUNT.TXT, dosbox.log), by name relative to the folder.
class FakeStaging : public platform::Staging {
public:
    explicit FakeStaging(EventLog& log) : log_(log) {}

    platform::Outcome create(const platform::StageRequest& request, platform::Stage& stage) override {
        log_.events.push_back("stage");
        if (failCreate) return platform::Outcome::failure(*failCreate);
        requests.push_back(request);
        stage = {"/run/stage", "/run/stage/c", "/run/stage/d", "/run/stage/y"};
        return platform::Outcome::success();
    }
    platform::Outcome write(const platform::Stage&, const std::string& name,
                            std::string_view bytes) override {
        files[name] = std::string(bytes);
        return platform::Outcome::success();
    }
    std::optional<std::string> read(const platform::Stage&, const std::string& name) override {
        if (onRead) onRead(name);
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    void own(const platform::Stage&, long long pid) override { owner = pid; }
    void discard(const platform::Stage&) override { log_.events.push_back("discard"); }
    void removeEnded() override { log_.events.push_back("clean up"); }

    std::vector<platform::StageRequest> requests;
    std::map<std::string, std::string> files;
    std::optional<std::string> failCreate;
    std::function<void(const std::string&)> onRead; // DOSBox's side, as it happens
    long long owner = 0;

private:
    EventLog& log_;
};

// The process start of DOSBox: gives process id 42, which runs while `alive`.
class FakeDosBoxProcesses : public platform::ProcessStarter {
public:
    explicit FakeDosBoxProcesses(EventLog& log) : log_(log) {}
    platform::Outcome startDetached(const platform::ProcessRequest& request) override {
        long long pid = 0;
        return startWatched(request, pid);
    }
    platform::Outcome startWatched(const platform::ProcessRequest& request, long long& pid) override {
        log_.events.push_back("start: " + request.program);
        started.push_back(request);
        if (failure) return platform::Outcome::failure(*failure);
        pid = 42;
        return platform::Outcome::success();
    }
    bool running(long long pid) override { return pid == 42 && alive; }
    std::optional<platform::ProcessEnd> ended(long long pid) override {
        if (running(pid)) return std::nullopt;
        return end;
    }
    void terminate(long long pid) override {
        log_.events.push_back("terminate " + std::to_string(pid));
        if (!ignoreTerminate) alive = false;
    }
    void kill(long long pid) override {
        log_.events.push_back("kill " + std::to_string(pid));
        alive = false;
    }

    std::vector<platform::ProcessRequest> started;
    std::optional<std::string> failure;
    bool alive = true;
    bool ignoreTerminate = false; // a DOSBox that goes on after SIGTERM
    platform::ProcessEnd end;     // how it ends

private:
    EventLog& log_;
};

// Holds the ticks for the test to run one at a time, as an event loop would.
class FakeTicker : public platform::Ticker {
public:
    void repeat(std::chrono::milliseconds interval, std::function<bool()> tick) override {
        this->interval = interval;
        ticks = std::move(tick);
    }
    // Runs one tick; false once the ticks have stopped.
    bool step() {
        if (!ticks) return false;
        if (!ticks()) ticks = nullptr;
        return static_cast<bool>(ticks);
    }
    // Runs ticks until they stop or `limit` have run; how many ran.
    int run(int limit = 1000) {
        int n = 0;
        while (ticks && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    std::function<bool()> ticks;
    std::chrono::milliseconds interval{0};
};

// The run settings a test sets, held in memory.
using FakeRunSettings = platform::FixedRunSettings;

} // namespace fw::test
