#pragma once

#include "platform/FileDialog.h"

#include <QString>

class QWidget;

namespace fw::ui {

// A file dialog object on QFileDialog. It keeps its title, filter, initial
// directory and last chosen file between openings, like the common dialog
// control it stands for; each opening is a fresh modal QFileDialog.
class QtFileDialog : public platform::FileDialog {
public:
    QtFileDialog(QWidget* owner, QString objectName) : owner_(owner), objectName_(std::move(objectName)) {}

    bool showOpen() override { return show(false); }
    bool showSave() override { return show(true); }

    // "Description (*.a;*.b)|*.a;*.b" as Qt reads it: the entry, then the
    // patterns between parentheses, separated by spaces, unless the entry
    // ends with them already ("Description (*.a;*.b) (*.a *.b)").
    static QString qtFilter(const std::string& filter);
    // The entry as the dialog shows it: the text before the bar when it names
    // its patterns, else the Qt filter.
    static QString shownFilter(const std::string& filter);
    // The extension a save adds to a name without one: that of the filter's
    // single "*.ext" pattern ("fwc"), else none.
    static QString defaultSuffix(const std::string& filter);

private:
    bool show(bool save);

    QWidget* owner_;
    QString objectName_;
};

} // namespace fw::ui
