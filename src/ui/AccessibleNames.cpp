#include "ui/AccessibleNames.h"

#include "ui/Accessibility.h"
#include "ui/QtText.h"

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

// The label is the control's buddy: Qt names the control after it.
constexpr Pair kBuddies[] = {
    {"txtLoad", "Label7"},      {"txtDisketteA", "Label9"}, {"txtDisketteB", "Label10"},
    {"txtHd1", "Label11"},      {"txtHd2", "Label12"},      {"txtHd3", "Label13"},
    {"txtHd4", "Label14"},      {"txtTos100", "Label15"},   {"txtTos102", "Label16"},
    {"txtTos104", "Label19"},   {"txtTos162", "Label17"},   {"txtTos206", "Label18"},
    {"txtPaCifiST", "Label21"}, {"txtFenwarde", "Label20"}, {"sldFrame", "Label30"},
    {"sldVol", "Label27"},      {"sldSens", "Label28"},     {"sldDelay", "Label39"},
};

// A mirror box shares its label with its slider, which is the label's buddy.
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

// The Browse buttons all read "Browse"; their description says which row.
constexpr Pair kBrowseRows[] = {
    {"cmdDisketteA", "Label9"}, {"cmdDisketteB", "Label10"}, {"cmdHD1", "Label11"},
    {"Command4", "Label12"},    {"Command5", "Label13"},     {"Command6", "Label14"},
    {"Command7", "Label15"},    {"Command8", "Label16"},     {"Command9", "Label19"},
    {"Command10", "Label17"},   {"Command11", "Label18"},    {"Command14", "Label21"},
    {"Command15", "Label20"},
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
    return label ? label->text().simplified() : QString();
}

} // namespace

void describePage(QWidget& page) {
    QWidget& window = page; // items of other pages are simply not found
    for (const auto& [control, label] : kBuddies)
        if (auto* l = qobject_cast<QLabel*>(find(window, label)))
            if (QWidget* c = find(window, control)) l->setBuddy(c);
    for (const auto& [control, label] : kSharedLabels)
        if (QWidget* c = find(window, control)) c->setAccessibleName(textOf(find(window, label)));
    for (const auto& [control, heading] : kHeadedChecks)
        if (auto* c = qobject_cast<QAbstractButton*>(find(window, control)))
            c->setAccessibleName(textOf(find(window, heading)) + u' ' + c->text());
    for (const auto& [frame, heading] : kGroups)
        if (QWidget* f = find(window, frame)) {
            markGroup(*f);
            f->setAccessibleName(textOf(find(window, heading)));
        }
    for (const auto& [button, row] : kBrowseRows)
        if (QWidget* b = find(window, button)) b->setAccessibleDescription(textOf(find(window, row)));
    // The after-launch buttons form a group of their own on the first page.
    auto* launchHeading = qobject_cast<QLabel*>(find(window, "Label8"));
    std::vector<QWidget*> launch;
    for (const char* name : {"optNoAction", "optMinimize", "optFenwardeEnd"})
        if (QWidget* w = find(window, name)) launch.push_back(w);
    if (launchHeading && launch.size() == 3) groupOnPage(page, *launchHeading, launch);
    for (const auto& [item, name] : kNames)
        if (QWidget* w = find(window, item)) w->setAccessibleName(toQt(name));
}

} // namespace fw::ui
