/*
 * Paints the widget style's push button with an altered state and shade, then lays the state mark
 * over it. The mixed flag is kept apart from Qt's checked state: setMixed neither reads nor
 * changes the check, and paintEvent tests mixed first, so a button that is both shows the dash.
 */
#include "ui/widgets/ToggleButton.h"

#include "ui/widgets/SelectionCue.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace fw::ui {

ToggleButton::ToggleButton(Meaning meaning, const QString& text, QWidget* parent)
    : QPushButton(text, parent), meaning_(meaning) {
    setCheckable(true);
    // In a dialog a push button is auto-default, so Enter would press it while it has the focus.
    setAutoDefault(false);
}

void ToggleButton::setMixed(bool mixed) {
    if (mixed == mixed_) return;
    mixed_ = mixed;
    update();
}

// Six pixels square, centred by height: in a button 24 high its top is at (24 - 6) / 2 = 9.
QRect ToggleButton::markRect() const {
    const int side = 6;
    return {5, (height() - side) / 2, side, side};
}

void ToggleButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QColor face = option.palette.color(QPalette::Button);
    if (mixed_) {
        // Half way between off and on, and raised: it can still be clicked.
        option.state &= ~(QStyle::State_Sunken | QStyle::State_On);
        option.state |= QStyle::State_Raised;
        option.palette.setColor(QPalette::Button, face.darker(112));
    } else if (isChecked()) {
        option.state |= QStyle::State_Sunken;
        option.palette.setColor(QPalette::Button, face.darker(130));
    }
    painter.drawControl(QStyle::CE_PushButton, option);

    if (!mixed_ && !isChecked()) return;
    // Against the face of a button that is off, where the mark is absent.
    const QColor ink = cueColour(option.palette.color(QPalette::ButtonText), face);
    const QRect mark = markRect();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (mixed_) {
        painter.fillRect(QRect(mark.left(), mark.center().y() - 1, mark.width(), 2), ink);
    } else {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(mark);
    }
}

} // namespace fw::ui
