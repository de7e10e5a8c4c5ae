#pragma once

#include <QImage>
#include <QPixmap>

#include <string_view>

namespace fw::ui {

// The window's pictures, named by their file in resources/ without ".png"
// ("banner", "small", "fenwarde32"). The program holds them as ready pixels
// made at build time, so showing one reads no PNG: no image reader, no
// libpng and no zlib at start.

// The picture as an image over the program's own pixels (read-only, no copy);
// a null image for a name that is not a picture.
QImage pictureImage(std::string_view name);

// The picture as a pixmap to show; a null pixmap for a name that is not a picture.
QPixmap picture(std::string_view name);

} // namespace fw::ui
