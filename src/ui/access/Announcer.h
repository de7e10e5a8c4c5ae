#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace fw::ui {

// Says a short message to assistive tools, without anything drawn: a
// notification of the window that shows with the message as its name, as a
// desktop notification does, which screen readers speak when it appears.
// (A changed description is not enough: the bridge's event carries no text.)
class Announcer {
public:
    explicit Announcer(QWidget& window);
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    ~Announcer();

    void announce(const QString& message);
    // The message said last, for tests.
    QString lastMessage() const;

private:
    QAccessible::Id id_;
};

} // namespace fw::ui
