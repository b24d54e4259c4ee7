#pragma once

// The parameter block as tests look at it: its 210 bytes, its fields by name, and blocks of arbitrary bytes.

#include "UavParamBlock.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QtGlobal>

// The bytes of a block, to compare blocks and controller images byte for byte.
inline QByteArray blockBytes(const UavParamBlock &block = uavParam)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block));
}

// A field of the block by name; a test that names a field the block lacks stops at once.
inline const UavParamField &field(const char *name)
{
    const UavParamField *f = uavParamFieldByName(name);
    if (!f)
        qFatal("no field %s", name);
    return *f;
}

inline int fieldValue(const char *name, const UavParamBlock &block = uavParam)
{
    return uavParamFieldValue(block, field(name));
}

inline void setFieldValue(const char *name, int value, UavParamBlock &block = uavParam)
{
    setUavParamFieldValue(block, field(name), value);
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
