#include "ui/dialogs/QtFileDialog.h"

#include "ui/dialogs/FocusReturn.h"
#include "ui/dialogs/ModalFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace fw::ui {

QString QtFileDialog::qtFilter(const std::string& filter) {
    const QString whole = QString::fromStdString(filter);
    const qsizetype bar = whole.indexOf(u'|');
    if (bar < 0) return whole;
    const QString description = whole.left(bar).trimmed();
    const QStringList patterns = whole.mid(bar + 1).split(u';', Qt::SkipEmptyParts);
    if (patterns.isEmpty()) return description;
    // Qt takes the patterns from the last parentheses, separated by spaces.
    const QString qtPatterns = QStringLiteral("(") + patterns.join(u' ') + u')';
    if (description.endsWith(qtPatterns)) return description;
    return description + u' ' + qtPatterns;
}

QString QtFileDialog::shownFilter(const std::string& filter) {
    const QString whole = QString::fromStdString(filter);
    const qsizetype bar = whole.indexOf(u'|');
    // An entry that names its own patterns is shown as written; one that does
    // not is shown with Qt's pattern list.
    if (bar >= 0 && whole.left(bar).trimmed().endsWith(u')')) return whole.left(bar).trimmed();
    return qtFilter(filter);
}

QString QtFileDialog::defaultSuffix(const std::string& filter) {
    const QString whole = QString::fromStdString(filter);
    const qsizetype bar = whole.indexOf(u'|');
    const QString pattern = bar < 0 ? QString() : whole.mid(bar + 1).trimmed();
    // One pattern of the form "*.ext" only.
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3) return {};
    const QString suffix = pattern.mid(2);
    for (const QChar c : suffix)
        if (c == u'*' || c == u'?' || c == u';' || c == u'[' || c == u' ') return {};
    return suffix;
}

namespace {

// The file chosen last is offered where it is: the dialog opens in its
// directory (before any initial directory) with its full path in the file
// name field, so that OK takes that very file again.
void offerRemembered(QFileDialog& dialog, const QString& path) {
    const QFileInfo remembered(path);
    if (!remembered.isAbsolute()) {
        dialog.selectFile(path);
        return;
    }
    dialog.setDirectory(remembered.absolutePath());
    dialog.selectFile(remembered.absoluteFilePath());
    // Qt's own dialog shows only the bare name there; a native one keeps its own field.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->setText(QDir::toNativeSeparators(remembered.absoluteFilePath()));
}

} // namespace

bool QtFileDialog::show(bool save) {
    const FocusReturn back(owner_);
    ModalFileDialog dialog(owner_, QString::fromStdString(dialogTitle()));
    dialog.setObjectName(objectName_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filter().empty()) {
        // "Tos-roms (*.img;*.rom)" is shown as written: Qt reads the patterns
        // from the list added after it and, told to, leaves that list unshown.
        const QString qt = qtFilter(filter());
        dialog.setOption(QFileDialog::HideNameFilterDetails, qt != shownFilter(filter()));
        dialog.setNameFilter(qt);
    }
    // A name saved without an extension gets the filter's, so that the next
    // opening with the same filter lists the file.
    if (save) dialog.setDefaultSuffix(defaultSuffix(filter()));
    if (!initDir().empty()) dialog.setDirectory(QString::fromStdString(initDir()));
    if (!fileName().empty()) offerRemembered(dialog, QString::fromStdString(fileName()));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    // The path goes into a path box and the INI as the system writes it (backslashes on Windows).
    accept(QDir::toNativeSeparators(chosen.first()).toStdString());
    return true;
}

} // namespace fw::ui
