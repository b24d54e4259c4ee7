#include "BmpLevels.h"

#include <QtAlgorithms>
#include <QtEndian>

namespace {

// Where the fields are, from the file's start: its BITMAPFILEHEADER (14 bytes), then the info header.
constexpr int InfoHeaderSize = 14;
constexpr int BitsPerPixel = 28;
constexpr int Compression = 30;
// The masks follow a 40-byte info header, or stand at the same place inside a larger one (V3, V4, V5).
constexpr int Masks = 54;
constexpr int SmallestInfoHeaderWithAlphaMask = 56;

constexpr quint32 PlainRgb = 0;
constexpr quint32 BitFields = 3;
constexpr quint32 AlphaBitFields = 6;

quint32 field32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The number of bits a channel's mask has, or 0 when it is not one run of bits.
int widthOf(quint32 mask)
{
    if (mask == 0)
        return 0;
    const quint32 run = mask >> qCountTrailingZeroBits(mask);
    return (run & (run + 1)) == 0 ? int(qPopulationCount(run)) : 0;
}

} // namespace

BmpLevels BmpLevels::of(const QByteArray &bmp)
{
    BmpLevels levels;
    if (bmp.size() < Masks || !bmp.startsWith("BM"))
        return levels;
    const int pixelBits = qFromLittleEndian<quint16>(bmp.constData() + BitsPerPixel);
    const quint32 compression = field32(bmp, Compression);
    quint32 masks[4] = {0, 0, 0, 0};
    if (pixelBits == 16 && compression == PlainRgb) {
        masks[0] = 0x7c00;
        masks[1] = 0x03e0;
        masks[2] = 0x001f;
    } else if ((pixelBits == 16 || pixelBits == 32) && (compression == BitFields || compression == AlphaBitFields)) {
        const bool alpha =
            compression == AlphaBitFields || field32(bmp, InfoHeaderSize) >= SmallestInfoHeaderWithAlphaMask;
        if (bmp.size() < Masks + (alpha ? 16 : 12))
            return levels;
        for (int c = 0; c < (alpha ? 4 : 3); ++c)
            masks[c] = field32(bmp, Masks + 4 * c);
    }
    for (int c = 0; c < 4; ++c) {
        const int width = widthOf(masks[c]);
        levels.bits[c] = width < 8 ? width : 0;
    }
    return levels;
}

bool BmpLevels::apply(QImage &image) const
{
    if (bits[0] == 0 && bits[1] == 0 && bits[2] == 0 && bits[3] == 0)
        return true;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return false;
    const bool alpha = image.format() == QImage::Format_ARGB32;
    // Each channel's value by what Qt gave: its field shifted up (field << (8 - bits)), made field * 255 / max
    // as viewers make it; -1 for a value the shifting does not give.
    int level[4][256];
    const int shifts[4] = {16, 8, 0, 24};
    for (int c = 0; c < 4; ++c) {
        const int width = c == 3 && !alpha ? 0 : bits[c];
        for (int v = 0; v < 256; ++v) {
            const int max = (1 << width) - 1;
            const int step = 1 << (8 - width);
            level[c][v] = width == 0 ? v : v % step != 0 ? -1 : ((v / step) * 255 + max / 2) / max;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                if (level[c][(line[x] >> shifts[c]) & 0xff] < 0)
                    return false;
            }
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = 0;
            for (int c = 0; c < 4; ++c)
                p |= QRgb(level[c][(line[x] >> shifts[c]) & 0xff]) << shifts[c];
            line[x] = p;
        }
    }
    return true;
}
