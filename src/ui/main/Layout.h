#pragma once

#include "ui/widgets/Twips.h"

#include <span>
#include <string_view>

namespace fw::ui {

// What a layout item is drawn as.
enum class Kind {
    Label,
    TextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    Slider,
    ListBox,
    Frame,   // orange container without caption
    Panel,   // the orange page panel with a thin outline
    Line,    // a thin horizontal separator
    Strip,   // the button-face rectangle behind a slider row
    Picture, // text holds the picture's name (ui/widgets/Pictures.h)
};

// Check boxes and option buttons: a box or circle on orange, or a button that stays pressed.
enum class Style { Standard, PushButton };

// The text styles of the window.
enum class TextStyle {
    None,
    Heading,        // 12 pt bold, navy, left
    Field,          // 9.75 pt bold, navy, right
    FieldLeft,      // 9.75 pt bold, navy, left
    Note,           // 9.75 pt bold, navy, right
    Control,        // 8.25 pt bold
    ControlCentred, // 8.25 pt bold, centred text
    Small,          // 8.25 pt bold, window text, right (labels beside sliders)
    Value,          // 8.25 pt bold, centred on button face (lblFrame)
    Plain,          // 8.25 pt regular
    About,          // Courier 14.25 pt bold, centred, navy
    AboutContact,   // as About, red
    AboutWeb,       // as About, blue
    AboutRights,    // as About at 12 pt
};

// One item of a tab page, placed in twips from the top-left corner of its
// parent: the tab control, or the frame named in `parent`.
struct LayoutItem {
    std::string_view name;
    Kind kind;
    std::string_view text;
    std::string_view parent; // empty: directly on the page
    TwipsRect rect;
    Style style = Style::Standard;
    TextStyle font = TextStyle::None;
    std::string_view toolTip = {};
};

constexpr int kTabCount = 8;

// The tab captions in index order.
std::string_view tabCaption(int tab);

// The items of one tab page in the order they are created (later ones lie on top).
std::span<const LayoutItem> pageLayout(int tab);

// The window's client area, which the tab control fills exactly.
constexpr TwipsRect kClientArea{0, 0, 8775, 6135};
// The height of one row of tabs (520 hundredths of a millimetre).
constexpr int kTabRowTwips = 295;
constexpr int kTabRows = 2;
constexpr int kTabsPerRow = 4;

} // namespace fw::ui
