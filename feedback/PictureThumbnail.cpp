#include "PictureThumbnail.h"

#include <QImageReader>

QImage PictureThumbnail::decode(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Only the header is read here: the picture's size as stored and how it is to be turned, or nothing
    // when the file is no picture.
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty() || box.isEmpty())
        return QImage();
    // A picture stored a quarter turn away is scaled while it is decoded, in its stored orientation, and
    // turned afterwards.
    const bool quarterTurn = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = quarterTurn ? stored.transposed() : stored;
    // A long thin strip keeps at least one pixel across.
    const QSize shown = upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(quarterTurn ? shown.transposed() : shown);
    QImage image = reader.read();
    if (image.isNull() || image.size() != shown)
        return QImage();
    return image;
}
