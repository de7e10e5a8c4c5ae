#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

namespace fw::test {

// The watches of whenShown that have not fired yet; endPendingWatches() ends
// them after each test function, so that none outlives the variables it
// writes to.
inline QObject& pendingWatches() {
    static QObject owner;
    return owner;
}

inline void endPendingWatches() {
    qDeleteAll(pendingWatches().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}

// Runs `act` on the modal dialog of type D as soon as it is shown. A dialog
// that `act` leaves open (a failed check returns early) is cancelled.
template <typename D> void whenShown(std::function<void(D&)> act) {
    auto* timer = new QTimer(&pendingWatches());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
        }
    });
    timer->start();
}

} // namespace fw::test
