/*
 * Presents the rows of a list view to assistive tools as list items, though the rows have no
 * widgets. The list's interface makes an item when its row is first asked for, registers it with
 * Qt and keeps the id in lines_, so later calls for that row give the same object. An item stores
 * just the list and its row number and reads text, place and state from the list at each call.
 * Lookups by point and by focus find a row first and then go through child.
 */
#include "ui/access/PreviewAccessible.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QWindow>

namespace fw::ui {

namespace {

// One line of the preview; it has no widget of its own.
class PreviewLineAccessible : public QAccessibleInterface {
public:
    PreviewLineAccessible(QListView* list, int row) : list_(list), row_(row) {}

    // A row past the end of a shortened model makes the item invalid but leaves it registered; it
    // is valid again once the model has that many rows.
    bool isValid() const override { return list_ && list_->model() && row_ < list_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = list_->visualRect(index());
        // visualRect counts from the viewport, not from the list's frame, so the viewport must do
        // the mapping to the screen.
        return {list_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const QModelIndex here = index();
        QItemSelectionModel* selection = list_->selectionModel();
        s.selected = selection && selection->isSelected(here);
        s.focused = list_->hasFocus() && selection && selection->currentIndex() == here;
        const QRect shown = list_->viewport()->rect();
        // A line that is only partly scrolled into view still intersects the viewport and counts
        // as visible.
        s.invisible = !list_->isVisible() || !shown.intersects(list_->visualRect(here));
        s.offscreen = s.invisible;
        return s;
    }

private:
    // Call this only after isValid, or where the list and its model are otherwise known to exist:
    // both are used unchecked.
    QModelIndex index() const { return list_->model()->index(row_, 0); }

    QPointer<QListView> list_;
    int row_;
};

} // namespace

// A line is known by its row: after a rebuild it reads the new line of that row.
PreviewAccessible::PreviewAccessible(QListView* list) : QAccessibleWidget(list, QAccessible::List) {}

// The items have no QObject whose end would remove them from Qt's registry, so each registered id
// is deleted here.
PreviewAccessible::~PreviewAccessible() {
    for (const auto& [row, id] : lines_)
        QAccessible::deleteAccessibleInterface(id);
}

QListView* PreviewAccessible::list() const { return static_cast<QListView*>(widget()); }

int PreviewAccessible::childCount() const { return list()->model() ? list()->model()->rowCount() : 0; }

QAccessibleInterface* PreviewAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = lines_.find(index);
    if (found != lines_.end()) return QAccessible::accessibleInterface(found->second);
    auto* line = new PreviewLineAccessible(list(), index);
    lines_[index] = QAccessible::registerAccessibleInterface(line);
    return line;
}

// Compares addresses, which works because child gives one object per row. A line that was never
// handed out by child is not in lines_ and gives -1.
int PreviewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [row, id] : lines_)
        if (QAccessible::accessibleInterface(id) == child) return row;
    return -1;
}

QAccessibleInterface* PreviewAccessible::childAt(int x, int y) const {
    const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
}

// Without the keyboard focus no line is focused, even if the list has a current row; this agrees
// with the focused state that the line itself reports.
QAccessibleInterface* PreviewAccessible::focusChild() const {
    if (!list()->hasFocus() || !list()->selectionModel()) return nullptr;
    const QModelIndex current = list()->selectionModel()->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
}

} // namespace fw::ui
