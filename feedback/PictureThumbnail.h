#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

// The preview of a chosen picture, decoded straight at the size it is shown at. A phone photo of 12 to 50
// megapixels is never held at full size: a JPEG is scaled down while it is decoded (by 1/2, 1/4 or 1/8 in
// the decoder, the rest from there). Other formats are decoded whole and then scaled, within Qt's limit on
// what one image may take (QImageReader::allocationLimit). Takes tens of milliseconds for a large photo,
// so the form runs it off the GUI thread.
// The preview stands as photo viewers show it: a photo whose Exif orientation says it was stored turned or
// mirrored (as phones store portrait photos) is turned upright. The file itself is never changed.
class PictureThumbnail
{
public:
    // The picture at the largest size within `box` that keeps its proportions (a small one is enlarged to
    // it), or a null image when the file is no picture that can be read within that limit.
    // Once `stop` is set (from any thread), the decode gives up at its next read of the file, within
    // milliseconds even for a picture that takes seconds, and returns a null image.
    static QImage decode(const QString &path, const QSize &box, const std::atomic<bool> *stop = nullptr);
};
