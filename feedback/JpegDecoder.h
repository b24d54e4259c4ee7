#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <atomic>

// A JPEG held in memory, decoded by libjpeg straight at a reduced size: the smallest of libjpeg's scales
// 1/8, 2/8 .. 8/8 that still covers `atLeast`, so that a photo of tens of megapixels is never held at full
// size. Qt's own JPEG reader decodes through the same library, but gives no hold on two things a preview of
// a file from the user needs:
// - libjpeg's working memory: a progressive JPEG (or one whose components come in scans of their own) is
//   held whole as coefficients, two bytes per pixel and component, before anything is shown. Here libjpeg
//   gets a limit (max_memory_to_use) and refuses such a picture before it takes more.
// - stopping: after the file has been read libjpeg may go on computing for long (a cut-short progressive
//   file claiming tens of megapixels); its progress monitor, called for every row and scan, ends the decode
//   within milliseconds once `stop` is set.
// Damaged data is shown as far as it goes, as Qt shows it. Colour, grey and CMYK (Adobe's inverted) pictures
// come out as RGB32 or Grayscale8; no orientation tag is applied.
class JpegDecoder
{
public:
    enum class Outcome { Decoded, NotDecoded, TooLarge, Stopped };

    static Outcome decode(const QByteArray &jpeg, const QSize &atLeast, qint64 maxWorkBytes,
                          const std::atomic<bool> *stop, QImage &image);
};
