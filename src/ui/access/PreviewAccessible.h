#pragma once

#include <QAccessibleWidget>

#include <map>

class QListView;

namespace fw::ui {

// The INI preview as assistive tools see it: a list whose children are its
// lines. A line shows only while the list itself shows (its page is the
// current tab) and lies in the list's visible part; it is focused only while
// the list has the keyboard focus and the line is the current one; it is
// selected while it is the list's selected line.
class PreviewAccessible : public QAccessibleWidget {
public:
    explicit PreviewAccessible(QListView* list);
    ~PreviewAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QListView* list() const;

private:
    mutable std::map<int, QAccessible::Id> lines_;
};

} // namespace fw::ui
