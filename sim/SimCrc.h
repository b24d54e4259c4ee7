#pragma once

#include <cstddef>
#include <cstdint>

// The simulator computes its checksums on its own, bit by bit, so that a fault in the program's
// table-driven code cannot hide behind the same fault here.
inline uint16_t simCrc16Xmodem(const uint8_t *data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}
