#include "ui/Accessibility.h"

#include "ui/TabStrip.h"
#include "ui/TabStripAccessible.h"
#include "ui/ToggleButton.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFrame>
#include <QRadioButton>

namespace fw::ui {

namespace {

constexpr const char* kGroupProperty = "fenwardeGroup";

// A check box or an option button, whatever it is drawn as. Qt reports a
// checkable button that is not auto-exclusive as a check box; the option
// groups of the model are exclusive without Qt's help.
class ToggleAccessible : public QAccessibleWidget {
public:
    ToggleAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        const auto* toggle = qobject_cast<const ToggleButton*>(button());
        if (toggle && toggle->isMixed())
            s.checkStateMixed = true;
        else
            s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        if (!button()->isEnabled()) return {};
        return {role() == QAccessible::CheckBox ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        // A click, as the mouse gives it: the model decides the new value.
        if (button()->isEnabled() && (name == pressAction() || name == toggleAction())) button()->click();
    }
};

// A frame: a group with its heading when it holds an option group or a set
// of related controls, else a plain container, as the page panels are.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QFrame* frame) : QAccessibleWidget(frame, QAccessible::Client) {}

    QAccessible::Role role() const override {
        return widget()->property(kGroupProperty).toBool() ? QAccessible::Grouping : QAccessible::Client;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* strip = qobject_cast<TabStrip*>(widget)) return new TabStripAccessible(strip);
    if (auto* toggle = qobject_cast<ToggleButton*>(widget))
        return new ToggleAccessible(toggle, toggle->meaning() == ToggleButton::Meaning::CheckBox
                                                ? QAccessible::CheckBox
                                                : QAccessible::RadioButton);
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        return new ToggleAccessible(radio, QAccessible::RadioButton);
    if (widget->metaObject() == &QFrame::staticMetaObject)
        return new FrameAccessible(static_cast<QFrame*>(widget));
    if (widget->isWindow() &&
        (widget->inherits("fw::ui::MainWindow") || widget->inherits("fw::ui::DirPickerWindow")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void markGroup(QWidget& frame) { frame.setProperty(kGroupProperty, true); }

} // namespace fw::ui
