#pragma once

#include <QPixmap>
#include <QString>

namespace fw::ui {

// A PNG picture from the program's resources, read by Qt's own PNG reader.
// Asked to guess a format, Qt loads every image-format plug-in on the system
// to ask each one; the window's pictures are all PNG and need none of them.
QPixmap pngPicture(const QString& resource);

} // namespace fw::ui
