#pragma once

#include <QByteArray>
#include <QSize>

// A small grey PNG that carries `chunks` compressed text chunks before its pixels, each inflating to
// `inflatedBytes` of one letter, as a hostile file does: a reader that keeps the text (Qt's does, while it reads
// the header) takes that many bytes for every chunk, from some 7.7 KB of file each. Written chunk by chunk
// with zlib.
class TextChunkPng
{
public:
    enum class Kind { Compressed, International }; // zTXt, or iTXt with its text compressed
    static QByteArray make(const QSize &size, Kind kind, int chunks, qsizetype inflatedBytes);
    // The same picture with plain text chunks of a few bytes, each with a wrong checksum, as many as fill
    // `bytes`: some 70,000 in 1 MiB, over each of which libpng warns.
    static QByteArray withBrokenTexts(const QSize &size, qsizetype bytes);
};
