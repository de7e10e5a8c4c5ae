/*
 * Narrows a library table to the rows of one kind that match the typed search, and orders them by
 * the chosen column. A changed search only filters again; a changed favourites-first setting sorts
 * again too. Filtering and comparing work on source rows, while callers of `rowAt` pass this
 * proxy's own indexes, which it maps first.
 */
#include "ui/library/LibraryFilter.h"

#include "media/DiskSet.h"
#include "ui/library/LibraryTableModel.h"

namespace fw::ui {

namespace {

// Texts as a person sorts them (folded already): numbers by value.
int compareText(const std::string& a, const std::string& b) {
    // Builds a three-way result from "less than": neither side less means equal, which lets the
    // tie-breaks run.
    if (media::naturalLess(a, b)) return -1;
    return media::naturalLess(b, a) ? 1 : 0;
}

// Memory as its amount: "512 KB" before "1 MB" before "14 MB".
long memoryKilobytes(const std::string& text) {
    // Reads the leading digits: "512 KB" gives 512 and "14 MB" gives 14 * 1024 = 14336. Text
    // without leading digits counts as 0.
    long amount = 0;
    std::size_t at = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        amount = amount * 10 + (text[at++] - '0');
    if (text.find("MB") != std::string::npos) amount *= 1024;
    return amount;
}

} // namespace

LibraryFilter::LibraryFilter(LibraryTableModel& rows, library::RowKind kind, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows), kind_(kind) {
    setSourceModel(&rows);
    setDynamicSortFilter(true);
    sort(LibraryTableModel::Name, Qt::AscendingOrder);
}

void LibraryFilter::setSearch(const QString& typed) {
    library::SearchQuery query(typed.toStdString());
    // Compares the parsed words, not the raw text, so typing that leaves them unchanged does not
    // filter again.
    if (query.words() == query_.words()) return;
    query_ = std::move(query);
    invalidateRowsFilter();
}

void LibraryFilter::setFavouritesFirst(bool first) {
    if (first == favouritesFirst_) return;
    favouritesFirst_ = first;
    invalidate();
}

const library::LibraryRow& LibraryFilter::rowAt(const QModelIndex& index) const {
    return rows_.row(mapToSource(index).row());
}

bool LibraryFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (rows_.row(sourceRow).kind != kind_) return false;
    return query_.empty() || query_.matches(rows_.searchText(sourceRow));
}

// For a descending sort Qt calls this with the two sides swapped. The favourites test therefore
// looks at `b` then, which keeps favourites on top, while the name and path tie-breaks turn round
// with the column.
bool LibraryFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const library::LibraryRow& a = rows_.row(left.row());
    const library::LibraryRow& b = rows_.row(right.row());
    // Favourites stay on top whichever way the column is sorted.
    if (favouritesFirst_ && a.favourite != b.favourite)
        return sortOrder() == Qt::AscendingOrder ? a.favourite : b.favourite;
    int order = 0;
    switch (left.column()) {
    case LibraryTableModel::DiskA:
    case LibraryTableModel::Tos:
        order = compareText(rows_.sortText(left.row(), left.column()),
                            rows_.sortText(right.row(), left.column()));
        break;
    case LibraryTableModel::Memory: {
        const long x = memoryKilobytes(a.memory), y = memoryKilobytes(b.memory);
        order = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case LibraryTableModel::LastStarted: {
        // Never started sorts before any date.
        const auto x = a.lastStarted.value_or(-1), y = b.lastStarted.value_or(-1);
        order = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case LibraryTableModel::Favourite:
        // Ascending puts the others (0) before the favourites (1), unless favourites-first has
        // already decided.
        order = int(a.favourite) - int(b.favourite);
        break;
    default:
        break;
    }
    // Rows alike in the column go by name, then by path, so the order is always the same.
    if (order == 0) order = compareText(rows_.sortText(left.row(), 0), rows_.sortText(right.row(), 0));
    if (order == 0) order = a.path.compare(b.path);
    return order < 0;
}

} // namespace fw::ui
