#include "ui/access/AccessibleNames.h"

#include "ui/access/Accessibility.h"
#include "ui/main/Mnemonics.h"
#include "ui/widgets/QtText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <string_view>
#include <vector>

namespace fw::ui {

namespace {

// A label and the control it names.
struct Pair {
    std::string_view control;
    std::string_view label;
};

// The label is the control's buddy: Qt names the control after it. The
// Browse buttons all read "Browse"; the label of their row describes them.
struct Row {
    std::string_view control;
    std::string_view label;
    std::string_view browse = {};
};
constexpr Row kBuddies[] = {
    {"txtLoad", "Label7"},
    {"txtDisketteA", "Label9", "cmdDisketteA"},
    {"txtDisketteB", "Label10", "cmdDisketteB"},
    {"txtHd1", "Label11", "cmdHD1"},
    {"txtHd2", "Label12", "Command4"},
    {"txtHd3", "Label13", "Command5"},
    {"txtHd4", "Label14", "Command6"},
    {"txtTos100", "Label15", "Command7"},
    {"txtTos102", "Label16", "Command8"},
    {"txtTos104", "Label19", "Command9"},
    {"txtTos162", "Label17", "Command10"},
    {"txtTos206", "Label18", "Command11"},
    {"txtPaCifiST", "Label21", "Command14"},
    {"txtFenwarde", "Label20", "Command15"},
    {"sldFrame", "Label30"},
    {"sldVol", "Label27"},
    {"sldSens", "Label28"},
    {"sldDelay", "Label39"},
};

// A mirror box shares its label with its slider, which is the label's buddy.
// A label names one control only: a second one, never shown, with the same
// text, names the box, so that the box too is labelled by "Volume:" and
// screen readers find the relation.
constexpr Pair kSharedLabels[] = {
    {"txtVol", "Label27"},
    {"txtSens", "Label28"},
    {"txtDelay", "Label39"},
};

// Check boxes named "On" or "Yes", and the heading of their row.
constexpr Pair kHeadedChecks[] = {
    {"chkTruecolor", "Label31"}, {"chkFastvideo", "Label32"}, {"chkYMrec", "Label46"},
    {"chkSerial", "Label25"},    {"chkParallel", "Label47"},  {"chkJoystick", "Label36"},
    {"chkAutorun", "Label40"},   {"chkMaxSpeed", "Label45"},  {"chkLED", "Label38"},
};

// Frames that hold an option group or a set of related controls, and their heading.
constexpr Pair kGroups[] = {
    {"Frame1", "Label33"}, {"Frame3", "Label35"}, {"Frame2", "Label23"},
    {"Frame7", "Label24"}, {"Frame4", "Label26"}, {"frmTos", "Label48"},
};

// Fixed names.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"lstINI", "Pacifist.ini preview"}, {"Banner0", "Fenwarde"},          {"Banner7", "Fenwarde"},
    {"SmallPicture1", "Floppy disk"},   {"SmallPicture2", "Floppy disk"},
};

QWidget* find(QWidget& window, std::string_view name) { return window.findChild<QWidget*>(toQt(name)); }

// A label's text as one line, without the trailing space some labels have.
QString textOf(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label ? withoutMnemonic(label->text()).simplified() : QString();
}

} // namespace

std::string_view browseButtonOf(std::string_view box) {
    for (const auto& [control, label, browse] : kBuddies)
        if (control == box) return browse;
    return {};
}

void describePage(QWidget& page) {
    // Items of other pages are simply not found.
    for (const auto& [control, label, browse] : kBuddies)
        if (auto* l = qobject_cast<QLabel*>(find(page, label))) {
            if (QWidget* c = find(page, control)) l->setBuddy(c);
            if (QWidget* b = browse.empty() ? nullptr : find(page, browse))
                b->setAccessibleDescription(textOf(l));
        }
    for (const auto& [control, label] : kSharedLabels)
        if (QWidget* c = find(page, control)) {
            const QString text = textOf(find(page, label));
            c->setAccessibleName(text);
            auto* second = new QLabel(text, c->parentWidget());
            second->setObjectName(toQt(label) + QStringLiteral("ForBox"));
            second->setBuddy(c);
            second->hide();
        }
    for (const auto& [control, heading] : kHeadedChecks)
        if (auto* c = qobject_cast<QAbstractButton*>(find(page, control)))
            c->setAccessibleName(textOf(find(page, heading)) + u' ' + withoutMnemonic(c->text()));
    for (const auto& [frame, heading] : kGroups)
        if (QWidget* f = find(page, frame)) {
            markGroup(*f);
            f->setAccessibleName(textOf(find(page, heading)));
        }
    // The after-launch buttons form a group of their own on the first page.
    auto* launchHeading = qobject_cast<QLabel*>(find(page, "Label8"));
    std::vector<QWidget*> launch;
    for (const char* name : {"optNoAction", "optMinimize", "optFenwardeEnd"})
        if (QWidget* w = find(page, name)) launch.push_back(w);
    if (launchHeading && launch.size() == 3) groupOnPage(page, *launchHeading, launch);
    for (const auto& [item, name] : kNames)
        if (QWidget* w = find(page, item)) w->setAccessibleName(toQt(name));
}

} // namespace fw::ui
