#pragma once

#include "forms/ListBox.h"

#include <QAbstractListModel>

namespace fw::ui {

// A list box's items as a Qt list model. It follows the list's change
// notifications row by row, so a view over a list of many thousand lines
// stays quick: a clear is one reset, an append inserts one row.
class IniListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit IniListModel(forms::ListBox& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Tells the model what changed in the list (already done there).
    void follow(const forms::ListBox::Change& change);

private:
    forms::ListBox& list_;
    int rows_ = 0; // the rows the views know of
};

} // namespace fw::ui
