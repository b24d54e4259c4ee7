#pragma once

#include "FlashwellGlobal.h"

#include <QByteArray>

// The firmware file "*.qfwb": a 4-byte header word the host does not interpret, then the image.
class FLASHWELL_EXPORT FirmwareFile
{
public:
    static constexpr int HeaderSize = 4;
    static constexpr quint32 ImageAlignment = 16;

    // The image length of a file of `fileSize` bytes, when the file is acceptable: at least the header,
    // an image that fits in 32 bits and is a multiple of 16 bytes long (0 included).
    static bool imageLength(qint64 fileSize, quint32 *length);

    // The header word as the user interface shows it: the first four bytes as a little-endian integer.
    static qint32 headerValue(const QByteArray &header);

    // Percent of the image written once `written` bytes are in, rounded down; 64-bit arithmetic, so large
    // images do not overflow. An empty image is complete.
    static int progressPercent(quint32 written, quint32 imageLength);
};
