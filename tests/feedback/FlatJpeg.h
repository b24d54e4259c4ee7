#pragma once

#include <QByteArray>
#include <QSize>

// A JPEG of one flat colour, written by libjpeg: grey or colour, sequential or progressive, and Huffman coded
// (as cameras and programs write JPEGs) or arithmetic coded, which holds a flat picture in a few hundred
// bytes whatever its size.
class FlatJpeg
{
public:
    struct Options
    {
        QSize size;
        bool arithmetic = false;
        bool progressive = false;
        bool grey = false;
    };
    static QByteArray make(const Options &options);
};
