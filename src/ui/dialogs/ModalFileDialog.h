#pragma once

#include <QFileDialog>

namespace fw::ui {

// A file dialog that closes its own popups before it ends: Enter in the file
// name field ends the dialog while the name's completion list is still open,
// and a window whose popup is open when the dialog goes does not get the
// focus back.
class ModalFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void done(int result) override;

    // As QFileDialog::getOpenFileName, with this dialog, the focus returning
    // to the control that had it; empty when cancelled.
    static QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter = {});
};

} // namespace fw::ui
