#include "PictureThumbnail.h"

#include <QImageReader>

QImage PictureThumbnail::decode(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    // Only the header is read here: the picture's size, or nothing when the file is no picture.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || box.isEmpty())
        return QImage();
    // A long thin strip keeps at least one pixel across.
    const QSize shown = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(shown);
    QImage image = reader.read();
    if (image.isNull() || image.size() != shown)
        return QImage();
    return image;
}
