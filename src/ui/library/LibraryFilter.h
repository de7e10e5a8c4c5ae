#pragma once

#include "library/LibraryRow.h"
#include "library/SearchText.h"

#include <QSortFilterProxyModel>

namespace fw::ui {

class LibraryTableModel;

// One list of the library window over the table model: the rows of one kind
// (set-ups, or disk images without a set-up) that match the words typed in
// the search box, sorted by any column, favourites first when asked.
class LibraryFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    LibraryFilter(LibraryTableModel& rows, library::RowKind kind, QObject* parent = nullptr);

    // The words typed, in any order, letter case and accents aside.
    void setSearch(const QString& typed);
    void setFavouritesFirst(bool first);
    bool favouritesFirst() const { return favouritesFirst_; }

    const library::LibraryRow& rowAt(const QModelIndex& index) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    LibraryTableModel& rows_;
    library::RowKind kind_;
    library::SearchQuery query_;
    bool favouritesFirst_ = false;
};

} // namespace fw::ui
