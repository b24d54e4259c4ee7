/*
 * Turns a decoder's result into the bytes of an answer and back. Writing trusts its caller little
 * and reading believes nothing: the box, the head, the verdict, the dimensions and the exact
 * length are checked in turn before a pixel is copied.
 */
#include "PreviewReply.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr char Magic[] = "QPV1";
constexpr qsizetype MagicLength = 4;
constexpr qsizetype HeaderLength = MagicLength + 1;
constexpr qsizetype SizeLength = 4;
constexpr int BytesPerPixel = 4;

constexpr char Preview = 'P';
constexpr char TooLarge = 'T';
constexpr char NotAPicture = 'N';

} // namespace

QByteArray PreviewReply::head()
{
    return QByteArray(Magic, MagicLength);
}

bool PreviewReply::isValidBox(const QSize &box)
{
    return box.width() >= 1 && box.height() >= 1 && box.width() <= MaxBoxSide && box.height() <= MaxBoxSide;
}

// A result marked as previewed whose image is null or larger than MaxBoxSide falls through to 'N',
// as does any refusal other than TooLarge.
QByteArray PreviewReply::write(const PreviewResult &result)
{
    QByteArray reply(Magic, MagicLength);
    const QImage &image = result.image;
    if (result.refusal == PreviewResult::Refusal::None && !image.isNull() && image.width() <= MaxBoxSide
        && image.height() <= MaxBoxSide) {
        // Whatever format the image had, each pixel now takes four bytes, as the length check in
        // read expects.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        reply += Preview;
        uchar size[SizeLength];
        qToLittleEndian<quint16>(quint16(pixels.width()), size);
        qToLittleEndian<quint16>(quint16(pixels.height()), size + 2);
        reply.append(reinterpret_cast<const char *>(size), SizeLength);
        const qsizetype row = qsizetype(pixels.width()) * BytesPerPixel;
        for (int y = 0; y < pixels.height(); ++y)
            reply.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), row);
        return reply;
    }
    reply += result.refusal == PreviewResult::Refusal::TooLarge ? TooLarge : NotAPicture;
    return reply;
}

PreviewResult PreviewReply::read(const QByteArray &reply, const QSize &box)
{
    // Starts out as NotAPicture, so each early return below is a refusal.
    PreviewResult result;
    if (!isValidBox(box) || reply.size() < HeaderLength || std::memcmp(reply.constData(), Magic, MagicLength) != 0)
        return result;
    const char verdict = reply.at(MagicLength);
    if (verdict == TooLarge || verdict == NotAPicture) {
        // A 'T' with further bytes after it is not a whole answer and stays NotAPicture.
        if (reply.size() == HeaderLength && verdict == TooLarge)
            result.refusal = PreviewResult::Refusal::TooLarge;
        return result;
    }
    if (verdict != Preview || reply.size() < HeaderLength + SizeLength)
        return result;
    const auto *size = reinterpret_cast<const uchar *>(reply.constData()) + HeaderLength;
    const int width = qFromLittleEndian<quint16>(size);
    const int height = qFromLittleEndian<quint16>(size + 2);
    if (width < 1 || height < 1 || width > box.width() || height > box.height())
        return result;
    // A 96 x 63 preview has rows of 384 bytes and so needs 5 + 4 + 384 * 63 = 24201 bytes, no more
    // and no fewer. The sides are already bounded by the box, so the product cannot overflow.
    const qsizetype row = qsizetype(width) * BytesPerPixel;
    if (reply.size() != HeaderLength + SizeLength + row * height)
        return result;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return result;
    const char *pixels = reply.constData() + HeaderLength + SizeLength;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + y * row, size_t(row));
    result.image = image;
    result.refusal = PreviewResult::Refusal::None;
    return result;
}

qsizetype PreviewReply::maxLength(const QSize &box)
{
    // No preview can be asked for in such a box, which leaves the five bytes of a refusal.
    if (!isValidBox(box))
        return HeaderLength;
    return HeaderLength + SizeLength + qsizetype(box.width()) * box.height() * BytesPerPixel;
}
