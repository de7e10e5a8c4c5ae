/*
 * Speaks to assistive tools through an accessible object that has no QObject behind it and is
 * never drawn. The Announcer registers one such object for its window and keeps its id; announce
 * looks the object up by that id and hands it the message. The object then reports itself hidden,
 * renamed and shown in turn, so that a screen reader meets it as a new notification.
 */
#include "ui/access/Announcer.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace fw::ui {

namespace {

class NotificationAccessible : public QAccessibleInterface {
public:
    explicit NotificationAccessible(QWidget& window) : window_(&window) {}

    bool isValid() const override { return window_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? message_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !shown_;
        return s;
    }

    // The old message is hidden while it is still the name, and the new name is in place before
    // the show event, so a tool that reads the name on showing finds the new text. The first
    // message skips the hide. The same text said twice still gives hide, name and show, so it is
    // announced again.
    void say(const QString& message) {
        if (shown_) {
            shown_ = false;
            QAccessibleEvent hide(this, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hide);
        }
        message_ = message;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        shown_ = true;
        QAccessibleEvent show(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&show);
    }
    const QString& message() const { return message_; }

private:
    QPointer<QWidget> window_;
    QString message_;
    bool shown_ = false;
};

} // namespace

Announcer::Announcer(QWidget& window)
    : id_(QAccessible::registerAccessibleInterface(new NotificationAccessible(window))) {}

// Qt's registry owns the object, and no QObject stands behind it whose end would remove it, so it
// is deleted here by its id.
Announcer::~Announcer() { QAccessible::deleteAccessibleInterface(id_); }

void Announcer::announce(const QString& message) {
    if (auto* notification = static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(id_)))
        notification->say(message);
}

QString Announcer::lastMessage() const {
    auto* notification = static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(id_));
    return notification ? notification->message() : QString();
}

} // namespace fw::ui
