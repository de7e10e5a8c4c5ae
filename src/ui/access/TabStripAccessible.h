#pragma once

#include <QAccessibleWidget>

#include <map>

namespace fw::ui {

class TabStrip;

// The tab strip as assistive tools see it: a page tab list whose children are
// the page tabs, named by their captions. The current tab is selected (and
// focused while the strip has the focus); each tab's default action picks it,
// as a click does.
class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(TabStrip* strip);
    ~TabStripAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    TabStrip* strip() const;

private:
    mutable std::map<int, QAccessible::Id> tabs_;
};

// Tells assistive tools that the current tab moved from `previous` to `current`.
void announceSelection(TabStrip& strip, int previous, int current);
// Tells assistive tools that the focus is on this tab.
void announceFocus(TabStrip& strip, int tab);

} // namespace fw::ui
