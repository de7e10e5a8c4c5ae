#pragma once

#include "ui/main/Layout.h"

class QWidget;

namespace fw::ui {

// Builds the widget of one layout item, placed, styled and named, as a child
// of `parent`. Items that only decorate and labels let the mouse through to
// what lies under them.
QWidget* createItem(const LayoutItem& item, QWidget* parent);

} // namespace fw::ui
