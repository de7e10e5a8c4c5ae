/*
 * Draws a strip of tabs in one or more rows and turns clicks and keys into requests for another
 * tab. A pick does not change the strip: the handlers only emit tabPicked, and the current tab
 * moves when setCurrent is called, which repaints, announces the change to assistive tools and
 * emits currentChanged. Painting and hit testing both take their geometry from tabRect, so what is
 * drawn and what can be clicked agree.
 */
#include "ui/widgets/TabStrip.h"

#include "ui/widgets/SelectionCue.h"
#include "ui/access/TabStripAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace fw::ui {

// The layout functions divide by tabsPerRow, so it must be at least 1.
TabStrip::TabStrip(QStringList captions, int tabsPerRow, int rowHeight, QWidget* parent)
    : QWidget(parent), captions_(std::move(captions)), tabsPerRow_(tabsPerRow), rowHeight_(rowHeight) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole strip first, so Qt need not erase it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A tab that is out of range or already current is ignored without a signal, so a listener that
// sets the same tab again causes no loop.
void TabStrip::setCurrent(int tab) {
    if (tab == current_ || tab < 0 || tab >= count()) return;
    const int previous = current_;
    // Stored before the announcement and the signal, because listeners ask for current() in
    // return; the focus ring does so to find its rectangle.
    current_ = tab;
    update();
    announceSelection(*this, previous, tab);
    emit currentChanged(tab);
}

void TabStrip::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Assistive tools hear the current tab, not the strip as a whole; Qt
    // announces the strip itself after this handler.
    QTimer::singleShot(0, this, [this] {
        // By the time this runs the focus may have moved on, and the current tab is read now, not
        // when the focus came.
        if (hasFocus()) announceFocus(*this, current_);
    });
}

QSize TabStrip::sizeHint() const {
    // Rounds up, so a part-filled row counts: 7 tabs at 3 to a row give (7 + 2) / 3 = 3 rows.
    const int rows = (count() + tabsPerRow_ - 1) / tabsPerRow_;
    return {tabsPerRow_ * 80, rows * rowHeight_};
}

QRect TabStrip::tabRect(int tab) const {
    const int row = tab / tabsPerRow_;
    const int column = tab % tabsPerRow_;
    // Both edges use the same formula, so each column ends where the next begins and rounding
    // leaves no gap: a width of 100 in 3 columns has edges at 0, 33, 66 and 100.
    const int left = width() * column / tabsPerRow_;
    const int right = width() * (column + 1) / tabsPerRow_;
    return {left, row * rowHeight_, right - left, rowHeight_};
}

int TabStrip::tabAt(QPoint point) const {
    for (int tab = 0; tab < count(); ++tab)
        if (tabRect(tab).contains(point)) return tab;
    // A last row that is not full leaves space that belongs to no tab.
    return -1;
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.button());
    painter.setFont(font());
    for (int tab = 0; tab < count(); ++tab) {
        const bool selected = tab == current_;
        // The selected tab stands out: lighter, and its bottom edge open to the page.
        QRect r = tabRect(tab).adjusted(selected ? 0 : 1, selected ? 0 : 2, selected ? 0 : -1, 0);
        // The fill stays inside the one-pixel border on three sides but reaches the bottom row.
        painter.fillRect(r.adjusted(1, 1, -1, 0), selected ? pal.light() : pal.button());
        painter.setPen(pal.color(QPalette::Light));
        // The side starts two pixels down and the top edge two pixels in; the single point between
        // them cuts the corner diagonally. The right side does the same.
        painter.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
        painter.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
        painter.drawPoint(r.left() + 1, r.top() + 1);
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
        painter.drawPoint(r.right() - 1, r.top() + 1);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom());
        // The line along the bottom separates the other tabs from the page.
        if (!selected) {
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        }
        painter.setPen(pal.color(QPalette::ButtonText));
        const QRect textRect = r.adjusted(3, 1, -3, 0);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, captions_.at(tab));
        if (selected) // a second cue beside the lighter face: a bar along its top, inside the focus ring
            painter.fillRect(QRect(r.left() + 2, r.top() + 2, r.width() - 5, 2),
                             cueColour(pal.color(QPalette::Highlight), pal.color(QPalette::Button)));
        if (selected && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            // The focus rectangle is fitted to the caption as drawn, not to the tab, with two
            // pixels to spare on either side.
            const QRect textBounds =
                painter.fontMetrics().boundingRect(textRect, Qt::AlignCenter, captions_.at(tab));
            option.rect = textBounds.adjusted(-2, 0, 2, 0);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the base class, which leaves the event to the parent.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int tab = tabAt(event->position().toPoint());
    if (tab >= 0) emit tabPicked(tab);
}

// Left and Right wrap round through all tabs, while Up and Down move by a whole row and stop at
// the edge, where the range check at the end drops the result. With 7 tabs at 3 to a row, Left on
// tab 0 gives (0 + 7 - 1) % 7 = 6, and Down on tab 5 gives 8, which is dropped.
void TabStrip::keyPressEvent(QKeyEvent* event) {
    int tab = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        // The count is added first because % on a negative number gives a negative result.
        tab = (current_ + count() - 1) % count();
        break;
    case Qt::Key_Right:
        tab = (current_ + 1) % count();
        break;
    case Qt::Key_Up:
        tab = current_ - tabsPerRow_;
        break;
    case Qt::Key_Down:
        tab = current_ + tabsPerRow_;
        break;
    case Qt::Key_Home:
        tab = 0;
        break;
    case Qt::Key_End:
        tab = count() - 1;
        break;
    default:
        // Keys without a meaning here, Tab among them, stay with Qt's usual handling.
        return QWidget::keyPressEvent(event);
    }
    if (tab >= 0 && tab < count() && tab != current_) emit tabPicked(tab);
}

} // namespace fw::ui
