/*
 * Defines the in-memory image of the controller's configuration and three ways into it: by struct
 * member, through a table of field descriptions, and in 16-byte pieces for the link. Outgoing
 * values pass from the struct through writeParamPiece into a payload, incoming ones from a payload
 * through readParamPiece back into the struct, and both directions use the same piece map. The
 * bytes are copied as they lie, so the struct layout is itself the data format. A change to it has
 * to be carried through the static assertions, the field table and the piece map together.
 */
#pragma once

#include "QuellanVexlinkGlobal.h"

#include <cstddef>
#include <cstdint>

#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
#error "the parameter block is mirrored byte for byte; a big-endian host needs byte swapping"
#endif

// The controller's configuration as one 210-byte image. Every byte belongs to exactly one field; two-byte
// fields are little-endian and lie at even offsets, exactly as the controller keeps them.
#pragma pack(push, 1)
struct UavParamBlock
{
    // The hexadecimal comments give the offset of the first field on their declaration; the fields
    // after it follow without padding.
    qint8 servoTrim0, servoTrim1, servoTrim2, servoTrim3, servoTrim4, servoTrim5,
          servoTrim6, servoTrim7, servoTrim8, servoTrim9, servoTrim10, servoTrim11;          // 0x00
    qint8 servoRev0, servoRev1, servoRev2, servoRev3, servoRev4, servoRev5,
          servoRev6, servoRev7, servoRev8, servoRev9, servoRev10, servoRev11;                // 0x0C
    // One flag for each of 19 functions, at 0x18 + K: rcRev7 lies at 0x1F. The channel map below
    // has only 18 bytes, so rcRev18 has no partner there.
    qint8 rcRev0, rcRev1, rcRev2, rcRev3, rcRev4, rcRev5, rcRev6, rcRev7, rcRev8, rcRev9,
          rcRev10, rcRev11, rcRev12, rcRev13, rcRev14, rcRev15, rcRev16, rcRev17, rcRev18;  // 0x18
    qint8 motorIdel;                                                                         // 0x2B
    qint8 tailServoType;
    qint8 swashServoType;
    qint8 tailLimitB;
    qint8 tailLimitA;
    qint8 ailLimit;                                                                          // 0x30
    qint8 eleLimit;
    qint8 collRatio;
    qint8 receiverType;
    qint8 modelType;                                                                         // 0x34
    qint8 motorType;
    qint8 swashPhase;
    qint8 installation;                                                                      // 0x37
    qint8 motorStopType;
    qint8 imuRotate;
    // The first two-byte fields. The 58 single bytes before them end at 0x39, which puts these on
    // even offsets; inserting one byte above would shift everything from here on. A value of -5 is
    // stored as FB FF.
    qint16 imuDistX, imuDistY, imuDistZ;                                                     // 0x3A
    qint16 gpsDistX, gpsDistY, gpsDistZ;                                                     // 0x40
    quint8 governorStatus;                                                                   // 0x46
    quint8 waypointType;
    quint8 batteryCell;
    quint8 safeGard1;                                                                        // 0x49
    quint8 safeGard2;
    quint8 voltProtectSwitch;
    quint16 lossVolt;                                                                        // 0x4C
    quint16 protectVolt1;                                                                    // 0x4E
    // The channel map that follows interrupts the piece order: piece 6 takes these two bytes and
    // then jumps to 0x64.
    quint16 protectVolt2;                                                                    // 0x50
    // These 18 map bytes travel last, in pieces 13 (0x52 to 0x61) and 14 (0x62 and 0x63). After
    // the first twelve pieces of a read they still hold their earlier values.
    quint8 channelMapA, channelMapE, channelMapT, channelMapR, channelMapU;                   // 0x52
    quint8 channelMapC;                                                                      // 0x57
    // From here the number in the name is one more than the RcFunction index: GoHome (6) uses
    // channelMap7 at 0x58, Ioc (7) uses channelMap8 at 0x59. The rcRev names carry the index
    // itself.
    quint8 channelMap7, channelMap8, channelMap9, channelMap10, channelMap11, channelMap12,
           channelMap13, channelMap14, channelMap15, channelMap16, channelMap17, channelMap18; // 0x58
    quint8 pKtotal, pKp, pKi, pKd;                                                           // 0x64
    quint8 qKtotal, qKp, qKi, qKd;                                                           // 0x68
    quint8 rKtotal, rKp, rKi, rKd;                                                           // 0x6C
    // This group is split in transport: phiKtotal and phiKp end piece 6, phiKi and phiKd begin
    // piece 7. The same happens to the vK group between pieces 7 and 8, so a single piece can
    // leave a group half updated.
    quint8 phiKtotal, phiKp, phiKi, phiKd;                                                   // 0x70
    quint8 thetaKtotal, thetaKp, thetaKi, thetaKd;                                           // 0x74
    quint8 psiKtotal, psiKp, psiKi, psiKd;                                                   // 0x78
    quint8 hKtotal, hKp, hKi, hKd;                                                           // 0x7C
    quint8 vKtotal, vKp, vKi, vKd;                                                           // 0x80
    quint8 positionKtotal, positionKp, positionKi, positionKd;                               // 0x84
    // Signed, unlike the nine gain groups before it: the byte 0x90 reads as -112 here and as 144
    // there.
    qint8 rpmKtotal, rpmKp, rpmKi, rpmKd;                                                    // 0x88
    qint8 rpmCompensateColle, rpmCompensateCyclic, rpmCompensateTail;                        // 0x8C
    quint8 burstCoef, rollAgility, pitchAgility, leftSpin, rightSpin, accLeft, accRight,    // 0x8F
           decLeft, decRight, accMainrotor, decMainrotor, deadbandRcRudder, deadbandGyroZ,
           deadbandRcMainrotor, deadbandGyroXY;
    qint8 tailCompensateColle, tailCompensateCyclic, tailCompensateColleZero;                // 0x9E
    quint8 controlModeFunction1;                                                             // 0xA1
    quint8 vuKtotal, vuKp, vuKi, vuKd;                                                       // 0xA2
    quint8 sideDistKtotal, sideDistKp, sideDistKi, sideDistKd;                               // 0xA6
    quint8 iocEnable;                                                                        // 0xAA
    quint8 iocFunctionLeft, iocFunctionMiddle, iocFunctionRight;                             // 0xAB
    // Three signed bytes among unsigned neighbours; code that walks the block must take the sign
    // from the field table, not from the surrounding fields.
    qint8 flightTrimPhi, flightTrimTheta, invertFlight;                                      // 0xAE
    quint8 intelligentGear;                                                                  // 0xB1
    quint8 failType;                                                                         // 0xB2
    quint8 gpsCruiseFailType;
    // The two single bytes at 0xB2 and 0xB3 keep this field on an even offset.
    quint16 turnbackHeight;                                                                  // 0xB4
    quint8 goHomeEnable;                                                                     // 0xB6
    quint8 goHomeHeading;
    quint8 cruiseHeading;
    quint8 reachDistAlt, maxAutoSpin, maxPhi, maxTheta, maxVcruise, minVcruise,              // 0xB9
           maxClimbrate, maxDeclinerate;
    quint8 maxThetaByhand;                                                                   // 0xC1
    quint8 cruiseVHBuff, cruiseVUBuff, vhStickAcc, vhStickDec, vuStickAcc, vuStickDec,       // 0xC2
           cruiseVHAcc, cruiseVHDec, cruiseVUAcc, cruiseVUDec;
    // Low byte first: 300 is stored as 2C at 0xCC and 01 at 0xCD.
    quint16 limitRadius;                                                                     // 0xCC
    quint16 limitAlt;                                                                        // 0xCE
    quint8 forbidAreaEnable;                                                                 // 0xD0
    // The last byte of the block, index 209, and also the last byte of piece 12.
    quint8 maxPhiByhand;                                                                     // 0xD1
};

// Sensor read-outs of the controller's diagnosis answer.
struct DiagnosisInfo
{
    // Packing gives the struct an alignment of 1, so these floats may lie at addresses a plain
    // float pointer does not allow; access them as members. Seven floats and one byte make 29
    // bytes, with no padding to 32.
    float gyroX, gyroY, gyroZ;   // degrees per second
    float accX, accY, accZ;      // m/s^2
    float altitude;              // metres
    quint8 compassError;         // raw
};
#pragma pack(pop)

// The size alone would not reveal two fields that changed places, so the offsets are checked at
// many points as well. The controller's layout is the fixed side: when an assertion fails, the
// struct is what has to be corrected, not the number.
static_assert(sizeof(UavParamBlock) == 210, "the parameter block is 210 bytes");
static_assert(offsetof(UavParamBlock, servoRev0) == 0x0C);
static_assert(offsetof(UavParamBlock, rcRev0) == 0x18);
static_assert(offsetof(UavParamBlock, rcRev18) == 0x2A);
static_assert(offsetof(UavParamBlock, motorIdel) == 0x2B);
static_assert(offsetof(UavParamBlock, receiverType) == 0x33);
static_assert(offsetof(UavParamBlock, modelType) == 0x34);
static_assert(offsetof(UavParamBlock, installation) == 0x37);
static_assert(offsetof(UavParamBlock, imuRotate) == 0x39);
static_assert(offsetof(UavParamBlock, imuDistX) == 0x3A);
static_assert(offsetof(UavParamBlock, gpsDistX) == 0x40);
static_assert(offsetof(UavParamBlock, gpsDistZ) == 0x44);
static_assert(offsetof(UavParamBlock, governorStatus) == 0x46);
static_assert(offsetof(UavParamBlock, safeGard1) == 0x49);
static_assert(offsetof(UavParamBlock, voltProtectSwitch) == 0x4B);
static_assert(offsetof(UavParamBlock, lossVolt) == 0x4C);
static_assert(offsetof(UavParamBlock, protectVolt1) == 0x4E);
static_assert(offsetof(UavParamBlock, protectVolt2) == 0x50);
static_assert(offsetof(UavParamBlock, channelMapA) == 0x52);
static_assert(offsetof(UavParamBlock, channelMapC) == 0x57);
static_assert(offsetof(UavParamBlock, channelMap7) == 0x58);
static_assert(offsetof(UavParamBlock, channelMap18) == 0x63);
static_assert(offsetof(UavParamBlock, pKtotal) == 0x64);
static_assert(offsetof(UavParamBlock, qKtotal) == 0x68);
static_assert(offsetof(UavParamBlock, rKi) == 0x6E);
static_assert(offsetof(UavParamBlock, phiKtotal) == 0x70);
static_assert(offsetof(UavParamBlock, thetaKtotal) == 0x74);
static_assert(offsetof(UavParamBlock, psiKtotal) == 0x78);
static_assert(offsetof(UavParamBlock, hKtotal) == 0x7C);
static_assert(offsetof(UavParamBlock, vKtotal) == 0x80);
static_assert(offsetof(UavParamBlock, positionKtotal) == 0x84);
static_assert(offsetof(UavParamBlock, rpmKtotal) == 0x88);
static_assert(offsetof(UavParamBlock, rpmCompensateColle) == 0x8C);
static_assert(offsetof(UavParamBlock, burstCoef) == 0x8F);
static_assert(offsetof(UavParamBlock, deadbandGyroXY) == 0x9D);
static_assert(offsetof(UavParamBlock, tailCompensateColle) == 0x9E);
static_assert(offsetof(UavParamBlock, controlModeFunction1) == 0xA1);
static_assert(offsetof(UavParamBlock, vuKtotal) == 0xA2);
static_assert(offsetof(UavParamBlock, sideDistKtotal) == 0xA6);
static_assert(offsetof(UavParamBlock, iocEnable) == 0xAA);
static_assert(offsetof(UavParamBlock, iocFunctionLeft) == 0xAB);
static_assert(offsetof(UavParamBlock, flightTrimPhi) == 0xAE);
static_assert(offsetof(UavParamBlock, intelligentGear) == 0xB1);
static_assert(offsetof(UavParamBlock, failType) == 0xB2);
static_assert(offsetof(UavParamBlock, turnbackHeight) == 0xB4);
static_assert(offsetof(UavParamBlock, goHomeEnable) == 0xB6);
static_assert(offsetof(UavParamBlock, cruiseHeading) == 0xB8);
static_assert(offsetof(UavParamBlock, reachDistAlt) == 0xB9);
static_assert(offsetof(UavParamBlock, maxDeclinerate) == 0xC0);
static_assert(offsetof(UavParamBlock, maxThetaByhand) == 0xC1);
static_assert(offsetof(UavParamBlock, cruiseVHBuff) == 0xC2);
static_assert(offsetof(UavParamBlock, cruiseVUDec) == 0xCB);
static_assert(offsetof(UavParamBlock, limitRadius) == 0xCC);
static_assert(offsetof(UavParamBlock, limitAlt) == 0xCE);
static_assert(offsetof(UavParamBlock, forbidAreaEnable) == 0xD0);
static_assert(offsetof(UavParamBlock, maxPhiByhand) == 0xD1);
static_assert(sizeof(DiagnosisInfo) == 29, "DiagnosisInfo is packed");

// One field of the block, for code that walks the block as a table (files, generic editors, tests).
struct UavParamField
{
    // The member's spelling in the struct, held in a string literal, so the pointer stays valid
    // while the library is loaded.
    const char *name;
    // Counted in bytes from the start of the block; the highest is 209, which leaves room in 8
    // bits only up to 255.
    quint8 offset;
    quint8 size;      // 1 or 2
    bool isSigned;
};

// The 198 fields in block order.
VEXLINK_EXPORT const UavParamField *uavParamFields();
// The table has no end marker, so loops over uavParamFields() need this count.
VEXLINK_EXPORT int uavParamFieldCount();
// Gives nullptr for an unknown name, so check the result before passing it on as a field
// reference.
VEXLINK_EXPORT const UavParamField *uavParamFieldByName(const char *name);
// Reads or writes a field as an integer, little-endian and with the field's sign.
VEXLINK_EXPORT int uavParamFieldValue(const UavParamBlock &block, const UavParamField &field);
VEXLINK_EXPORT void setUavParamFieldValue(UavParamBlock &block, const UavParamField &field, int value);
// The range of values a field holds, by its width and sign.
inline int uavParamFieldMinimum(const UavParamField &field)
{
    // The limits of the storage, not of the meaning: goHomeHeading gives 0 to 255 although its
    // value set holds only 1 and 2.
    return field.isSigned ? (field.size == 1 ? -128 : -32768) : 0;
}
inline int uavParamFieldMaximum(const UavParamField &field)
{
    // For example, imuDistX gives 32767 and limitAlt 65535.
    return field.isSigned ? (field.size == 1 ? 127 : 32767) : (field.size == 1 ? 255 : 65535);
}

// Value sets of block fields.
namespace ModelType {
// Zero is not in this set, so a block still zeroed matches no model; a switch over the field needs
// a branch for that.
enum Value : qint8 {
    QuadRotorI = 11, QuadRotorX = 12, HexaRotorI = 13, HexaRotorV = 14, HexaRotorIY = 15,
    HexaRotorY = 16, OctoRotorX = 17, OctoRotorI = 18, OctoRotorV = 19
};
}
namespace MountOrientation {
// The values have gaps, so they cannot serve as list positions; a selection list has to map
// between the two.
enum Value : qint8 { Left = 1, Right = 11, Forward = 17, Back = 21 };
}
namespace ReceiverType {
// Zero is a valid member here: a cleared block reads as Convention, which cannot be told apart
// from a real setting by the value alone.
enum Value : qint8 { Convention = 0, Sbus = 1, Dsm2_1 = 2, Dsm2_2 = 3, DsmJ = 4, DsmX_1 = 5, DsmX_2 = 6 };
}
namespace MotorIdleLevel {
// Starts at 1, so a zero-based list position needs 1 added, and a cleared block matches no level.
enum Value : qint8 { Lowest = 1, Lower = 2, Recommended = 3, Higher = 4, Highest = 5 };
}
namespace FailSafeMethod {
enum Value : quint8 { Hover = 0, GoHome = 1 };
}
namespace GoHomeHeading {
// Zero stands for neither direction, so a cleared block has no valid heading choice yet.
enum Value : quint8 { Towards = 1, Backwards = 2 };
}
namespace IocFunction {
enum Value : quint8 { Idle = 0, CourseLock = 1, HomeLock = 2, PointOfInterest = 3 };
}

// Index of an RC function: reverse flag rcRevK, channel-map byte at 0x52 + K, live value g_rc_channel[K].
namespace RcFunction {
// Names only the first 14 indexes. The underlying type is int because the values serve as array
// indexes and offsets, not as bytes stored in the block.
enum Value : int {
    A = 0, E = 1, T = 2, R = 3, U = 4, C = 5, GoHome = 6, Ioc = 7, Gear = 8,
    GimbalTilt = 9, CamSwitch = 10, OsdSwitch = 11, Aux1 = 12, Aux2 = 13
};
// The three counts differ, so check an index against the count of the data it is used on. Index 15
// has a reverse flag at 0x27 and a map byte at 0x61 but no live value; index 18 has only the
// reverse flag.
constexpr int LiveCount = 14;        // entries of g_rc_channel
constexpr int ChannelMapCount = 18;  // functions with a channel-map byte
constexpr int ReverseCount = 19;     // functions with a reverse flag
}

// The fourteen 16-byte pieces in which the block travels. A piece is one or two runs of block bytes.
struct ParamPieceRun
{
    // A run must stay inside both buffers, because the copies do not check it: payloadStart +
    // length is at most 16 and blockOffset + length at most 210. The second run of piece 6 is {2,
    // 0x64, 14}, which fills payload bytes 2 to 15.
    quint8 payloadStart;
    quint8 blockOffset;
    quint8 length;
};
struct ParamPiece
{
    // Two runs are needed only by piece 6; elsewhere the second entry is zero and is not read. The
    // runs cover each block byte once and never cut a two-byte field in half.
    ParamPieceRun runs[2];
    int runCount;
};
// Thirteen full pieces and the two bytes of piece 14 make 13 * 16 + 2 = 210.
constexpr int ParamPieceCount = 14;
constexpr int ParamPieceSize = 16;
// Piece 1..14.
VEXLINK_EXPORT const ParamPiece &paramPiece(int piece);
// Copies upload piece `piece` (1..14) of `block` into `payload` (16 bytes, unused bytes 0).
VEXLINK_EXPORT void writeParamPiece(const UavParamBlock &block, int piece, quint8 *payload);
// Copies the 16-byte payload of read piece `piece` (1..14) into `block`.
VEXLINK_EXPORT void readParamPiece(UavParamBlock &block, int piece, const quint8 *payload);

// The exported data objects. Zero at load; the link writes them on the GUI thread.
extern VEXLINK_EXPORT UavParamBlock uavParam;
// Indexed by RcFunction and valid for 0 to 13 only. Like the other objects here it has no lock, so
// reading it on the GUI thread avoids seeing an update half done.
extern VEXLINK_EXPORT qint8 g_rc_channel[RcFunction::LiveCount];
extern VEXLINK_EXPORT qint16 g_voltage;
extern VEXLINK_EXPORT double g_attitude_roll;
extern VEXLINK_EXPORT double g_attitude_pitch;
extern VEXLINK_EXPORT double g_attitude_heading;
extern VEXLINK_EXPORT DiagnosisInfo g_diagnosisInfo;
