#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A JPEG held in memory, decoded by libjpeg straight at a reduced size: the smallest of libjpeg's scales
// 1/8, 2/8 .. 8/8 that still covers the size asked for, so that a photo of tens of megapixels is never held
// at full size; its rows are area averaged to that size as they come (AreaAverage). Qt's own JPEG reader
// decodes through the same library, but gives no hold on what a preview of a file from the user needs:
// - libjpeg's working memory: a progressive JPEG (or one whose components come in scans of their own) is
//   held whole as coefficients, two bytes per pixel and component, before anything is shown. Here libjpeg
//   gets a limit (max_memory_to_use) and refuses such a picture before it takes more.
// - the number of scans (MaxScans): libjpeg reads every scan of a multi-scan file before the first row, each a
//   pass over all blocks of the components it holds, and nothing in the format bounds how many there are. A
//   file of 1 MiB may repeat a scan of a few bytes tens of thousands of times: minutes of computing. The
//   progress monitor ends the decode at the first scan past the bound (NotDecoded), as libjpeg-turbo's own
//   tools do when asked to.
// - pixels for bytes: a Huffman-coded file (as cameras and programs write them) spends at least one bit on
//   every 8 x 8 block of every component, so it cannot hold more than some 512 pixels a byte; one that
//   claims more is refused (TooLarge) before anything is decoded. An arithmetic-coded file holds a flat
//   area in far less (1000 x 1000 in some 200 bytes), so that bound is not applied to it; libjpeg tells
//   which the file is from its frame header.
// Damaged data is shown as far as it goes, as Qt shows it. Colour, grey and CMYK (Adobe's inverted) pictures
// come out as RGB32; no orientation tag is applied.
class JpegDecoder
{
public:
    enum class Outcome { Decoded, NotDecoded, TooLarge };

    // Real encoders write a few dozen scans at most: libjpeg's progression 6 for grey and 10 for colour,
    // other encoders' tuned ones some 10 to 20; a sequential file has one per component at most. A scan
    // over the most blocks a multi-scan decode may hold (160 MiB of coefficients: 1.3 million blocks)
    // takes 15 to 30 ms here, arithmetic coded; 100 of them keep the worst file well within 5 s.
    static constexpr int MaxScans = 100;

    struct Bounds
    {
        qint64 workBytes;            // libjpeg's working memory (max_memory_to_use)
        qint64 huffmanPixelsPerByte; // pixels claimed per byte of file, for a Huffman-coded file
    };

    // The picture brought to `size`, or to its own size where it is smaller than that.
    static Outcome decode(const QByteArray &jpeg, const QSize &size, const Bounds &bounds,
                          QImage &image);
};
