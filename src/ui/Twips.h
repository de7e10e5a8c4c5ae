#pragma once

#include <QRect>

namespace fw::ui {

// Layout measures are in twips (1/1440 inch). 15 twips make one pixel at
// 96 dpi; Qt's device-independent pixels scale from there on other screens.
// This is the one place where twips become pixels.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace fw::ui
