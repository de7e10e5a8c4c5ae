#include "ui/widgets/SelectionCue.h"

#include <algorithm>

namespace fw::ui {

namespace {

// x to the power 2.4 for x in (0, 1], as the fifth root of x to the 12th, by
// Newton's method from x squared (above the root, so it falls to it). The
// window paints this at its first show; std::pow would page in the maths
// library's code and tables for it, several hundred KiB of start-up memory.
double power2point4(double x) {
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double target = x4 * x4 * x4;
    double y = x2;
    for (int i = 0; i < 64; ++i) {
        const double y4 = (y * y) * (y * y);
        const double next = (4.0 * y + target / y4) / 5.0;
        if (next >= y) break;
        y = next;
    }
    return y;
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : power2point4((channel + 0.055) / 1.055);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor cueColour(const QColor& preferred, const QColor& against) {
    if (contrastRatio(preferred, against) >= 3.0) return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, against) >= contrastRatio(white, against) ? black : white;
}

} // namespace fw::ui
