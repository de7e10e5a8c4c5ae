/*
 * Maps a layout item's text style to its font, text colour and alignment. The three switches do
 * not depend on each other, so a new style has to be considered in each of them. A style that none
 * of them singles out gets bold 8.25 point sans serif, no colour of its own and left alignment.
 */
#include "ui/widgets/Look.h"

#include "ui/widgets/Twips.h"

namespace fw::ui {

namespace {

// Qt tries the families in order; the style hint helps it choose when none of them is installed.
// The size is set in pixels, so Qt does no point conversion of its own.
QFont sansSerif(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    return font;
}

// Bold throughout: the callers vary only the size.
QFont courier(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(true);
    return font;
}

} // namespace

QFont fontFor(TextStyle style) {
    switch (style) {
    case TextStyle::Heading:
        return sansSerif(12, true);
    case TextStyle::Field:
    case TextStyle::FieldLeft:
    case TextStyle::Note:
        return sansSerif(9.75, true);
    case TextStyle::Plain:
        return sansSerif(8.25, false);
    case TextStyle::About:
    case TextStyle::AboutContact:
    case TextStyle::AboutWeb:
        return courier(14.25);
    case TextStyle::AboutRights:
        return courier(12);
    // These styles are listed instead of left to a default, so the compiler can point out a style
    // without a case. They share the bold font at the end.
    case TextStyle::None:
    case TextStyle::Control:
    case TextStyle::ControlCentred:
    case TextStyle::Small:
    case TextStyle::Value:
        break;
    }
    return sansSerif(8.25, true);
}

// The same font that fontFor gives the control styles.
QFont tabFont() { return sansSerif(8.25, true); }

QColor inkFor(TextStyle style) {
    switch (style) {
    case TextStyle::Heading:
    case TextStyle::Field:
    case TextStyle::FieldLeft:
    case TextStyle::Note:
    case TextStyle::About:
    case TextStyle::AboutRights:
        return kNavy;
    // The contact and web lines share the About font and alignment and differ from it only in ink.
    case TextStyle::AboutContact:
        return kRed;
    case TextStyle::AboutWeb:
        return kBlue;
    default:
        // A default QColor is invalid; makeLabel tests for that before it touches the palette.
        return {};
    }
}

// Sets the vertical side as well: centred for every style but headings, which start at the top so
// that a second line has room below.
Qt::Alignment alignmentFor(TextStyle style) {
    switch (style) {
    case TextStyle::Field:
    case TextStyle::Note:
    case TextStyle::Small:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TextStyle::Value:
    case TextStyle::ControlCentred:
    case TextStyle::About:
    case TextStyle::AboutContact:
    case TextStyle::AboutWeb:
    case TextStyle::AboutRights:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextStyle::Heading: // headings may wrap onto a second line
        return Qt::AlignLeft | Qt::AlignTop;
    // FieldLeft ends here: it has Field's font and ink and differs only in being left-aligned.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace fw::ui
