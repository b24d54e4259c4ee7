#include "GifDecoder.h"

#include "AreaAverage.h"

#include <cstring>
#include <vector>

#include <gif_lib.h>

namespace {

// The bytes as giflib reads them.
struct Source
{
    const QByteArray *bytes;
    qsizetype offset = 0;
    // Set while the last row of the picture is read. After its last pixel giflib reads on to the empty block
    // that ends the picture's data, and fails if the file stops before it, taking the last row with it. A
    // file that stops right there reads as if that empty block (one zero byte) came; once only, so that a
    // row made up from such a byte in place of missing data still fails when giflib reads on.
    bool endOnce = false;
};

extern "C" int readGif(GifFileType *file, GifByteType *into, int count)
{
    auto *source = static_cast<Source *>(file->UserData);
    if (count <= 0)
        return 0;
    if (count == 1 && source->offset == source->bytes->size() && source->endOnce) {
        source->endOnce = false;
        into[0] = 0;
        return 1;
    }
    const int n = int(qMin<qsizetype>(count, source->bytes->size() - source->offset));
    std::memcpy(into, source->bytes->constData() + source->offset, size_t(n));
    source->offset += n;
    return n;
}

// A GIF opened by giflib (its header, screen and global colour map read), closed when this goes.
class OpenGif
{
public:
    explicit OpenGif(Source &source)
    {
        int error = 0;
        file = DGifOpen(&source, readGif, &error);
    }
    ~OpenGif()
    {
        int error = 0;
        if (file)
            DGifCloseFile(file, &error);
    }
    OpenGif(const OpenGif &) = delete;
    OpenGif &operator=(const OpenGif &) = delete;

    GifFileType *file = nullptr;
};

// The row of the picture that the i-th row stored belongs to: an interlaced picture stores every 8th row
// from 0, then every 8th from 4, every 4th from 2 and every 2nd from 1.
int interlacedRow(int i, int height)
{
    static const int start[] = {0, 4, 2, 1};
    static const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (i < rows)
            return start[pass] + i * step[pass];
        i -= rows;
    }
    return -1;
}

// Reads up to the first picture's descriptor: its frame in file->Image, its colour map read; false when the
// file ends or fails before. The graphic control before it tells which colour is transparent
// (NO_TRANSPARENT_COLOR if none).
bool toFirstPicture(GifFileType *file, int &transparent)
{
    transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file, &record) == GIF_ERROR)
            return false;
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
        if (record != EXTENSION_RECORD_TYPE)
            return false; // the end, before any picture
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(file, &code, &block) == GIF_ERROR)
            return false;
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block) {
            if (DGifGetExtensionNext(file, &block) == GIF_ERROR)
                return false;
        }
    }
    return DGifGetImageDesc(file) != GIF_ERROR;
}

// The screen the picture is shown on. A width or height of 0 is taken from the first picture, as Qt takes
// it: as far as that picture reaches (its offset plus its size).
QSize screenOf(const GifFileType *file)
{
    const GifImageDesc &frame = file->Image;
    return QSize(file->SWidth > 0 ? file->SWidth : frame.Left + frame.Width,
                 file->SHeight > 0 ? file->SHeight : frame.Top + frame.Height);
}

} // namespace

QSize GifDecoder::screen(const QByteArray &gif)
{
    Source source{&gif};
    const OpenGif open(source);
    if (!open.file)
        return QSize();
    if (open.file->SWidth > 0 && open.file->SHeight > 0)
        return QSize(open.file->SWidth, open.file->SHeight);
    int transparent = NO_TRANSPARENT_COLOR;
    if (!toFirstPicture(open.file, transparent))
        return QSize();
    const QSize screen = screenOf(open.file);
    return screen.isEmpty() ? QSize() : screen;
}

GifDecoder::Outcome GifDecoder::decode(const QByteArray &gif, const QSize &size, qint64 maxFramePixels,
                                       QImage &image)
{
    image = QImage();
    Source source{&gif};
    const OpenGif open(source);
    GifFileType *const file = open.file;
    int transparent = NO_TRANSPARENT_COLOR;
    if (!file || !toFirstPicture(file, transparent))
        return Outcome::NotDecoded;
    const GifImageDesc &frame = file->Image;
    const QSize screen = screenOf(file);
    if (frame.Width <= 0 || frame.Height <= 0 || screen.isEmpty() || size.isEmpty()
        || size.width() > screen.width() || size.height() > screen.height())
        return Outcome::NotDecoded;
    if (qint64(frame.Width) * frame.Height > maxFramePixels)
        return Outcome::TooLarge;

    // Colours as Qt gives them: a colour the map does not have, and the transparent one, are transparent.
    QRgb colours[256];
    std::fill(std::begin(colours), std::end(colours), qRgba(0, 0, 0, 0));
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : file->SColorMap;
    for (int i = 0; map && i < qMin(map->ColorCount, 256); ++i)
        colours[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    // The screen around the picture: transparent when the picture has a transparent colour, else the
    // screen's background colour.
    QRgb background = qRgba(0, 0, 0, 0);
    if (transparent == NO_TRANSPARENT_COLOR && file->SColorMap && file->SBackGroundColor < file->SColorMap->ColorCount) {
        const GifColorType &c = file->SColorMap->Colors[file->SBackGroundColor];
        background = qRgb(c.Red, c.Green, c.Blue);
    }
    if (transparent >= 0 && transparent < 256)
        colours[transparent] = qRgba(0, 0, 0, 0);

    // Every row of the screen that the picture does not cover, or that a file cut short does not hold, is
    // the background. The picture's pixels beyond the screen are decoded and not shown.
    AreaAverage average(screen, size, background);
    const int shownWidth = frame.Left < screen.width() ? qMin(frame.Width, screen.width() - frame.Left) : 0;
    std::vector<GifPixelType> line(size_t(frame.Width));
    std::vector<QRgb> pixels(size_t(qMax(shownWidth, 0)));
    int decoded = 0;
    for (int i = 0; i < frame.Height; ++i) {
        source.endOnce = i == frame.Height - 1;
        // A picture cut short or damaged is shown as far as it goes.
        if (DGifGetLine(file, line.data(), frame.Width) == GIF_ERROR)
            break;
        ++decoded;
        const qint64 y = qint64(frame.Top) + (frame.Interlace ? interlacedRow(i, frame.Height) : i);
        if (y >= screen.height() || shownWidth <= 0)
            continue;
        for (int x = 0; x < shownWidth; ++x)
            pixels[size_t(x)] = colours[line[size_t(x)]];
        average.addRow(int(y), pixels.data(), frame.Left, shownWidth);
    }
    if (decoded == 0)
        return Outcome::NotDecoded;
    // A preview Qt did not make was refused memory.
    image = average.result();
    return image.isNull() ? Outcome::TooLarge : Outcome::Decoded;
}
