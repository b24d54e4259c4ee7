#pragma once

#include <QByteArray>
#include <QSize>

// A small, valid JPEG whose frame header claims another size, as a hostile or cut-short file does: Qt
// writes a flat 16 x 16 picture (colour or grey, baseline or progressive) and the claimed size is written
// over the 16 x 16 in its frame header. The scans still hold 16 x 16 pixels; a decoder fills the rest as
// missing data. `padding` bytes of comment go in front, to give the file the size of a real photo.
class ClaimingJpeg
{
public:
    static QByteArray make(const QSize &claimed, bool grey, bool progressive, int padding = 0);
};
