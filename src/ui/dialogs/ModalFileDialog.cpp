/*
 * Runs a modal file dialog that closes its popups before it ends.
 */
#include "ui/dialogs/ModalFileDialog.h"

#include "ui/dialogs/FocusReturn.h"

namespace fw::ui {

void ModalFileDialog::done(int result) {
    closePopupsOf(*this);
    QFileDialog::done(result);
}

QString ModalFileDialog::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter) {
    // Declared before the dialog, so it is destroyed after it and gives the focus back once the
    // dialog is gone.
    const FocusReturn back(parent);
    ModalFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

} // namespace fw::ui
