#include "TextChunkPng.h"

#include <QtEndian>

#include <zlib.h>

namespace {

QByteArray deflated(const QByteArray &data)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        qFatal("TextChunkPng: zlib refused to compress");
    out.truncate(qsizetype(length));
    return out;
}

// A chunk: its length, its type, its data, and the CRC of type and data.
QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                          crc.data());
    return out + crc;
}

} // namespace

QByteArray TextChunkPng::withBrokenTexts(const QSize &size, qsizetype bytes)
{
    const QByteArray whole = make(size, Kind::Compressed, 0, 0);
    // Signature and header, then the text, then the pixels and the end.
    const qsizetype afterHeader = 8 + 25;
    QByteArray text = chunk("tEXt", QByteArray("a\0b", 3));
    text[text.size() - 1] = char(text.at(text.size() - 1) ^ 0x5a);
    const qsizetype count = (bytes - whole.size()) / text.size();
    return whole.left(afterHeader) + text.repeated(count) + whole.mid(afterHeader);
}

QByteArray TextChunkPng::make(const QSize &size, Kind kind, int chunks, qsizetype inflatedBytes)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits a sample
    header[9] = 0; // grey; compression, filter and interlace methods 0
    png += chunk("IHDR", header);

    const QByteArray text = deflated(QByteArray(inflatedBytes, 'a'));
    // Keyword, its end, then: zTXt the compression method; iTXt the compression flag and method, an empty
    // language tag and translated keyword, each ended.
    const QByteArray body = kind == Kind::Compressed ? QByteArray("Comment\0\0", 9) + text
                                                     : QByteArray("Comment\0\1\0\0\0", 12) + text;
    const QByteArray textChunk = chunk(kind == Kind::Compressed ? "zTXt" : "iTXt", body);
    for (int i = 0; i < chunks; ++i)
        png += textChunk;

    QByteArray rows;
    for (int y = 0; y < size.height(); ++y)
        rows += '\0' + QByteArray(size.width(), char(160)); // filter "none", then the row's samples
    png += chunk("IDAT", deflated(rows));
    return png + chunk("IEND", QByteArray());
}
