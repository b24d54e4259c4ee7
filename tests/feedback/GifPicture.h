#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QSize>

// A GIF written by giflib: a logical screen of `screen` with a background colour, and one picture (frame) at
// `frame` on it whose rows each take one of the two colours given (a map of `background`, `first`,
// `second`). As hostile files do, the frame may claim more than the screen, or the screen far more than the
// frame; a screen of 0 x 0 leaves its size to the frame, as some encoders write it; `rows` < the frame's
// height stops writing after that many rows (a file cut short).
class GifPicture
{
public:
    struct Options
    {
        QSize screen;
        QRect frame;
        QColor background = QColor(200, 200, 200);
        QColor first = QColor(20, 40, 210);
        QColor second = QColor(210, 30, 30);
        // Rows of the frame from this one on (in the picture, not in the order stored) take `second`.
        int secondFromRow = -1;
        // Rows of the frame take `first` and `second` in turn instead.
        bool alternateRows = false;
        bool interlaced = false;
        // `first` written as the transparent colour.
        bool firstTransparent = false;
        int rows = -1;
    };
    static QByteArray make(const Options &options);
};
