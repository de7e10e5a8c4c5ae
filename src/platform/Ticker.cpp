/*
 * Ticks first and sleeps afterwards, so a tick's own running time adds to the interval.
 */
#include "platform/Ticker.h"

#include <thread>

namespace fw::platform {

void SleepingTicker::repeat(std::chrono::milliseconds interval, std::function<bool()> tick) {
    while (tick())
        std::this_thread::sleep_for(interval);
}

} // namespace fw::platform
