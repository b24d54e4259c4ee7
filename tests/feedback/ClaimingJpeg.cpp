/*
 * Encodes a tiny flat picture in memory, finds its frame header by an exact byte match, overwrites
 * the four size bytes there and then inserts the padding. The patching has to come first: the
 * padding moves everything behind the start marker, and the found offset would no longer hold.
 */
#include "ClaimingJpeg.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>

QByteArray ClaimingJpeg::make(const QSize &claimed, bool grey, bool progressive, int padding)
{
    QImage flat(16, 16, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    flat.fill(QColor(90, 140, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(flat))
        qFatal("cannot write a JPEG: %s", qPrintable(writer.errorString()));
    QByteArray jpeg = buffer.data();

    // The frame header as Qt writes it for 16 x 16: marker, length, precision 8, height, width, components.
    QByteArray frame(progressive ? "\xff\xc2" : "\xff\xc0", 2);
    frame += grey ? QByteArray("\x00\x0b\x08\x00\x10\x00\x10\x01", 8) : QByteArray("\x00\x11\x08\x00\x10\x00\x10\x03", 8);
    const qsizetype at = jpeg.indexOf(frame);
    if (at < 0 || jpeg.indexOf(frame, at + 1) >= 0)
        qFatal("ClaimingJpeg: no single frame header of 16 x 16 pixels");
    // Both sizes are big-endian 16-bit numbers behind marker, length and precision (2 + 2 + 1
    // bytes): a height of 3000 is 0x0bb8, stored as 0x0b and 0xb8.
    jpeg[at + 5] = char(claimed.height() >> 8);
    jpeg[at + 6] = char(claimed.height() & 0xff);
    jpeg[at + 7] = char(claimed.width() >> 8);
    jpeg[at + 8] = char(claimed.width() & 0xff);

    // Comment segments of at most 65533 bytes each, right after the start-of-image marker.
    while (padding > 0) {
        // The length field counts its own two bytes, so 65533 + 2 = 65535 is the most it can hold;
        // a padding of 100000 becomes segments of 65533 and 34467 spaces.
        const int n = qMin(padding, 65533);
        QByteArray comment("\xff\xfe", 2);
        comment.append(char((n + 2) >> 8)).append(char((n + 2) & 0xff)).append(QByteArray(n, ' '));
        jpeg.insert(2, comment);
        padding -= n;
    }
    return jpeg;
}
