#include "PhonePhoto.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

void appendBigEndian16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xff));
}

void appendBigEndian32(QByteArray &bytes, quint32 value)
{
    appendBigEndian16(bytes, quint16(value >> 16));
    appendBigEndian16(bytes, quint16(value & 0xffff));
}

} // namespace

QByteArray PhonePhoto::jpeg(const QImage &stored, int orientation)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(90);
    if (!writer.write(stored))
        qFatal("cannot write a JPEG: %s", qPrintable(writer.errorString()));
    QByteArray jpeg = buffer.data();

    // The Exif block: a big-endian TIFF header and one directory with the one entry Orientation (0x0112), a
    // SHORT whose value stands in the entry itself.
    QByteArray exif("Exif\0\0MM\0\x2a", 10);
    appendBigEndian32(exif, 8);     // the directory follows the header
    appendBigEndian16(exif, 1);     // one entry
    appendBigEndian16(exif, 0x0112);
    appendBigEndian16(exif, 3);     // SHORT
    appendBigEndian32(exif, 1);     // one value
    appendBigEndian16(exif, quint16(orientation));
    appendBigEndian16(exif, 0);     // the value's field is four bytes long
    appendBigEndian32(exif, 0);     // no further directory

    // As segment APP1 right after the start-of-image marker, where cameras put it.
    QByteArray segment("\xff\xe1", 2);
    appendBigEndian16(segment, quint16(exif.size() + 2));
    segment += exif;
    if (!jpeg.startsWith("\xff\xd8"))
        qFatal("the JPEG writer wrote no start-of-image marker");
    jpeg.insert(2, segment);
    return jpeg;
}
