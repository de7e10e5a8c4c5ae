#pragma once

#include <QRect>

namespace fw::ui {

// Layout measures are in twips (1/1440 inch). 15 twips make one pixel at
// 96 dpi; Qt's device-independent pixels scale from there on other screens.
// This is the one place where twips (and font points) become pixels.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline QRect twipsRect(const TwipsRect& r) { return twipsRect(r.left, r.top, r.width, r.height); }

// A font size in points (1/72 inch) as pixels at 96 dpi: 8.25 pt is 11 px.
constexpr int pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

} // namespace fw::ui
