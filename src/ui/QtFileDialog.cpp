#include "ui/QtFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace fw::ui {

QString QtFileDialog::qtFilter(const std::string& filter) {
    const QString whole = QString::fromStdString(filter);
    const qsizetype bar = whole.indexOf(u'|');
    if (bar < 0) return whole;
    QString description = whole.left(bar).trimmed();
    const QStringList patterns = whole.mid(bar + 1).split(u';', Qt::SkipEmptyParts);
    // Qt takes the patterns from the parentheses, separated by spaces.
    if (description.endsWith(u')')) {
        const qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0) description = description.left(open).trimmed();
    }
    if (patterns.isEmpty()) return description;
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

bool QtFileDialog::show(bool save) {
    QFileDialog dialog(owner_, QString::fromStdString(dialogTitle()));
    dialog.setObjectName(objectName_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filter().empty()) dialog.setNameFilter(qtFilter(filter()));
    if (!initDir().empty()) dialog.setDirectory(QString::fromStdString(initDir()));
    if (!fileName().empty()) {
        // A remembered full path also opens its directory, unless an initial directory is set.
        const QFileInfo remembered(QString::fromStdString(fileName()));
        if (initDir().empty() && remembered.isAbsolute()) dialog.setDirectory(remembered.absolutePath());
        dialog.selectFile(remembered.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    // The path goes into a path box and the INI as the system writes it (backslashes on Windows).
    accept(QDir::toNativeSeparators(chosen.first()).toStdString());
    return true;
}

} // namespace fw::ui
