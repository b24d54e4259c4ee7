#pragma once

#include "FlashwellGlobal.h"

#include <QByteArray>

// Payload byte 0 of a request: the bootloader command.
namespace BootloaderCommand {
enum Value : quint8 {
    Connect = 1,
    Check = 2,
    EraseFlash = 3,
    LoadData = 4,
    AppHead = 5,
    GoToApp = 6
};
}

// Reply byte 4. Values 1 to 6 acknowledge the command of the same number; 0x11 and up are errors.
// RecvCheckError and Timeout are also produced by the host when no valid reply arrives.
namespace BootloaderStatus {
enum Value : quint8 {
    ConnectOk = 1,
    CheckOk = 2,
    EraseFlashOk = 3,
    LoadDataOk = 4,
    AppHeadOk = 5,
    GoToAppOk = 6,
    EraseError = 0x11,
    CheckError = 0x12,
    FileSizeError = 0x13,
    LengthError = 0x14,
    FlashError = 0x15,
    SendCheckError = 0x16,
    RecvCheckError = 0x17,
    HeadError = 0x18,
    AddressError = 0x19,
    Timeout = 0x1A,
    GoToAppError = 0x1B,
    StateError = 0x1C
};
}

namespace BootloaderFrame {
constexpr quint8 Sync0 = 0xEB, Sync1 = 0x90;
constexpr int HeaderSize = 4;           // sync, sync, length, length
constexpr int CrcSize = 2;
constexpr int ReplySize = 11;           // header, status, 32-bit value, CRC
constexpr int ReplyPayloadSize = 5;     // status and 32-bit value: the only length a reply has
constexpr int MaxPayloadSize = 255;
// The parser's output: one reply's payload and CRC.
constexpr int ParserOutputSize = ReplyPayloadSize + CrcSize;
constexpr int BlockSize = 128;          // image bytes per LoadData request (and in the Check request)
constexpr quint32 RequiredVersion = 11; // the bootloader version this host speaks to
constexpr int ConnectWaitMs = 20;
}

// The bootloader protocol without any I/O: CRC, request frames and their payloads, the reply parser.
class FLASHWELL_EXPORT BootloaderCodec
{
public:
    // CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR), four bits at a time.
    static quint16 crc16(const quint8 *data, quint32 length);

    // The whole request frame for a payload: EB 90 L L payload CRC(high, low).
    static QByteArray requestFrame(const QByteArray &payload);

    // Payloads of the six commands. Numbers are 32-bit little-endian; offsets count from the first image
    // byte (byte 4 of the firmware file).
    static QByteArray connectPayload(const QByteArray &fileHeader);
    static QByteArray checkPayload(const QByteArray &firstImageBytes);
    static QByteArray eraseFlashPayload(quint32 imageLength);
    static QByteArray loadDataPayload(quint32 offset, const QByteArray &block);
    static QByteArray appHeadPayload();
    static QByteArray goToAppPayload();

    // The reply parser: scans `count` bytes of `in` for a reply frame (EB 90 05 05, five payload bytes, a
    // correct CRC) and copies the payload and CRC of the first one to `out` (ParserOutputSize bytes).
    // True when one was found; `out` is then left alone by whatever follows, and untouched otherwise.
    // Frames of any other length are no replies.
    static bool parse(int count, const quint8 *in, quint8 *out);

    // What a read of exactly one reply's length holds: ReplySize bytes with a valid frame give its status
    // and value; fewer or more bytes give Timeout, no valid frame RecvCheckError (`value` is then left
    // alone). `framed` tells whether a valid frame was found, since the device may send RecvCheckError
    // itself. The job does not read so: it finds replies across reads with BootloaderReplyFinder.
    static quint8 decodeReply(const QByteArray &bytes, quint32 *value, bool *framed = nullptr);

    // A reply frame as the bootloader sends it (for tests and the benchmark's checks).
    static QByteArray replyFrame(quint8 status, quint32 value);
};
