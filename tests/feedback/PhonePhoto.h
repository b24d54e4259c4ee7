#pragma once

#include <QByteArray>
#include <QImage>

// A JPEG as a phone camera writes it: the pixels as the sensor took them, and an Exif orientation tag that
// tells a viewer how to turn them (1 as stored, 3 half a turn, 6 a quarter turn clockwise, 8 a quarter turn
// counter-clockwise; a portrait photo is stored landscape with 6).
class PhonePhoto
{
public:
    static QByteArray jpeg(const QImage &stored, int orientation);
};
