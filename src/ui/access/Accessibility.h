#pragma once

#include <vector>

class QLabel;
class QWidget;

namespace fw::ui {

// Makes the window's own widgets known to assistive tools as what they are:
// the tab strip as a page tab list, option buttons as radio buttons (also
// when drawn as push buttons), push-style check boxes as check boxes with
// their partly-on state, option-group frames as groups, other frames as
// panes, and the main window and the pickers as windows. Safe to call more
// than once.
void installAccessibility();

// Marks a frame as the group of the controls in it; its accessible name is
// its heading.
void markGroup(QWidget& frame);

// Makes buttons that lie on a page without a frame of their own one group,
// named by its heading, for assistive tools.
void groupOnPage(QWidget& page, QLabel& heading, const std::vector<QWidget*>& members);

} // namespace fw::ui
