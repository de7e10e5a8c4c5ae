#pragma once

#include "app/FileDrops.h"

#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

namespace fw::ui {

// Takes the files and folders dragged onto the main window and hands them,
// with the name of the box under the drop point, to the form's drops. Text
// dragged into a box is left to the box.
class DropTarget : public QObject {
public:
    DropTarget(QWidget& window, app::FileDrops& drops);

    // Watches the text boxes of a page just built, which would otherwise take
    // a dropped file as text.
    void watch(QWidget& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString targetAt(QObject* watched, const QPoint& position) const;

    QWidget& window_;
    app::FileDrops& drops_;
    QList<QUrl> entered_; // what the drag under way showed when it came in
};

} // namespace fw::ui
