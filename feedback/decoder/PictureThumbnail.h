#pragma once

#include "PreviewResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The preview of a chosen picture (JPEG, PNG, GIF or BMP), decoded straight at the size it is shown at, or
// why there is none. Takes tens of milliseconds for a large photo; the form has it run by the picture decoder,
// a process of its own (QuellanPictureDecoder).
//
// What a picture's header claims is checked before anything is decoded, with bounds no real picture of at
// most 1 MiB comes near (a picture is at most that when it is added):
// - MaxPixels: 64 Mi pixels (8192 x 8192), for every format. The largest photos phones take at full
//   resolution, 48 to 50 megapixels (8000 x 6000, 8160 x 6120), fit, and so do screenshots of the largest
//   screens (7680 x 4320). A GIF counts as large as its screen, which its first picture may fill only in part.
// - MaxJpegPixelsPerFileByte: 512, for a Huffman-coded JPEG only, as cameras and programs write it: it
//   cannot hold more even of a single flat colour, since every 8 x 8 block of every component costs at least
//   one bit (an arithmetic-coded one can: a flat 1000 x 1000 takes some 200 bytes; JpegDecoder learns from
//   libjpeg how the file is coded). Real photos hold far fewer: an 8000 x 6000 smooth gradient takes 353 KB (136 pixels a byte), a
//   phone photo 2 to 5 bytes a pixel. A 520-byte file that claims 46000 x 46000 pixels (4 million a byte)
//   is refused at once. PNG and GIF hold flat areas far more tightly (a screenshot of a flat desktop,
//   3840 x 2160 in 7.6 KB, 1000 pixels a byte; an A4 page scanned at 1 bit, 4500), and their decoders take no
//   more memory than the size they claim: they are bounded by that memory instead.
// - MaxDecoderBytes: 160 MiB, the most one decode may hold. A JPEG is decoded by libjpeg, which is given
//   this as its limit (JpegDecoder): a progressive photo of 50 megapixels needs 143 MiB of coefficients
//   and passes; a progressive one of full-resolution colour or CMYK passes up to 26 or 20 megapixels. A
//   PNG or BMP is decoded whole by Qt: its pixel format (read from the header as well) at the claimed size
//   must stay within this and within Qt's own limit on one image (128 MiB, which Qt counts at four bytes a
//   pixel at least; the picture decoder raises it to its own memory bound); it is then averaged a few rows
//   at a time, so that it is never converted whole. A GIF is decoded a row at a time and averaged as it
//   comes (GifDecoder): it never holds more than a row of its frame and the preview's sums.
// These estimates give early verdicts. The bound on what a decode takes, whatever the libraries under it do,
// is the system's: the decoder process is refused memory past its own limit (DecoderLimits).
//
// The preview stands as photo viewers show it: each of its pixels the average, in full colour, of the part of
// the picture it covers (AreaAverage), so that a 1-bit scan of text shows grey strokes and a palette
// screenshot its shades, never dots or speckles; a picture smaller than the box is enlarged smoothly. A
// photo whose Exif orientation says it was stored turned or mirrored (as phones store portrait photos) is
// turned upright, and a BMP stored top-down stands upright too. The file itself is never changed.
class PictureThumbnail
{
public:
    static constexpr qint64 MaxPixels = qint64(8192) * 8192;
    static constexpr qint64 MaxJpegPixelsPerFileByte = 512;
    static constexpr qint64 MaxDecoderBytes = qint64(160) * 1024 * 1024;

    // The preview of the picture whose file holds `bytes` (the picture decoder reads it whole, at most
    // 1 MiB, without waiting: RegularFile). TooLarge when its header claims more than the bounds above, or its
    // decode would need or was refused more memory; NotAPicture when it is no picture of the four formats that
    // can be read. It runs in the picture decoder's process, which is killed to end a decode early.
    static PreviewResult decode(const QByteArray &bytes, const QSize &box);
};
