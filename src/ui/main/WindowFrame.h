#pragma once

#include <QMargins>

class QWidget;

namespace fw::ui {

// The border and title bar that the window manager will put around a
// top-level window that is not shown yet, asked of the window system before
// the window is mapped (X11: _NET_REQUEST_FRAME_EXTENTS), so that the window
// can be placed by its outer size without moving once it shows. Zero margins
// when there is no window manager, or it does not answer within a short
// time, or the window system is not X11.
QMargins expectedFrame(QWidget& window);

} // namespace fw::ui
