#pragma once

#include <chrono>
#include <functional>

namespace fw::platform {

// Calls a function again and again, `interval` apart, until it returns false,
// without holding up the program's event handling. The window uses a timer of
// its event loop; the command line, which has nothing else to do, sleeps.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void repeat(std::chrono::milliseconds interval, std::function<bool()> tick) = 0;
};

// The command line's ticker: runs the ticks in place, sleeping between them,
// and returns when a tick says stop.
class SleepingTicker final : public Ticker {
public:
    void repeat(std::chrono::milliseconds interval, std::function<bool()> tick) override;
};

} // namespace fw::platform
