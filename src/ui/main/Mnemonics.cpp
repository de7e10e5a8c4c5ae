/*
 * Gives the controls of a tab page their Alt+letter keys from fixed tables, and the window its
 * Alt+digit keys for the tabs. addMnemonics takes the page's table, finds each widget by its
 * object name and writes the '&' into its text; a name the page does not have is passed over. A
 * label also needs a buddy before Qt takes its key, and for an option group's heading an event
 * filter handles the key instead of the label. It must run once per page, since a second run would
 * double the '&' of the first.
 */
#include "ui/main/Mnemonics.h"

#include "forms/TabControl.h"
#include "ui/widgets/QtText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QShortcut>

#include <array>

namespace fw::ui {

namespace {

using M = Mnemonic;

// Chosen so that every control of a tab has a key of its own from its own
// text: "Locations" leaves few letters over, which is why the tabs take digits.
constexpr Mnemonic kTab0[] = {
    {"cmdLoad", 'l'},
    {"cmdSave", 'c'},
    {"cmdGo", 'g'},
    {"Label7", 's'},
    {"Label8", 'f', "optNoAction", true},
};
// The '0' is free for a label because the tab shortcuts take only 1 to 8.
constexpr Mnemonic kTab1[] = {
    {"Label9", 'e'},  {"Label10", 'i'},    {"Label11", 'a'},     {"Label12", 'h'},
    {"Label13", 'k'}, {"Label14", 'r'},    {"Label15", '0'},     {"Label16", 's'},
    {"Label19", 'o'}, {"Label17", 'v'},    {"Label18", 't'},     {"Label21", 'p'},
    {"Label20", 'f'}, {"chkSTdisk", 'u'},  {"chkDisableB", 'b'}, {"Label48", 'd', "frmTos", true},
};
constexpr Mnemonic kTab2[] = {
    {"Label33", 's', "Frame1", true}, {"Label30", 'r'},      {"Label31", 't', "chkTruecolor"},
    {"Label35", 'm', "Frame3", true}, {"Label32", 'f', "chkFastvideo"},
};
constexpr Mnemonic kTab3[] = {
    {"Label23", 'm', "Frame2", true}, {"chkSoundchip", 'o'}, {"chkSamples", 's'},
    {"Label27", 'v'},                 {"Label46", 'a', "chkYMrec"},
};
constexpr Mnemonic kTab4[] = {
    {"Label25", 'p', "chkSerial"}, {"Label47", 'a', "chkParallel"}, {"Label36", 'j', "chkJoystick"},
    {"chkIntMouse", 'i'},          {"optCom1", 'm'},                {"optCom2", 'o'},
    {"Label28", 's'},
};
constexpr Mnemonic kTab5[] = {
    {"Label40", 'a', "chkAutorun"},
    {"Label45", 'm', "chkMaxSpeed"},
};
constexpr Mnemonic kTab6[] = {
    {"Label39", 'd'},
    {"Label38", 'e', "chkLED"},
};

// Indexed by tab number; the last page has no keys, and its empty span keeps 7 a valid index.
constexpr std::array<std::span<const Mnemonic>, 8> kPages = {
    kTab0, kTab1, kTab2, kTab3, kTab4, kTab5, kTab6, std::span<const Mnemonic>(),
};

// A heading's key gives the focus to its option group's stop for the Tab key
// (the selected button, or the first that takes input), without a click:
// the choice stays as it is.
class GroupHeadingKey : public QObject {
public:
    GroupHeadingKey(QLabel& heading, QWidget& group) : QObject(&heading), group_(group) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        // The target may be the group's frame or one of its buttons; for a button, its siblings
        // under the same parent are searched.
        QWidget* parent = qobject_cast<QAbstractButton*>(&group_) ? group_.parentWidget() : &group_;
        for (auto* button : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (button->isCheckable() && (button->focusPolicy() & Qt::TabFocus) && button->isEnabled() &&
                button->isVisibleTo(parent)) {
                button->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        // Handled even when no button could take the focus: otherwise QLabel would go on to click
        // its buddy, which could change the choice.
        return true;
    }

private:
    QWidget& group_;
};

} // namespace

// A tab outside 0 to 7 throws std::out_of_range; a negative one turns into a huge index and throws
// too.
std::span<const Mnemonic> pageMnemonics(int tab) { return kPages.at(static_cast<std::size_t>(tab)); }

QString withMnemonic(const QString& text, char key) {
    QString shown = text;
    shown.replace(u'&', QStringLiteral("&&"));
    // The letter that begins a word ("Set &Truecolor:"), else the first one.
    qsizetype found = -1;
    // With key 't', "Set Truecolor:" first matches at index 2, inside "Set"; the search goes on to
    // index 4, where the 'T' follows a space, and gives "Set &Truecolor:".
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'&') {
            ++i; // a doubled '&'
            continue;
        }
        if (shown[i].toLower() != QChar::fromLatin1(key)) continue;
        if (i == 0 || !shown[i - 1].isLetterOrNumber()) {
            found = i;
            break;
        }
        if (found < 0) found = i;
    }
    return found < 0 ? shown : shown.insert(found, u'&');
}

QString withoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single '&' at the very end marks no letter and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

void addMnemonics(QWidget& page, int tab) {
    for (const Mnemonic& m : pageMnemonics(tab)) {
        QWidget* item = page.findChild<QWidget*>(toQt(m.item));
        if (auto* button = qobject_cast<QAbstractButton*>(item)) {
            button->setText(withMnemonic(button->text(), m.key));
        } else if (auto* label = qobject_cast<QLabel*>(item)) {
            QWidget* target = m.target.empty() ? label->buddy() : page.findChild<QWidget*>(toQt(m.target));
            // Skipped before the text is touched: a QLabel without a buddy would show the '&' as a
            // plain character.
            if (!target) continue;
            if (m.group) {
                // A label needs a buddy for its key; the key itself is handled here.
                QWidget* first = target;
                if (!qobject_cast<QAbstractButton*>(target))
                    first = target->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
                if (!first) continue;
                label->setBuddy(first);
                label->installEventFilter(new GroupHeadingKey(*label, *target));
            } else if (!label->buddy()) {
                label->setBuddy(target);
            }
            label->setText(withMnemonic(label->text(), m.key));
        }
    }
}

void addTabKeys(QWidget& window, forms::TabControl& tabs) {
    for (int tab = 0; tab < tabs.tabCount() && tab < 8; ++tab) {
        // Tab 0 gets Alt+1. The slot holds a reference to the tab control, which must therefore
        // outlive these shortcuts.
        auto* keys = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + tab)), &window);
        keys->setObjectName(QStringLiteral("tabKey%1").arg(tab + 1));
        QObject::connect(keys, &QShortcut::activated, &window, [&tabs, tab] { tabs.setTab(tab); });
    }
}

} // namespace fw::ui
