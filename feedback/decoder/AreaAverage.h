#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// A picture brought down to a smaller size as viewers draw it: each pixel of the result is the mean of the
// part of the picture it covers, every pixel of the picture counted by the share of its area that falls in
// it. So every row and column keeps its share: alternate black and white rows give an even grey, where
// taking the nearest rows would give stripes or one of the two colours.
//
// The picture is given a row at a time, in any order (an interlaced GIF gives its rows out of order), and
// is never held: memory is the result's size in 64-bit sums, whatever the size of the picture. The mean is
// taken in full colour, premultiplied by alpha, so that a grey, palette or 1-bit picture comes out in all
// the shades between its colours rather than dithered back to them.
class AreaAverage
{
public:
    // The picture's size `from` and the result's `to`, at most `from` each way. A row that is not given, and
    // the part of a row outside the pixels given, count as `fill` (premultiplied).
    AreaAverage(const QSize &from, const QSize &to, QRgb fill = 0);
    // The same for a picture whose pixels each stand for `unit` x `unit` parts of a larger one, but for its
    // last column and row, which reach only as far as `extent` (in such parts): a picture decoded at a
    // reduced scale whose size was no multiple of it (JpegDecoder). The last column and row then count by
    // the share of the larger picture they stand for, not as whole pixels.
    AreaAverage(const QSize &from, const QSize &to, QRgb fill, int unit, const QSize &extent);

    // Row `y` of the picture, at most once: `count` premultiplied pixels from column `left` on (clipped to the
    // picture); the rest of the row is the fill.
    void addRow(int y, const QRgb *pixels, int left, int count);
    // Rows `top` to `top + count - 1` of `image` (the picture's width, any pixel format), made full colour a
    // row at a time (in a format Qt seldom decodes into, a few rows at a time), never the image whole.
    void addRows(const QImage &image, int top, int count);

    // RGB32 when every pixel is opaque, else ARGB32_Premultiplied.
    QImage result() const;

private:
    // addRow(), with `opaque` (0xff000000 or 0) or'ed into every pixel.
    void addPixels(int y, const QRgb *pixels, int left, int count, QRgb opaque);

    // The pixels of the picture that output column x covers: `first` to `last`, the first and last counted
    // by their shares (in units of 1 / (to width) of a part), those between by a whole pixel's.
    struct Columns
    {
        int first = 0;
        int last = 0;
        qint64 firstShare = 0;
        qint64 lastShare = 0;
    };

    QSize from;
    QSize to;
    QRgb fill;
    // The parts a pixel stands for each way, and how many the picture spans: pixel i spans parts
    // [i * unit, min((i + 1) * unit, extent)).
    qint64 unit = 1;
    QSize extent;
    std::vector<Columns> columns;
    // Four channels (a, r, g, b) per pixel of the result: the sum, weighted by area, of how far the pixels
    // given stand from the fill.
    std::vector<qint64> sums;
    std::vector<qint64> row;
    // A row of the picture made full colour.
    std::vector<QRgb> line;
};
