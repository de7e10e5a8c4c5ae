#pragma once

#include <QString>

#include <span>
#include <string_view>

class QWidget;

namespace fw::forms {
class TabControl;
}

namespace fw::ui {

// The Alt+letter keys of the window, a matter of the view alone: the
// layout's texts, the INI text and the configuration files know nothing of
// them. A button or check box carries its own key; a label carries the key of
// the control it names (a text box, a slider, a check box that reads only
// "On" or "Yes") or of the option group below its heading, whose selected
// button then takes the focus. Each key is unique on its tab; those of "Load
// Configuration", "Save Configuration" and "Go !" are unique in the window,
// and Alt+1 ... Alt+8 choose the tabs. The Browse buttons, which all read
// "Browse", are reached through their row's label and Tab.
struct Mnemonic {
    std::string_view item; // the label or button that shows the key
    char key;              // lower case; the first letter of the text that matches is underlined
    std::string_view target = {}; // what a label's key reaches, when not its buddy already
    bool group = false;           // target is a frame or the first button of an option group
};

// The keys of one tab page.
std::span<const Mnemonic> pageMnemonics(int tab);

// "Load Configuration" with key 'l' gives "&Load Configuration"; a text
// without that letter stays as it is. An '&' of the text itself is doubled.
QString withMnemonic(const QString& text, char key);
// The text as shown: "&Load" gives "Load", "A && B" gives "A & B".
QString withoutMnemonic(const QString& text);

// Gives the labels and buttons of one built page their keys.
void addMnemonics(QWidget& page, int tab);

// Alt+1 ... Alt+8 choose the tabs, from anywhere in the window.
void addTabKeys(QWidget& window, forms::TabControl& tabs);

} // namespace fw::ui
