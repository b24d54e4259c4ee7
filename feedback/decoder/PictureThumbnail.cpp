#include "PictureThumbnail.h"

#include "AreaAverage.h"
#include "BmpLevels.h"
#include "GifDecoder.h"
#include "JpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <climits>
#include <cstdlib>

namespace {

// The formats the form offers ("*.jpg *.png *.gif *.bmp"), as Qt names them when it reads the content.
bool isPictureFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

// The picture as viewers show it: mirrored as the orientation says, then turned a quarter clockwise if so.
QImage upright(const QImage &stored, QImageIOHandler::Transformations how)
{
    QImage image = stored.mirrored(how.testFlag(QImageIOHandler::TransformationMirror),
                                   how.testFlag(QImageIOHandler::TransformationFlip));
    if (how.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// The picture's size as it is stored. Qt's BMP reader gives a picture stored top-down (its first row first,
// which the file tells by a negative height) that negative height as its size, while it reads the picture
// upright.
QSize storedSize(QImageReader &reader, const QByteArray &format)
{
    QSize size = reader.size();
    if (format == "bmp" && size.height() < 0 && size.height() != INT_MIN)
        size.setHeight(-size.height());
    return size;
}

void releaseZeros(void *bytes)
{
    std::free(bytes);
}

// A PNG or BMP decoded whole in its own pixel format, into an image of zero bytes made beforehand: Qt's
// readers leave the rows a file cut short does not hold as they find them, which in memory used before may
// be the pixels of an earlier picture. Here they stay as a fresh image shows them: black (transparent where
// the format has alpha), or the palette's first colour. The zeros are asked of the C library (calloc), which
// for a large picture takes memory the system gives zeroed and touches none of it: making the image costs
// nothing until the decoder writes a row. Memory refused for it (by the decoder's bound) is told apart from
// a file Qt cannot read.
enum class Whole { Read, MemoryRefused, NotRead };
Whole readWhole(QImageReader &reader, const QSize &size, QImage::Format format, QImage &image)
{
    image = QImage();
    const int bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    if (bits <= 0)
        return Whole::NotRead;
    // Each row a whole number of 32-bit words, as QImage keeps them.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * bits + 31) / 32 * 4;
    void *zeros = std::calloc(size_t(bytesPerLine), size_t(size.height()));
    if (!zeros)
        return Whole::MemoryRefused;
    image = QImage(static_cast<uchar *>(zeros), size.width(), size.height(), bytesPerLine, format, releaseZeros, zeros);
    if (image.isNull()) { // the bytes were not taken: an image Qt will not make
        std::free(zeros);
        return Whole::MemoryRefused;
    }
    // Qt reads into the image given when its size and format are those of the picture, else makes another.
    if (!reader.read(&image)) {
        image = QImage();
        return Whole::NotRead;
    }
    return image.isNull() ? Whole::MemoryRefused : Whole::Read;
}

// A picture decoded whole, area averaged to `size` (at most its own). AreaAverage converts a band of rows at
// a time, so that a grey, palette or 1-bit picture of tens of megapixels is never converted whole to four
// bytes a pixel.
QImage averaged(const QImage &image, const QSize &size)
{
    AreaAverage average(image.size(), size);
    average.addRows(image, 0, image.height());
    return average.result();
}

// The bytes a picture of another format takes once Qt has decoded it whole: its pixels in the pixel format
// its header names, an unknown one counted at the widest Qt has (8 bytes a pixel). `atLeastBits` counts a
// narrower format at that width instead.
qint64 decodedBytes(qint64 pixels, QImage::Format format, int atLeastBits = 1)
{
    const int bits = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    return (pixels * qMax(bits, atLeastBits) + 7) / 8;
}

// Qt's reader refuses to make an image whose pixels, counted at 32 bits at least (as Qt counts them, since
// most images are converted to that for the screen), pass its limit on one image.
constexpr int QtCountedBits = 32;

bool withinQtLimit(qint64 pixels, QImage::Format format)
{
    const int mb = QImageReader::allocationLimit();
    return mb <= 0 || decodedBytes(pixels, format, QtCountedBits) <= qint64(mb) * 1024 * 1024;
}

// Whether a decoder of our own made the picture; if not, its refusal goes into `result`.
template<typename Outcome> bool decoded(Outcome outcome, PreviewResult &result)
{
    if (outcome == Outcome::TooLarge)
        result.refusal = PreviewResult::Refusal::TooLarge;
    return outcome == Outcome::Decoded;
}

} // namespace

PreviewResult PictureThumbnail::decode(const QByteArray &bytes, const QSize &box)
{
    PreviewResult result;
    if (box.isEmpty() || bytes.isEmpty())
        return result;
    // What the header says and what is decoded are the same bytes.
    QBuffer file;
    file.setData(bytes);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (!isPictureFormat(format))
        return result;
    // Only the header is read here: the picture's size as stored and how it is to be turned, or nothing
    // when the file is no picture. A GIF is as large as its screen, which its first picture may fill only
    // in part.
    const bool gif = format == "gif";
    const QSize stored = gif ? GifDecoder::screen(bytes) : storedSize(reader, format);
    if (!stored.isValid() || stored.isEmpty())
        return result;
    const qint64 pixels = qint64(stored.width()) * stored.height();
    if (pixels > MaxPixels) {
        result.refusal = PreviewResult::Refusal::TooLarge;
        return result;
    }
    // A picture stored a quarter turn away is scaled while it is decoded, in its stored orientation, and
    // turned afterwards.
    const QImageIOHandler::Transformations how = gif ? QImageIOHandler::TransformationNone : reader.transformation();
    const bool quarterTurn = how.testFlag(QImageIOHandler::TransformationRotate90);
    const QSize uprightSize = quarterTurn ? stored.transposed() : stored;
    // A long thin strip keeps at least one pixel across.
    const QSize shown = uprightSize.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));

    // Each decoder brings the picture down to `shown` by an area average, or gives it at its own size where
    // it is smaller than that.
    QImage image;
    if (format == "jpeg") {
        const QSize storedShown = quarterTurn ? shown.transposed() : shown;
        const JpegDecoder::Bounds bounds{MaxDecoderBytes, MaxJpegPixelsPerFileByte};
        if (!decoded(JpegDecoder::decode(bytes, storedShown, bounds, image), result))
            return result;
        image = upright(image, how);
    } else if (gif) {
        if (!decoded(GifDecoder::decode(bytes, shown.boundedTo(stored), MaxPixels, image), result))
            return result;
    } else {
        const QImage::Format decodedFormat = reader.imageFormat();
        if (decodedBytes(pixels, decodedFormat) > MaxDecoderBytes || !withinQtLimit(pixels, decodedFormat)) {
            result.refusal = PreviewResult::Refusal::TooLarge;
            return result;
        }
        QImage whole;
        const Whole read = readWhole(reader, stored, decodedFormat, whole);
        if (read == Whole::MemoryRefused) {
            result.refusal = PreviewResult::Refusal::TooLarge;
            return result;
        }
        // A decoder that made something else than its header claimed is not trusted any further.
        if (read != Whole::Read || whole.size() != uprightSize)
            return result;
        // A BMP of narrow channels at the levels viewers show.
        if (format == "bmp" && !BmpLevels::of(bytes).apply(whole))
            return result;
        image = averaged(whole, shown.boundedTo(uprightSize));
    }
    // A picture smaller than its box is enlarged to it, smoothly, as viewers enlarge.
    if (!image.isNull() && image.size() != shown)
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // An image Qt did not make (the preview, its average, its enlargement) was refused memory.
    if (image.isNull()) {
        result.refusal = PreviewResult::Refusal::TooLarge;
        return result;
    }
    if (image.size() != shown)
        return result;
    result.image = image;
    result.refusal = PreviewResult::Refusal::None;
    return result;
}
