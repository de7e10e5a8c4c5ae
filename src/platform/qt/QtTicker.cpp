/*
 * Calls a function at a fixed interval, first after one full interval, until it returns false.
 */
#include "platform/qt/QtTicker.h"

#include <QTimer>

namespace fw::platform {

void QtTicker::repeat(std::chrono::milliseconds interval, std::function<bool()> tick) {
    auto* timer = new QTimer(&owner_);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tick = std::move(tick)] {
        if (tick()) return;
        timer->stop();
        // Not deleted directly, since the timer is still emitting the signal that runs this
        // lambda.
        timer->deleteLater();
    });
    timer->start();
}

} // namespace fw::platform
