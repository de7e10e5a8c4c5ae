/*
 * Serves the list box's lines to Qt views while keeping its own row count, so the views learn of
 * new rows only through follow, after the list itself has changed.
 */
#include "ui/main/IniListModel.h"

namespace fw::ui {

IniListModel::IniListModel(forms::ListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(static_cast<int>(list.count())) {}

int IniListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant IniListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
    return QString::fromStdString(list_.item(static_cast<std::size_t>(index.row())));
}

void IniListModel::follow(const forms::ListBox::Change& change) {
    using Kind = forms::ListBox::Change::Kind;
    switch (change.kind) {
    case Kind::Cleared:
        beginResetModel();
        rows_ = 0;
        endResetModel();
        break;
    case Kind::Appended: {
        const int last = static_cast<int>(list_.count()) - 1;
        // Nothing new to announce. Otherwise the gap is filled: with rows_ 3 and four items, last
        // is 3 and row 3 is inserted.
        if (last < rows_) break;
        beginInsertRows({}, rows_, last);
        rows_ = last + 1;
        endInsertRows();
        break;
    }
    case Kind::SelectionMoved:
        break; // the view's binding moves its current index
    }
}

} // namespace fw::ui
