#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A GIF held in memory, read by giflib: its logical screen, and its first picture as it shows on that screen,
// area averaged straight to a reduced size. Qt's own GIF reader gives neither hold a preview of a file from
// the user needs:
// - the size: it names the first picture's frame, while it decodes into the whole screen, four bytes a pixel,
//   and fills that screen in one step. A 35-byte file can claim a screen of 5792 x 5792 around one pixel.
// - memory: it holds the screen whole. Here a row of the frame is decoded at a time into one buffer and
//   added to the average (AreaAverage).
// A screen of width or height 0 is as large as the first picture reaches, as Qt sizes it. A picture cut short
// is shown as far as its whole data blocks go (giflib reads a block whole before it decodes from it); the
// rest of the screen is its background. Only the first picture of an animation is read; the result is RGB32,
// or ARGB32_Premultiplied where the picture is transparent.
class GifDecoder
{
public:
    enum class Outcome { Decoded, NotDecoded, TooLarge };

    // The logical screen as the header gives it (or as the first picture reaches, where it gives 0), read
    // without decoding anything; an empty size when the bytes are no GIF giflib opens, or name no screen.
    static QSize screen(const QByteArray &gif);

    // The first picture on its screen, each pixel of `size` (at most the screen's) the average of the part of
    // the screen it covers. TooLarge when the first picture's frame has more than `maxFramePixels`: every
    // pixel of it is decoded, whatever part of it is shown.
    static Outcome decode(const QByteArray &gif, const QSize &size, qint64 maxFramePixels,
                          QImage &image);
};
