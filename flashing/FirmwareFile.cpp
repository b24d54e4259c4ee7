/*
 * Works out the image length, the header word and the progress from sizes and bytes passed in,
 * without opening a file.
 */
#include "FirmwareFile.h"

#include <limits>

bool FirmwareFile::imageLength(qint64 fileSize, quint32 *length)
{
    if (fileSize < HeaderSize)
        return false;
    const qint64 image = fileSize - HeaderSize;
    // The protocol counts offsets and the length in 32 bits; a longer image would wrap around.
    if (image > qint64(std::numeric_limits<quint32>::max()))
        return false;
    // A file of 4100 bytes has an image of 4096 and passes; one of 4101 is refused.
    if (image % ImageAlignment != 0)
        return false;
    *length = quint32(image);
    return true;
}

qint32 FirmwareFile::headerValue(const QByteArray &header)
{
    quint32 v = 0;
    // Bytes missing from a short header count as 0.
    for (int i = 0; i < HeaderSize && i < header.size(); ++i)
        v |= quint32(quint8(header[i])) << (8 * i);
    return qint32(v);
}

int FirmwareFile::progressPercent(quint32 written, quint32 imageLength)
{
    if (imageLength == 0 || written >= imageLength)
        return 100;
    return int(quint64(written) * 100 / imageLength);
}
