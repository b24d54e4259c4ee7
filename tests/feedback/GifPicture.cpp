/*
 * Writes a GIF through giflib into a byte array: version, screen with its colour map, optional
 * transparency, frame header, rows, close. The flag written gathers the success of the steps, so
 * that after a failure the later ones are skipped, yet the map is freed and the file closed before
 * the test is stopped.
 */
#include "GifPicture.h"

#include <vector>

#include <gif_lib.h>

namespace {

extern "C" int appendGif(GifFileType *file, const GifByteType *bytes, int count)
{
    // UserData is the array given to EGifOpen(); giflib takes a return value other than count as a
    // failed write.
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

GifColorType gifColour(const QColor &c)
{
    return GifColorType{GifByteType(c.red()), GifByteType(c.green()), GifByteType(c.blue())};
}

// The row of the picture stored as the i-th: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd
// from 1.
int storedRow(int i, int height)
{
    for (const auto &[start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
        // Rows in this pass, rounded up, or 0 when the picture ends before its first row. With a
        // height of 16 the passes hold 2, 2, 4 and 8 rows: i = 5 skips the first two, is 1 in the
        // third and gives row 2 + 1 * 4 = 6.
        const int rows = height > start ? (height - start + step - 1) / step : 0;
        if (i < rows)
            return start + i * step;
        i -= rows;
    }
    return -1;
}

} // namespace

QByteArray GifPicture::make(const Options &o)
{
    QByteArray out;
    int error = 0;
    GifFileType *file = EGifOpen(&out, appendGif, &error);
    if (!file)
        qFatal("GifPicture: %s", GifErrorString(error));
    EGifSetGifVersion(file, true);
    // A GIF colour map has a power of two entries, so the second colour fills the fourth place
    // too. Rows use index 1 for the first colour and 2 for the second.
    GifColorType colours[4] = {gifColour(o.background), gifColour(o.first), gifColour(o.second), gifColour(o.second)};
    ColorMapObject *map = GifMakeMapObject(4, colours);
    bool written = EGifPutScreenDesc(file, o.screen.width(), o.screen.height(), 2, 0, map) == GIF_OK;
    if (o.firstTransparent) {
        // The last value is the transparent index, 1 for the first colour. The block applies to
        // the picture that follows it, so it goes before the frame header.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 1};
        GifByteType block[4];
        const size_t n = EGifGCBToExtension(&control, block);
        written = written && EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(n), block) == GIF_OK;
    }
    written = written
              && EGifPutImageDesc(file, o.frame.x(), o.frame.y(), o.frame.width(), o.frame.height(), o.interlaced,
                                  nullptr)
                     == GIF_OK;
    const int rows = o.rows < 0 ? o.frame.height() : o.rows;
    std::vector<GifPixelType> line(size_t(o.frame.width()));
    for (int i = 0; written && i < rows; ++i) {
        const int y = o.interlaced ? storedRow(i, o.frame.height()) : i;
        // Goes by the row in the picture, which differs from i when interlaced. alternateRows
        // takes precedence; without it, a negative secondFromRow leaves the frame in the first
        // colour.
        const bool second = o.alternateRows ? y % 2 == 1 : o.secondFromRow >= 0 && y >= o.secondFromRow;
        std::fill(line.begin(), line.end(), GifPixelType(second ? 2 : 1));
        written = EGifPutLine(file, line.data(), o.frame.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close is tested first so that it runs even when a row could not be written.
    if (EGifCloseFile(file, &error) != GIF_OK || !written)
        qFatal("GifPicture: cannot write a GIF of %dx%d", o.frame.width(), o.frame.height());
    return out;
}
