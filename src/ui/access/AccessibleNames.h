#pragma once

#include <string_view>

class QWidget;

namespace fw::ui {

// Gives the controls of one built page their names for assistive tools,
// from the texts the page shows: a text box or slider is named by the label
// beside it (the label's buddy), a check box whose own text says little
// ("On", "Yes") by its heading as well, an option group's frame by its
// heading; the preview list and the pictures get short names. Nothing drawn
// changes.
void describePage(QWidget& page);

// The name of the Browse button on the row of a path box ("Command9" for
// "txtTos104"); empty for other controls.
std::string_view browseButtonOf(std::string_view box);

} // namespace fw::ui
