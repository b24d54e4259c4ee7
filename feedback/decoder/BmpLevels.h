#pragma once

#include <QByteArray>
#include <QImage>

// The levels of a BMP whose colours have fewer than 8 bits a channel, as phones, old devices and some
// screenshot tools store them (5-6-5 or 5-5-5 in 16 bits, 4-4-4-4, 1-5-5-5 with one bit of alpha): Qt widens
// such a channel by shifting it (31 of 31 becomes 248, a one-bit alpha 128), where viewers stretch it to the
// full range (255). The picture then previews up to 7 levels darker than viewers show it, and half
// transparent where it is opaque. Qt's reader says nothing of the channels' widths: they are read from the
// header's fixed fields (bits a pixel, compression, the channels' masks), and a decode that does not match
// them is not levelled, but refused.
class BmpLevels
{
public:
    // The channels' widths the BMP's header gives; none to level where every channel has 8 bits at least.
    static BmpLevels of(const QByteArray &bmp);

    // Stretches each narrow channel of `image`, as Qt decoded the BMP (RGB32, or ARGB32 with alpha), to the
    // full range. False, and `image` untouched, when a pixel holds a value Qt's shifting does not give: the
    // header and the decode do not say the same.
    bool apply(QImage &image) const;

private:
    // Bits of red, green, blue and alpha; 0 where the channel is not there or needs no levelling.
    int bits[4] = {0, 0, 0, 0};
};
