#include "ui/widgets/Pictures.h"

#include <QImageReader>

namespace fw::ui {

QPixmap pngPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace fw::ui
