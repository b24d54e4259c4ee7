#pragma once

#include "QuellanVexlinkGlobal.h"
#include "UavParamBlock.h"

#include <array>
#include <functional>
#include <vector>

// The 64-byte frame of the serial link, host to controller and controller to host.
using LinkFrame = std::array<quint8, 64>;

namespace LinkFrameLayout {
constexpr int Size = 64;
constexpr quint8 TxSync0 = 0xAB, TxSync1 = 0xCD;
constexpr quint8 RxSync0 = 0xBE, RxSync1 = 0xA0;
constexpr int Command = 4;
constexpr int DeviceId = 11;
constexpr int FirmwareVersion = 12;
constexpr int Roll = 35, Pitch = 37, Heading = 39;
constexpr int Head = 45;
constexpr int Payload = 46;
constexpr int PayloadSize = 16;
constexpr int CrcHigh = 62, CrcLow = 63;
constexpr int CrcCovered = 62;
}

// One-shot commands in byte 4.
namespace LinkCommand {
enum Value : quint8 {
    Idle = 0,
    WriteFlash = 2,
    Connect = 3,
    CalibVoltage = 6,
    TestBec = 7,
    CalibRcNeutral = 8,
    StartCalibRcScale = 9,
    StopCalibRcScale = 10,
    BindDsm = 11,
    CalibAccelerometer = 12,
    CalibGyroscope = 13,
    MotorTest1 = 16, MotorTest2, MotorTest3, MotorTest4, MotorTest5, MotorTest6, MotorTest7, MotorTest8,
    FailedFlag = 0x80
};
}

// What a frame carries, byte 45.
namespace SubframeHead {
enum Value : quint8 {
    Idle = 0,
    Upload1 = 1, Upload2, Upload3, Upload4, Upload5, Upload6, Upload7,
    Upload8, Upload9, Upload10, Upload11, Upload12, Upload13, Upload14,
    Read1 = 0x81, Read2, Read3, Read4, Read5, Read6, Read7,
    Read8, Read9, Read10, Read11, Read12, Read13, Read14,
    Telemetry0 = 0xC0, Telemetry1, Telemetry2, Telemetry3, Telemetry4
};
inline bool isUpload(quint8 h) { return h >= Upload1 && h <= Upload14; }
inline bool isRead(quint8 h) { return h >= Read1 && h <= Read14; }
inline bool isTelemetry(quint8 h) { return h >= Telemetry0 && h <= Telemetry4; }
}

// CRC-16/XMODEM: polynomial 0x1021, initial 0, not reflected, no final XOR. Computed a nibble at a time.
VEXLINK_EXPORT quint16 crc16Xmodem(const quint8 *data, size_t length);

// Builds the host frame for a pending command, a subframe head and the current block.
VEXLINK_EXPORT void assembleTxFrame(LinkFrame &frame, quint8 command, quint8 head, const UavParamBlock &block);

// True when bytes 62..63 hold the CRC of bytes 0..61.
VEXLINK_EXPORT bool frameCrcMatches(const LinkFrame &frame);

// Finds the controller's frames in the received byte stream: hunts for 0xBE 0xA0, collects 62 bytes and
// hands every frame whose checksum matches to the callback. The bytes of a frame that fails its checksum
// are searched again for a header, so one lost or stray byte costs one frame, not the stream.
class VEXLINK_EXPORT FrameReceiver
{
public:
    using FrameHandler = std::function<void(const LinkFrame &)>;

    void feed(const quint8 *data, size_t length, const FrameHandler &onFrame);
    void reset();

    quint16 syncState = 0;  // 0 hunting for 0xBE, 1 after 0xBE, 2 collecting
    quint16 syncIndex = 2;  // next position in rxFrame
    LinkFrame rxFrame = {};
    quint32 droppedFrames = 0;
};
