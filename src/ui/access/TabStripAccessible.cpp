/*
 * Presents the tabs of a strip to assistive tools as page tabs that can be pressed, though they
 * have no widgets. The strip's interface makes a tab object on the first request, registers it
 * with Qt and keeps the id in tabs_, so that the same index gives the same object later. Tab
 * objects hold no copy of caption or state but ask the strip each time. Input from a tool leaves
 * through the strip's tabPicked signal; changes in the strip reach the tools through the two
 * announce functions, which name a tab by its child index.
 */
#include "ui/access/TabStripAccessible.h"

#include "ui/widgets/TabStrip.h"

#include <QKeySequence>
#include <QPointer>
#include <QWindow>

namespace fw::ui {

namespace {

// One tab of the strip; it has no widget of its own.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TabStrip* strip, int tab) : strip_(strip), tab_(tab) {}

    bool isValid() const override { return strip_ && tab_ < strip_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip_ ? strip_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(strip_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!strip_ || t != QAccessible::Name) return {};
        // at needs an index in range; child makes tab objects only for indexes below the strip's
        // count.
        return strip_->captions().at(tab_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!strip_) return {};
        const QRect local = strip_->tabRect(tab_);
        return {strip_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!strip_) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = strip_->current() == tab_;
        // The focus belongs to the strip as a whole, so of its tabs only the current one can
        // report it.
        s.focused = s.selected && strip_->hasFocus();
        s.invisible = !strip_->isVisible();
        s.disabled = !strip_->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed because the result is a bare void pointer: the action interface is
        // the second base, and its address differs from that of the object's first base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Alt+1 ... Alt+8 pick the tabs from anywhere in the window.
    QStringList keyBindingsForAction(const QString& name) const override {
        // Only the first eight tabs have a key. Tab 0 gives Key_1 + 0, Alt+1, and tab 7 gives
        // Alt+8; tab 8 would come out as Alt+9, so it gets an empty list.
        if (name != pressAction() || tab_ >= 8) return {};
        return {QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + tab_)).toString(QKeySequence::NativeText)};
    }
    // Emits the signal and does not itself change the strip's current tab. A disabled strip, a
    // strip that is gone or another action name leads to nothing.
    void doAction(const QString& name) override {
        // The same road as a click on the tab.
        if (strip_ && strip_->isEnabled() && name == pressAction()) emit strip_->tabPicked(tab_);
    }

    int tab() const { return tab_; }

private:
    QPointer<TabStrip> strip_;
    int tab_;
};

} // namespace

TabStripAccessible::TabStripAccessible(TabStrip* strip)
    : QAccessibleWidget(strip, QAccessible::PageTabList) {}

// Tab objects are registered without a QObject, so Qt does not drop them along with the strip;
// they are deleted here by id.
TabStripAccessible::~TabStripAccessible() {
    for (const auto& [tab, id] : tabs_)
        QAccessible::deleteAccessibleInterface(id);
}

TabStrip* TabStripAccessible::strip() const { return static_cast<TabStrip*>(widget()); }

int TabStripAccessible::childCount() const { return strip()->count(); }

// The range is checked against the present count before the cache is read, so a tab object kept
// for an index that no longer exists is not handed out.
QAccessibleInterface* TabStripAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = tabs_.find(index);
    if (found != tabs_.end()) return QAccessible::accessibleInterface(found->second);
    auto* tab = new PageTabAccessible(strip(), index);
    tabs_[index] = QAccessible::registerAccessibleInterface(tab);
    return tab;
}

// Finds only tabs that child has already made, by address; anything else gives -1.
int TabStripAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [tab, id] : tabs_)
        if (QAccessible::accessibleInterface(id) == child) return tab;
    return -1;
}

QAccessibleInterface* TabStripAccessible::childAt(int x, int y) const {
    const int tab = strip()->tabAt(strip()->mapFromGlobal(QPoint(x, y)));
    return tab < 0 ? nullptr : child(tab);
}

// child checks the range, so a current index outside the tabs gives null here too.
QAccessibleInterface* TabStripAccessible::focusChild() const {
    return strip()->hasFocus() ? child(strip()->current()) : nullptr;
}

// Both indexes must be real tabs, since a child of -1 in an accessibility event stands for the
// strip itself. The old tab is deselected before the new one is selected, and the focus event
// follows only if the strip has the keyboard focus; otherwise a tool would be told of a focus that
// is elsewhere.
void announceSelection(TabStrip& strip, int previous, int current) {
    // On the AT-SPI bus each of these becomes a change of the tab's selected state.
    QAccessibleEvent left(&strip, QAccessible::SelectionRemove);
    left.setChild(previous);
    QAccessible::updateAccessibility(&left);
    QAccessibleEvent chosen(&strip, QAccessible::Selection);
    chosen.setChild(current);
    QAccessible::updateAccessibility(&chosen);
    if (strip.hasFocus()) announceFocus(strip, current);
}

void announceFocus(TabStrip& strip, int tab) {
    QAccessibleEvent focus(&strip, QAccessible::Focus);
    focus.setChild(tab);
    QAccessible::updateAccessibility(&focus);
}

} // namespace fw::ui
