#include "ui/main/PathMarkers.h"

#include "ui/access/AccessibleNames.h"
#include "ui/access/Announcer.h"
#include "ui/main/PathWatcher.h"
#include "ui/widgets/QtText.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace fw::ui {

namespace {

// A tooltip does not wrap: each sentence of a long marker gets a line of its
// own, so that the tooltip stays within the screen.
QString tooltipLines(QString text) { return text.replace(QStringLiteral(". "), QStringLiteral(".\n")); }

// Shows the marker's tooltip below its icon, as hovering does; false when
// the marker says nothing.
bool showTip(QAction& action) {
    if (!action.isVisible() || action.toolTip().isEmpty()) return false;
    for (QObject* object : action.associatedObjects())
        if (auto* button = qobject_cast<QWidget*>(object); button && button->parentWidget()) {
            QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), action.toolTip(), button);
            return true;
        }
    return false;
}

} // namespace

PathMarkers::PathMarkers(QWidget& window, app::LocationChecks& checks)
    : QObject(&window), window_(window), checks_(checks), announcer_(std::make_unique<Announcer>(window)) {
    subscription_ = checks_.subscribe([this](std::size_t box) { show(box, true); });
    watcher_ = new PathWatcher(window, checks);
    checks_.attach(this);
}

PathMarkers::~PathMarkers() {
    // After this no thread wakes this object any more.
    checks_.attach(nullptr);
    checks_.unsubscribe(subscription_);
}

void PathMarkers::wake() {
    QMetaObject::invokeMethod(
        this, [this] { checks_.deliver(); }, Qt::QueuedConnection);
}

void PathMarkers::wakeAfter(std::chrono::milliseconds delay) {
    QTimer::singleShot(delay, this, [this] { checks_.deliver(); });
}

void PathMarkers::attachBoxes() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (actions_[i]) continue;
        auto* box = window_.findChild<QLineEdit*>(QString::fromStdString(checks_.boxes()[i].box->name()));
        if (!box) continue;
        boxes_[i] = box;
        // The action goes into the box with the box's first marker: an empty
        // box has none, and its icon button would only cost start-up memory.
        auto* action = new QAction(box);
        action->setVisible(false);
        // A click shows what the marker says, for those who do not wait for the tooltip.
        connect(action, &QAction::triggered, box, [action] { showTip(*action); });
        box->installEventFilter(this);
        actions_[i] = action;
        show(i, false);
    }
}

bool PathMarkers::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard cannot hover: a box reached with Tab, Shift+Tab or its
    // label's shortcut shows its marker's tooltip. It shows once the key that
    // brought the focus is let go (some systems hide a tooltip at any key),
    // and goes at the next key typed in the box, whose marker may then change.
    const auto isModifier = [](int key) { return key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock; };
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        tipPending_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
        break;
    }
    case QEvent::FocusOut:
        tipPending_ = false;
        tipBox_ = nullptr;
        break;
    case QEvent::KeyPress:
        if (tipBox_ == watched && !isModifier(static_cast<QKeyEvent*>(event)->key())) hideTip();
        break;
    case QEvent::KeyRelease: {
        if (!tipPending_ || isModifier(static_cast<QKeyEvent*>(event)->key())) break;
        tipPending_ = false;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i] == watched && actions_[i] && showTip(*actions_[i])) tipBox_ = boxes_[i];
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PathMarkers::hideTip() {
    tipBox_ = nullptr;
    QToolTip::hideText();
}

void PathMarkers::show(std::size_t box, bool announce) {
    QAction* action = actions_.at(box);
    QLineEdit* edit = boxes_.at(box);
    if (!action || !edit) return;
    const app::LocationChecks::Marker& marker = checks_.marker(box);
    const QString text = toQt(marker.text);
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    QString kind = QStringLiteral("Note");
    switch (marker.severity) {
    case media::Severity::None:
        break;
    case media::Severity::Info:
        break;
    case media::Severity::Warning:
        icon = QStyle::SP_MessageBoxWarning;
        kind = QStringLiteral("Warning");
        break;
    case media::Severity::Error:
        icon = QStyle::SP_MessageBoxCritical;
        kind = QStringLiteral("Problem");
        break;
    }
    const bool shown = marker.severity != media::Severity::None;
    if (shown && !edit->actions().contains(action)) edit->addAction(action, QLineEdit::TrailingPosition);
    // A tooltip the keyboard brought would say what no longer holds.
    const QString tip = shown ? tooltipLines(text) : QString();
    if (tipBox_ == edit && action->toolTip() != tip) hideTip();
    action->setIcon(shown ? edit->style()->standardIcon(icon, nullptr, edit) : QIcon());
    action->setText(shown ? kind : QString());
    action->setToolTip(tip);
    action->setVisible(shown);
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QWidget*>(object); button && button != edit)
            button->setAccessibleDescription(shown ? text : QString());
    // A screen reader says it when the box takes the focus; the box has no tooltip.
    edit->setAccessibleDescription(shown ? text : QString());
    // The user at the box, or at its Browse button, hears the new marker at once.
    if (!announce || !shown) return;
    QWidget* focus = QApplication::focusWidget();
    const std::string_view browse = browseButtonOf(checks_.boxes()[box].box->name());
    if (focus && (focus == edit || (!browse.empty() && focus->objectName() == toQt(browse) &&
                                    focus->window() == edit->window())))
        announcer_->announce(text);
}

} // namespace fw::ui
