/*
 * Shows the rows of the library index as a flat Qt table and keeps each row's place steady while
 * the index changes. One vector gives the order of the rows, one map leads from an id back to its
 * place and another holds the folded sort texts; inserting and removing change all three together.
 * Cell values are read from the index at each call, whereas rows come and go in sync(), so the
 * index may have dropped a row that the table still counts. New rows are added at the end, since
 * sorting and filtering are left to the proxies over this model.
 */
#include "ui/library/LibraryTableModel.h"

#include "library/SearchText.h"
#include "ui/widgets/QtText.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <unordered_set>

namespace fw::ui {

LibraryTableModel::LibraryTableModel(library::LibraryIndex& index, QObject* parent)
    : QAbstractTableModel(parent), index_(index) {
    // The result is dropped on purpose: the next line reads the rows as they stand now, so changes
    // queued before this point have nothing left to tell.
    index_.takeChanges();
    insertAdded(index_.shownRows());
}

int LibraryTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children. Qt asks with a valid parent too, and any count but 0 there
    // would make it look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

int LibraryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const library::LibraryRow& r = row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Name:
            return toQt(r.name);
        // A set-up that cannot be read says why where its disk would be.
        case DiskA:
            return r.readable() ? toQt(r.diskA) : toQt(r.failure);
        case Tos:
            return toQt(r.tos);
        case Memory:
            return toQt(r.memory);
        case LastStarted:
            return r.lastStarted ? toQt(library::isoDate(*r.lastStarted)) : QString();
        case Favourite:
            return r.favourite ? QStringLiteral("\u2605") : QString();
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // The star alone would be read as a symbol.
        if (column == Favourite) return r.favourite ? QStringLiteral("Favourite") : QString();
        return data(index, Qt::DisplayRole);
    case Qt::DecorationRole:
        if (column == Name && !r.readable())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // A load failure comes before the column, so each cell of an unreadable row explains it.
        if (!r.readable()) return toQt(library::loadFailureMessage(r));
        // Disk A: what the image is (as the Diskette box's marker says), under its path.
        if (column == DiskA) {
            if (role == Qt::AccessibleDescriptionRole) return toQt(r.diskADescription);
            const std::string& path = r.kind == library::RowKind::SetUp ? r.diskAPath : std::string();
            // With both texts the tooltip has two lines, the path and then the description. With
            // one missing the other stands alone, without an empty line; a disk image row has its
            // path left out here and so shows its description.
            if (path.empty() || r.diskADescription.empty()) return toQt(path.empty() ? r.diskADescription : path);
            return toQt(path + "\n" + r.diskADescription);
        }
        if (role == Qt::ToolTipRole && column == Name) return toQt(r.path);
        return {};
    case PathRole:
        return toQt(r.path);
    default:
        return {};
    }
}

QVariant LibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Each row is named by its set-up's name for assistive tools; the
        // vertical header itself is not shown.
        if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 &&
            section < rowCount())
            return toQt(row(section).name);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (section) {
    case Name:
        return QStringLiteral("Name");
    case DiskA:
        return QStringLiteral("Disk A");
    case Tos:
        return QStringLiteral("TOS");
    case Memory:
        return QStringLiteral("Memory");
    case LastStarted:
        return QStringLiteral("Last started");
    case Favourite:
        return QStringLiteral("Favourite");
    default:
        return {};
    }
}

const library::LibraryRow& LibraryTableModel::row(int at) const {
    static const library::LibraryRow gone;
    const library::LibraryRow* found = index_.row(idAt(at));
    return found ? *found : gone;
}

const std::string& LibraryTableModel::searchText(int at) const {
    static const std::string none;
    return index_.row(idAt(at)) ? index_.searchText(idAt(at)) : none;
}

// Folds the sort texts once per change of the row, so that a sort need not fold at each
// comparison. The row must be in the index, as the pointer is used unchecked; both callers test
// that first. The disk key follows what the Disk A column shows, which is the failure text for an
// unreadable row.
void LibraryTableModel::keep(library::RowId id) {
    const library::LibraryRow& r = *index_.row(id);
    keys_[id] = {library::foldForSearch(r.name), library::foldForSearch(r.readable() ? r.diskA : r.failure),
                 library::foldForSearch(r.tos)};
}

const std::string& LibraryTableModel::sortText(int at, int column) const {
    // at() throws for an id without keys, so each id in the table must have gone through keep().
    const Keys& keys = keys_.at(idAt(at));
    if (column == DiskA) return keys.disk;
    if (column == Tos) return keys.tos;
    return keys.name;
}

void LibraryTableModel::sync() {
    // Runs of one kind of change are applied together, in order.
    std::vector<library::RowId> added, removed;
    // Added and Removed each flush the other's list before they add to their own, so at most one
    // list has entries here. Added 7, Added 8, Removed 3 becomes one insertion of two rows, then
    // one removal.
    const auto flush = [&] {
        if (!added.empty()) insertAdded(added);
        if (!removed.empty()) removeRows(removed);
        added.clear();
        removed.clear();
    };
    for (const library::RowChange& change : index_.takeChanges()) {
        switch (change.kind) {
        case library::RowChange::Kind::Added:
            if (!removed.empty()) flush();
            added.push_back(change.id);
            break;
        case library::RowChange::Kind::Removed:
            if (!added.empty()) flush();
            removed.push_back(change.id);
            break;
        case library::RowChange::Kind::Updated: {
            // Rows waiting to be added or removed go in first; otherwise the updated row might not
            // be in the table yet, or its place might be out of date.
            flush();
            const auto found = at_.find(change.id);
            if (found == at_.end() || !index_.row(change.id)) break;
            keep(change.id);
            const int at = static_cast<int>(found->second);
            emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
            emit headerDataChanged(Qt::Vertical, at, at);
            break;
        }
        }
    }
    flush();
}

void LibraryTableModel::insertAdded(const std::vector<library::RowId>& added) {
    std::vector<library::RowId> fresh;
    fresh.reserve(added.size());
    // The changes may be older than the index's present state: an id already in the table, gone
    // from the index or no longer shown is passed over.
    for (library::RowId id : added)
        if (!at_.count(id) && index_.row(id) && index_.shown(id)) fresh.push_back(id);
    if (fresh.empty()) return;
    const int first = rowCount();
    // Qt wants the first and last new row, both included: three rows added to five are announced
    // as 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    for (library::RowId id : fresh) {
        at_.emplace(id, ids_.size());
        ids_.push_back(id);
        keep(id);
    }
    endInsertRows();
}

void LibraryTableModel::removeRows(const std::vector<library::RowId>& removed) {
    std::vector<std::size_t> places;
    for (library::RowId id : removed)
        if (const auto found = at_.find(id); found != at_.end()) places.push_back(found->second);
    if (places.empty()) return;
    // Sorted and without repeats, neighbouring places stand side by side and can be removed as one
    // range.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // From the end, one range of neighbouring rows at a time.
    std::size_t end = places.size();
    // Places 2, 3 and 7 give the range 7 to 7, then 2 to 3. Working from the end leaves the lower
    // places valid, since a removal shifts just the rows behind it.
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && places[begin - 1] + 1 == places[begin])
            --begin;
        const std::size_t from = places[begin], to = places[end - 1];
        beginRemoveRows({}, static_cast<int>(from), static_cast<int>(to));
        for (std::size_t at = from; at <= to; ++at) {
            at_.erase(ids_[at]);
            keys_.erase(ids_[at]);
        }
        ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(from),
                   ids_.begin() + static_cast<std::ptrdiff_t>(to + 1));
        // The rows behind the gap have moved up: after removing 2 to 3, the former row 4 is row 2.
        // The map must be right before endRemoveRows(), because views and proxies may ask for rows
        // from within it.
        for (std::size_t at = from; at < ids_.size(); ++at)
            at_[ids_[at]] = at;
        endRemoveRows();
        end = begin;
    }
}

int LibraryTableModel::rowOf(const std::string& path) const {
    const library::RowId id = index_.idOf(path);
    const auto found = at_.find(id);
    return id == library::kNoRow || found == at_.end() ? -1 : static_cast<int>(found->second);
}

} // namespace fw::ui
