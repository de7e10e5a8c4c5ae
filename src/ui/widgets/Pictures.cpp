/*
 * Finds a built-in picture by a linear search over the table of names and hands it out as an image
 * or a pixmap.
 */
#include "ui/widgets/Pictures.h"

#include "ui/widgets/PicturePixels.h"

namespace fw::ui {

// The row length is given in bytes, four to a pixel: a picture 32 pixels wide has rows of 128
// bytes. As the pixels are passed as const, QImage copies them before any write.
QImage pictureImage(std::string_view name) {
    for (const PicturePixels& p : picturePixels())
        if (p.name == name)
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                          p.width * static_cast<qsizetype>(sizeof *p.pixels),
                          QImage::Format_ARGB32_Premultiplied);
    return {};
}

QPixmap picture(std::string_view name) { return QPixmap::fromImage(pictureImage(name)); }

} // namespace fw::ui
