#pragma once

#include <QColor>

namespace fw::ui {

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour of a mark that shows a state: `preferred` when it stands out
// from `against` by at least 3:1, else black or white, whichever stands out more.
QColor cueColour(const QColor& preferred, const QColor& against);

} // namespace fw::ui
