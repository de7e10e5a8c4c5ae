/*
 * Tells assistive tools what the custom widgets are, through a factory that Qt asks for an
 * interface per widget. Option buttons without a frame get an extra group level, kept in one
 * shared list that groupOnPage() fills. The page reads that list to show the group in place of its
 * buttons, and the buttons read it to name the group as their parent, so walks down and up the
 * tree agree. Frames work more simply: markGroup() sets a property that decides their role.
 */
#include "ui/access/Accessibility.h"

#include "ui/main/Mnemonics.h"
#include "ui/main/TabControlView.h"
#include "ui/widgets/TabStrip.h"
#include "ui/access/PreviewAccessible.h"
#include "ui/access/TabStripAccessible.h"
#include "ui/widgets/ToggleButton.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace fw::ui {

namespace {

// Written by markGroup() and read by FrameAccessible::role(). A frame without the property reads
// as false and stays a plain container.
constexpr const char* kGroupProperty = "fenwardeGroup";

// An option group that has no frame of its own: its buttons lie on the page
// beside their heading. Assistive tools see it as a group between the page
// and the buttons.
struct LooseGroup {
    QPointer<QWidget> page;
    QPointer<QLabel> heading;
    std::vector<QPointer<QWidget>> members;
    // Stays 0 until groupOnPage() has registered the interface; after that it is the key for
    // finding and deleting it.
    QAccessible::Id id = 0;
};

// Adding or erasing a group can move the others, so a pointer into this list must not be kept
// beyond the call that fetched it.
std::vector<LooseGroup>& looseGroups() {
    static std::vector<LooseGroup> groups;
    return groups;
}

// If a button were put in two groups, the one registered first would win.
const LooseGroup* groupOf(const QWidget* member) {
    for (const LooseGroup& group : looseGroups())
        for (const auto& m : group.members)
            if (m == member) return &group;
    return nullptr;
}

class LooseGroupAccessible : public QAccessibleInterface {
public:
    // Copies the pointers instead of keeping the LooseGroup, whose address changes as the list
    // grows.
    explicit LooseGroupAccessible(const LooseGroup& group)
        : page_(group.page), heading_(group.heading), members_(group.members) {}

    bool isValid() const override { return page_ != nullptr; }
    // No QObject stands behind the group, so it has to be registered by hand and looked up by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_ ? page_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(page_); }
    int childCount() const override { return static_cast<int>(members_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::queryAccessibleInterface(members_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Matches on the widget behind the interface; a null child gives -1.
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (child && child->object() == members_[i]) return static_cast<int>(i);
        return -1;
    }
    // Takes screen coordinates. A point in the gap between two buttons belongs to no child and
    // gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && heading_ ? withoutMnemonic(heading_->text()).simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect all;
        // Joins the buttons' screen areas, starting from an empty rectangle that adds nothing.
        // Buttons at (10,10) sized 80x20 and (10,40) sized 100x20 give (10,10) sized 100x50.
        // Destroyed buttons are skipped.
        for (const auto& m : members_)
            if (m) all |= QRect(m->mapToGlobal(QPoint(0, 0)), m->size());
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !page_ || !page_->isVisible();
        return s;
    }

private:
    QPointer<QWidget> page_;
    QPointer<QLabel> heading_;
    std::vector<QPointer<QWidget>> members_;
};

// A page of the tab control: its children, with the buttons of a loose group
// given as that group, at the place of its first button.
class PageAccessible : public QAccessibleWidget {
public:
    explicit PageAccessible(QWidget* page) : QAccessibleWidget(page, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(entries().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto list = entries();
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                                   : nullptr;
    }
    // A button inside a loose group gives -1 here, because the page's child is the group and not
    // the button.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto list = entries();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == child) return static_cast<int>(i);
        return -1;
    }

private:
    // Built anew on each call, so a group registered after this interface was made still shows up.
    // Children heading, A, B, C and box, with A to C in one group, come out as heading, group,
    // box: five become three.
    std::vector<QAccessibleInterface*> entries() const {
        std::vector<QAccessibleInterface*> list;
        std::vector<const LooseGroup*> placed;
        // The base class must be named in these calls: the plain childCount() and child() are
        // overridden to call entries() and would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            // A child may have no object or one that is not a widget; the cast is valid only after
            // both tests.
            const auto* group = c && c->object() && c->object()->isWidgetType()
                                    ? groupOf(static_cast<QWidget*>(c->object()))
                                    : nullptr;
            if (!group) {
                // For the first button the group takes its place; later buttons of the same group
                // add nothing.
                list.push_back(c);
            } else if (std::find(placed.begin(), placed.end(), group) == placed.end()) {
                placed.push_back(group);
                list.push_back(QAccessible::accessibleInterface(group->id));
            }
        }
        return list;
    }
};

// A check box or an option button, whatever it is drawn as. Qt reports a
// checkable button that is not auto-exclusive as a check box; the option
// groups of the model are exclusive without Qt's help.
class ToggleAccessible : public QAccessibleWidget {
public:
    ToggleAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the button wins; its caption, without the mnemonic mark, is
        // the fallback.
        if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return withoutMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* parent() const override {
        // Must mirror PageAccessible::entries(), or a tool going up from a button would skip the
        // group it came down through.
        if (const LooseGroup* group = groupOf(button())) return QAccessible::accessibleInterface(group->id);
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // The cast gives null for a QRadioButton, which therefore takes the plain checked branch.
        const auto* toggle = qobject_cast<const ToggleButton*>(button());
        if (toggle && toggle->isMixed())
            s.checkStateMixed = true;
        else
            s.checked = button()->isChecked();
        return s;
    }

    // A disabled button offers no action. The role picks the name offered, toggle for a check box
    // and press for an option button, though doAction() accepts either.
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

    // Worked out on each query, so markGroup() may be called before or after Qt has made the
    // interface.
    QAccessible::Role role() const override {
        return widget()->property(kGroupProperty).toBool() ? QAccessible::Grouping : QAccessible::Client;
    }
};

// The order of the tests matters: the tab strip and toggles are picked out before the parent test,
// which takes any remaining direct child of a TabControlView as a page. That test in turn precedes
// the QFrame one, so a page that is a plain frame still becomes a page.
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
    if (qobject_cast<TabControlView*>(widget->parentWidget())) return new PageAccessible(widget);
    // The preview: the window's only plain list view (the pickers' lists are list widgets).
    if (widget->metaObject() == &QListView::staticMetaObject)
        return new PreviewAccessible(static_cast<QListView*>(widget));
    // Compares the exact class because QLabel and other widgets derive from QFrame; a qobject_cast
    // would catch them too.
    if (widget->metaObject() == &QFrame::staticMetaObject)
        return new FrameAccessible(static_cast<QFrame*>(widget));
    // The classes are matched by their full names as text, so renaming one or its namespace breaks
    // the match without a compile error.
    if (widget->isWindow() &&
        (widget->inherits("fw::ui::MainWindow") || widget->inherits("fw::ui::DirPickerWindow")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Null leaves the widget to Qt's other factories and its built-in interfaces.
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static initialiser runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void markGroup(QWidget& frame) { frame.setProperty(kGroupProperty, true); }

void groupOnPage(QWidget& page, QLabel& heading, const std::vector<QWidget*>& members) {
    LooseGroup group{&page, &heading, {members.begin(), members.end()}, 0};
    // Registering hands the interface to Qt and yields the id. The id has to be set before the
    // group is copied into the list, since lookups go through the listed copy.
    group.id = QAccessible::registerAccessibleInterface(new LooseGroupAccessible(group));
    looseGroups().push_back(group);
    // Captures the id and not a reference, as list entries move and the page's QPointer is already
    // null when destroyed is emitted. The entry goes first, so no lookup can find the id of a
    // deleted interface.
    QObject::connect(&page, &QObject::destroyed, [id = group.id] {
        auto& groups = looseGroups();
        groups.erase(
            std::remove_if(groups.begin(), groups.end(), [id](const LooseGroup& g) { return g.id == id; }),
            groups.end());
        QAccessible::deleteAccessibleInterface(id);
    });
}

} // namespace fw::ui
