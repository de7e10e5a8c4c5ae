/*
 * Shows a text in a modal box, blocks until it is dismissed, then returns the focus to the control
 * that had it.
 */
#include "ui/dialogs/QtMessageBox.h"

#include "ui/dialogs/FocusReturn.h"

#include <QMessageBox>

namespace fw::ui {

void QtMessageBox::show(const std::string& text) {
    const FocusReturn back(owner_);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fenwarde"), QString::fromStdString(text),
                    QMessageBox::Ok, owner_);
    box.setObjectName(QStringLiteral("FenwardeMessage"));
    box.exec();
}

} // namespace fw::ui
