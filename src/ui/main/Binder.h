#pragma once

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/Slider.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QSlider;

namespace fw::ui {

class TabControlView;

// One call per control ties a widget to its control of the model. The model
// is the truth: the widget shows the control's value and enabled state, and a
// user's input becomes an assignment to the control, which runs its action.
// Values pushed into a widget go in under a signal blocker, so they never come
// back as user input.

// Each typed, deleted or pasted character is one change of the text; so is
// text that an assistive tool writes into the box.
void bind(QLineEdit& widget, forms::TextBox& control);
// A QCheckBox, or a checkable button that stays pressed while the box is on.
// A click toggles between 0 and 1 (2 counts as on); 2 shows as partly checked.
void bind(QAbstractButton& widget, forms::CheckBox& control);
// A QRadioButton or a checkable button. A click selects it, also when it is
// selected already; the model's group clears the others. The arrow keys
// select the next or previous member of the group that takes input.
void bind(QAbstractButton& widget, forms::OptionButton& control);
void bind(QAbstractButton& widget, forms::CommandButton& control);
// A drag scrolls on every move and changes once at its end; the keyboard,
// the wheel and clicks on the track change the value directly.
void bind(QSlider& widget, forms::Slider& control);
void bind(QLabel& widget, forms::Label& control);
// The view gets a model that follows the list; selecting a line moves the
// list's selection and nothing else.
void bind(QListView& widget, forms::ListBox& control);
// Picking a tab asks the tab control to change tab; the view shows the page of
// the tab the control holds.
void bind(TabControlView& widget, forms::TabControl& control);

} // namespace fw::ui
