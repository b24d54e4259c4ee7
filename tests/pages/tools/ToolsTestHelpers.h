#pragma once

#include "UavParamBlock.h"

#include <QByteArray>
#include <QRandomGenerator>

// The 210 bytes of a parameter block, to compare blocks and controller images byte for byte.
inline QByteArray bytesOf(const UavParamBlock &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), sizeof block);
}

// A block of arbitrary bytes, the same for the same seed.
inline UavParamBlock randomBlock(quint32 seed)
{
    UavParamBlock block;
    QRandomGenerator random(seed);
    auto *bytes = reinterpret_cast<quint8 *>(&block);
    for (size_t i = 0; i < sizeof block; ++i)
        bytes[i] = quint8(random.bounded(256));
    return block;
}
