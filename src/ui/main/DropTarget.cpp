#include "ui/main/DropTarget.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace fw::ui {

DropTarget::DropTarget(QWidget& window, app::FileDrops& drops)
    : QObject(&window), window_(window), drops_(drops) {
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

void DropTarget::watch(QWidget& page) {
    for (QLineEdit* box : page.findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

QString DropTarget::targetAt(QObject* watched, const QPoint& position) const {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) return box->objectName();
    // Over a greyed box the window itself gets the drop.
    for (QWidget* widget = window_.childAt(position); widget; widget = widget->parentWidget())
        if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->objectName();
    return {};
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
    // Always a copy: the program never takes a file away from where it was dragged from.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::DragEnter) entered_ = drop->mimeData()->urls();
    if (type != QEvent::Drop) return true;

    // The files are those the drag brought when it came in. Asking the other
    // program again at the drop can hang: some drag sources do not answer
    // then, and Qt would wait five seconds for them with the window frozen.
    QList<QUrl> urls = entered_;
    if (urls.isEmpty()) urls = drop->mimeData()->urls();
    entered_.clear();
    std::vector<app::FileDrops::Item> items;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            items.push_back({QDir::toNativeSeparators(url.toLocalFile()).toStdString(), true});
        else
            items.push_back({url.toString().toStdString(), false});
    }
    const std::string target = targetAt(watched, drop->position().toPoint()).toStdString();
    // After the drop has been answered, so that the program the files came from
    // is not kept waiting while a message is shown.
    QTimer::singleShot(0, this, [this, items, target] { drops_.drop(items, target); });
    return true;
}

} // namespace fw::ui
