#pragma once

#include "ui/main/Layout.h"

#include <QColor>
#include <QFont>

namespace fw::ui {

// The colour scheme of every window.
inline const QColor kOrange{255, 198, 0};
inline const QColor kNavy{0, 0, 128};
inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};

// The font of a text style: "MS Sans Serif" (or "Courier New" for the About
// lines) where it is installed, else a face of similar size.
QFont fontFor(TextStyle style);

// The tab captions' font.
QFont tabFont();

// Text colour of a style; invalid where the widget keeps the system's window
// text (the small labels and lblFrame, which lie on the button face).
QColor inkFor(TextStyle style);

// Horizontal alignment of a style's text.
Qt::Alignment alignmentFor(TextStyle style);

} // namespace fw::ui
