#pragma once

#include "library/LibraryIndex.h"

#include <QAbstractTableModel>

#include <string>
#include <unordered_map>
#include <vector>

namespace fw::ui {

// The library index as a Qt table: its shown rows, set-ups and disk images
// without a set-up alike (a filter shows one kind per list). sync() brings
// the table in line with the index's changes row by row, so a view over it
// keeps its selection and scroll place while the scan and the watcher work.
class LibraryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, DiskA, Tos, Memory, LastStarted, Favourite, ColumnCount };
    // The row's file, as a QString.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit LibraryTableModel(library::LibraryIndex& index, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Takes the index's changes since the last call into the table.
    void sync();

    // -1 when no row of the table is for `path`.
    int rowOf(const std::string& path) const;
    library::RowId idAt(int at) const { return ids_[static_cast<std::size_t>(at)]; }
    // An empty row when the index has let the row go before the next sync().
    const library::LibraryRow& row(int at) const;
    const std::string& searchText(int at) const;
    // The text a text column sorts by (Name, Disk A, TOS): folded as for the
    // search, so letter case and accents do not count.
    const std::string& sortText(int at, int column) const;

private:
    struct Keys {
        std::string name, disk, tos;
    };
    void insertAdded(const std::vector<library::RowId>& added);
    void removeRows(const std::vector<library::RowId>& removed);
    void keep(library::RowId id);

    library::LibraryIndex& index_;
    std::vector<library::RowId> ids_;
    std::unordered_map<library::RowId, std::size_t> at_;
    std::unordered_map<library::RowId, Keys> keys_;
};

} // namespace fw::ui
