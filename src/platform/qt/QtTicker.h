#pragma once

#include "platform/Ticker.h"

#include <QObject>

namespace fw::platform {

// Ticks on timers of the Qt event loop, so the window keeps painting and
// taking input while a DOSBox run starts. Timers still running when this
// object goes are stopped with it.
class QtTicker final : public Ticker {
public:
    void repeat(std::chrono::milliseconds interval, std::function<bool()> tick) override;

private:
    QObject owner_;
};

} // namespace fw::platform
