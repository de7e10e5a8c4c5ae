/*
 * Turns one layout item into a ready Qt widget: the item's kind picks the widget class, and its
 * text style and button style decide colours, alignment and font. createItem calls makeWidget for
 * the part that depends on the kind and then applies what the kinds share: object name, geometry
 * and, where given, font and tool tip. Colours are set in the palette of the single widget, not in
 * the application's, so they stay local to it and its children. The parent passed in owns the
 * result.
 */
#include "ui/main/WidgetFactory.h"

#include "ui/widgets/Look.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/ToggleButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <limits>

namespace fw::ui {

namespace {

// Changes one role in a copy of the widget's palette, for all colour groups, and sets the copy
// back, so roles set earlier stay. A Window colour also needs the auto-fill, since a plain child
// widget otherwise lets its parent show through.
void fill(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
    if (role == QPalette::Window) widget.setAutoFillBackground(true);
}

// Auto-fill paints with the background role, which a widget inherits from its parent unless told
// otherwise, so the role is fixed to Window, the one that gets the orange.
void onOrange(QWidget& widget) {
    widget.setBackgroundRole(QPalette::Window);
    fill(widget, QPalette::Window, kOrange);
}

QWidget* makeLabel(const LayoutItem& item, QWidget* parent) {
    auto* label = new QLabel(toQt(item.text), parent);
    label->setAlignment(alignmentFor(item.font));
    label->setWordWrap(item.font == TextStyle::Heading);
    // QLabel would otherwise guess the format and show text that looks like HTML as rich text.
    label->setTextFormat(Qt::PlainText);
    // An invalid colour means the style has no ink of its own, and the label keeps the palette's
    // text colour.
    if (const QColor ink = inkFor(item.font); ink.isValid()) fill(*label, QPalette::WindowText, ink);
    if (item.font == TextStyle::Value)
        fill(*label, QPalette::Window, label->palette().color(QPalette::Button));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The push-button look returns early and gets none of the orange; only the box and radio forms go
// on to the recolouring.
QWidget* makeButtonLike(const LayoutItem& item, QWidget* parent, const QString& text) {
    if (item.style == Style::PushButton) {
        return new ToggleButton(item.kind == Kind::CheckBox ? ToggleButton::Meaning::CheckBox
                                                            : ToggleButton::Meaning::OptionButton,
                                text, parent);
    }
    // The cast gives both branches one type: the two button pointers have no common type the
    // conditional could find by itself.
    QWidget* widget = item.kind == Kind::CheckBox ? static_cast<QWidget*>(new QCheckBox(text, parent))
                                                  : new QRadioButton(text, parent);
    // Must come before the palette is copied below, or setting that copy would bring the old
    // background back.
    onOrange(*widget);
    // Dark text on the fixed orange, whatever the system's colours; greyed text a mid grey.
    QPalette palette = widget->palette();
    // Both text roles are set, as it is up to the style which of them it draws the caption with.
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText}) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, Qt::black);
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    widget->setPalette(palette);
    return widget;
}

// Makes only what depends on the kind. The switch has no default, so the compiler can warn when a
// Kind has no case.
QWidget* makeWidget(const LayoutItem& item, QWidget* parent) {
    const QString text = toQt(item.text);
    switch (item.kind) {
    case Kind::Label:
        return makeLabel(item, parent);
    case Kind::TextBox: {
        auto* box = new QLineEdit(parent);
        box->setAlignment(alignmentFor(item.font));
        // A box takes any length of text; Qt would cut it at 32767 characters,
        // and an edit after a longer text was loaded would then lose the rest.
        box->setMaxLength(std::numeric_limits<int>::max());
        return box;
    }
    case Kind::CommandButton: {
        auto* button = new QPushButton(text, parent);
        // In a QDialog push buttons are auto-default unless told otherwise, and Enter would press
        // one of them.
        button->setAutoDefault(false);
        return button;
    }
    case Kind::CheckBox:
    case Kind::OptionButton:
        return makeButtonLike(item, parent, text);
    case Kind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::NoTicks);
        return slider;
    }
    case Kind::ListBox: {
        auto* list = new QListView(parent);
        // The view may measure one row and use its size for the rest, which keeps long lists quick
        // but requires rows of equal size.
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone); // a line shows as it is, cut at the edge
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return list;
    }
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // A frame keeps its mouse events, unlike the panel below.
        onOrange(*frame);
        return frame;
    }
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        panel->setLineWidth(1); // the outline in the system's window-text colour
        onOrange(*panel);
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        return panel;
    }
    case Kind::Line: {
        // Drawn in the system's window-text colour, as the panel outlines.
        auto* line = new QWidget(parent);
        // The whole rectangle is filled with the text colour, so the item's own width and height
        // give the line its thickness.
        line->setBackgroundRole(QPalette::WindowText);
        line->setAutoFillBackground(true);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        return line;
    }
    case Kind::Strip: {
        auto* strip = new QWidget(parent);
        fill(*strip, QPalette::Window, strip->palette().color(QPalette::Button));
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        return strip;
    }
    case Kind::Picture: {
        auto* label = new QLabel(parent);
        // For a picture the item's text is the picture's name, not a caption; an unknown name
        // leaves the label empty.
        label->setPixmap(picture(item.text));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    }
    // Reached only by a kind without a case above, so the caller gets a widget even then.
    return new QWidget(parent);
}

} // namespace

QWidget* createItem(const LayoutItem& item, QWidget* parent) {
    QWidget* widget = makeWidget(item, parent);
    widget->setObjectName(toQt(item.name));
    widget->setGeometry(twipsRect(item.rect));
    // The test matters: fontFor answers None with its bold 8.25 point fallback, while an item
    // without a style should keep the font it inherits.
    if (item.font != TextStyle::None) widget->setFont(fontFor(item.font));
    if (!item.toolTip.empty()) widget->setToolTip(toQt(item.toolTip));
    return widget;
}

} // namespace fw::ui
