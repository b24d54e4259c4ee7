#include "AreaAverage.h"

#include <algorithm>

namespace {

// Rows of a picture in a pixel format of Qt's that is seldom decoded into are converted to full colour by Qt
// this many pixels at a time: 256 KiB at four bytes a pixel, whatever the picture's size.
constexpr int BandPixels = 64 * 1024;

} // namespace

AreaAverage::AreaAverage(const QSize &from, const QSize &to, QRgb fill)
    : AreaAverage(from, to, fill, 1, from)
{
}

AreaAverage::AreaAverage(const QSize &from, const QSize &to, QRgb fill, int unit, const QSize &extent)
    : from(from)
    , to(to)
    , fill(fill)
    , unit(unit)
    , extent(extent)
{
    Q_ASSERT(!to.isEmpty() && to.width() <= from.width() && to.height() <= from.height() && unit >= 1);
    Q_ASSERT(extent.width() > (from.width() - 1) * unit && extent.width() <= from.width() * unit);
    Q_ASSERT(extent.height() > (from.height() - 1) * unit && extent.height() <= from.height() * unit);
    // Measured in units of 1 / (to width) of a part, picture pixel i spans [i * U * w, min((i + 1) * U, E) * w)
    // and output column x spans [x * E, (x + 1) * E), all whole numbers (E the extent, U the unit).
    const qint64 E = extent.width();
    const qint64 pixel = this->unit * to.width();
    columns.resize(size_t(to.width()));
    for (int x = 0; x < to.width(); ++x) {
        const qint64 left = x * E;
        const qint64 right = (x + 1) * E;
        Columns &c = columns[size_t(x)];
        c.first = int(left / pixel);
        c.last = int((right - 1) / pixel);
        c.firstShare = std::min((c.first + 1) * pixel, right) - left;
        c.lastShare = right - std::max(c.last * pixel, left);
    }
    sums.assign(size_t(to.width()) * size_t(to.height()) * 4, 0);
    row.assign(size_t(to.width()) * 4, 0);
}

void AreaAverage::addRow(int y, const QRgb *pixels, int left, int count)
{
    addPixels(y, pixels, left, count, 0);
}

void AreaAverage::addPixels(int y, const QRgb *pixels, int left, int count, QRgb opaque)
{
    if (y < 0 || y >= from.height())
        return;
    const int start = std::max(left, 0);
    const int end = int(std::min<qint64>(qint64(left) + count, from.width()));
    if (start >= end)
        return;
    // The pixel of the picture's column `at`.
    const auto pixel = [pixels, left, opaque](int at) { return pixels[at - left] | opaque; };
    const qint64 E = extent.width();
    const qint64 w = to.width();
    // A whole pixel's share of a column, in units of 1 / (to width) of a part.
    const qint64 whole = unit * w;
    // The output columns the pixels given fall in.
    const int firstColumn = int(start * whole / E);
    const int lastColumn = int((std::min<qint64>(end * unit, E) * w - 1) / E);

    for (int x = firstColumn; x <= lastColumn; ++x) {
        const Columns &c = columns[size_t(x)];
        int i = std::max(c.first, start);
        int last = std::min(c.last, end - 1);
        qint64 a = 0, r = 0, g = 0, b = 0, weight = 0;
        const auto add = [&](int at, qint64 share) {
            const QRgb p = pixel(at);
            a += share * qAlpha(p);
            r += share * qRed(p);
            g += share * qGreen(p);
            b += share * qBlue(p);
            weight += share;
        };
        if (c.first == c.last) {
            add(c.first, E); // the column lies within one pixel
        } else {
            if (i == c.first)
                add(i++, c.firstShare);
            const bool lastGiven = last == c.last;
            if (lastGiven)
                --last;
            // The pixels wholly inside the column: summed as they are, then counted by a whole pixel's share.
            // Four channels are summed at once in lanes of 16 bits, which hold the sum of 257 pixels.
            quint64 sa = 0, sr = 0, sg = 0, sb = 0;
            for (int at = i; at <= last;) {
                const int end = std::min(last + 1, at + 257);
                quint64 lanes = 0;
                for (; at < end; ++at) {
                    const QRgb p = pixel(at);
                    lanes += (p & 0x00ff00ffu) | quint64((p >> 8) & 0x00ff00ffu) << 32; // b, r, g, a
                }
                sb += lanes & 0xffff;
                sr += (lanes >> 16) & 0xffff;
                sg += (lanes >> 32) & 0xffff;
                sa += lanes >> 48;
            }
            if (last >= i) {
                a += whole * qint64(sa);
                r += whole * qint64(sr);
                g += whole * qint64(sg);
                b += whole * qint64(sb);
                weight += whole * (last - i + 1);
            }
            if (lastGiven)
                add(c.last, c.lastShare);
        }
        qint64 *d = &row[size_t(x) * 4];
        d[0] = a - weight * qAlpha(fill);
        d[1] = r - weight * qRed(fill);
        d[2] = g - weight * qGreen(fill);
        d[3] = b - weight * qBlue(fill);
    }

    // The output rows the row falls in: picture row y spans [y * U * h, min((y + 1) * U, E) * h) and output
    // row v spans [v * E, (v + 1) * E) (E the extent's height). Two at most, but where the last row stands
    // for a part of a pixel only.
    const qint64 EH = extent.height();
    const qint64 h = to.height();
    const qint64 rowStart = y * unit * h;
    const qint64 rowEnd = std::min<qint64>((y + 1) * unit, EH) * h;
    for (qint64 v = rowStart / EH; v < to.height() && v * EH < rowEnd; ++v) {
        const qint64 share = std::min(rowEnd, (v + 1) * EH) - std::max(rowStart, v * EH);
        qint64 *s = &sums[(size_t(v) * size_t(to.width()) + size_t(firstColumn)) * 4];
        const qint64 *d = &row[size_t(firstColumn) * 4];
        for (int k = 0; k < (lastColumn - firstColumn + 1) * 4; ++k)
            s[k] += share * d[k];
    }
}

void AreaAverage::addRows(const QImage &image, int top, int count)
{
    const int width = from.width();
    if (image.width() != width || top < 0 || count <= 0 || top + count > image.height())
        return;
    const QImage::Format format = image.format();
    // Four bytes a pixel, premultiplied: given as they stand, an opaque format's alpha taken as 255 whatever
    // its byte holds.
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) {
        const QRgb opaque = format == QImage::Format_RGB32 ? 0xff000000u : 0u;
        for (int y = top; y < top + count; ++y)
            addPixels(y, reinterpret_cast<const QRgb *>(image.constScanLine(y)), 0, width, opaque);
        return;
    }
    // The formats Qt decodes most pictures into are made full colour here, a row at a time into one buffer,
    // with the colours Qt's own conversion gives: a palette premultiplied, an empty one read as Qt reads it
    // (black and white, or the greys), an index beyond it opaque black.
    const bool mono = format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    if (mono || format == QImage::Format_Indexed8 || format == QImage::Format_Grayscale8
        || format == QImage::Format_ARGB32) {
        QRgb palette[256];
        std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < 256; ++i) {
            if (i < table.size())
                palette[i] = qPremultiply(table.at(i));
            else if (table.isEmpty())
                palette[i] = mono ? (i == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) : qRgb(i, i, i);
        }
        line.resize(size_t(width));
        for (int y = top; y < top + count; ++y) {
            const uchar *bits = image.constScanLine(y);
            QRgb *out = line.data();
            switch (format) {
            case QImage::Format_Mono:
            case QImage::Format_MonoLSB:
                // Eight pixels a byte, the first in its highest bit (Mono) or its lowest (MonoLSB).
                for (int x = 0; x < width; x += 8) {
                    const uint byte = bits[x >> 3];
                    const int n = std::min(8, width - x);
                    for (int k = 0; k < n; ++k)
                        out[x + k] = palette[(byte >> (format == QImage::Format_Mono ? 7 - k : k)) & 1];
                }
                break;
            case QImage::Format_Indexed8:
                for (int x = 0; x < width; ++x)
                    out[x] = palette[bits[x]];
                break;
            case QImage::Format_Grayscale8:
                for (int x = 0; x < width; ++x)
                    out[x] = qRgb(bits[x], bits[x], bits[x]);
                break;
            default: // ARGB32
                for (int x = 0; x < width; ++x)
                    out[x] = qPremultiply(reinterpret_cast<const QRgb *>(bits)[x]);
                break;
            }
            addRow(y, out, 0, width);
        }
        return;
    }
    // Any other format (16 bits a channel, three bytes a pixel, ...) is converted by Qt, a band of rows at a
    // time.
    const int bandRows = std::max(1, BandPixels / width);
    for (int y = top; y < top + count; y += bandRows) {
        const int rows = std::min(bandRows, top + count - y);
        // The rows as they stand in the image, read in place; only their converted copy is made.
        QImage band(image.constScanLine(y), width, rows, image.bytesPerLine(), format);
        band.setColorTable(image.colorTable());
        const QImage full = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (full.isNull())
            return;
        for (int k = 0; k < rows; ++k)
            addRow(y + k, reinterpret_cast<const QRgb *>(full.constScanLine(k)), 0, width);
    }
}

QImage AreaAverage::result() const
{
    QImage image(to, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Every output pixel spans E x EH units of area.
    const qint64 area = qint64(extent.width()) * extent.height();
    const qint64 base[4] = {qAlpha(fill) * area, qRed(fill) * area, qGreen(fill) * area, qBlue(fill) * area};
    bool opaque = true;
    for (int y = 0; y < to.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < to.width(); ++x) {
            const qint64 *s = &sums[(size_t(y) * size_t(to.width()) + size_t(x)) * 4];
            int c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = int(std::clamp<qint64>((base[k] + s[k] + area / 2) / area, 0, 255));
            line[x] = qRgba(c[1], c[2], c[3], c[0]);
            opaque = opaque && c[0] == 255;
        }
    }
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}
