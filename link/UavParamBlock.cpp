/*
 * Serves the parameter block through two tables: one describes single fields by name, offset,
 * width and sign, the other says which block bytes travel in which 16-byte piece. Field access and
 * piece copies work directly on the block passed in, so nothing is cached and no call has to come
 * first. The link's shared data objects are defined here too.
 */
#include "UavParamBlock.h"

#include <cstring>
#include <type_traits>

// Static zero initialisation puts these in place before run-time constructors, so start-up order
// does not matter. The Vexlink constructor clears uavParam once more, and the link assembles its
// frames from this same object.
UavParamBlock uavParam = {};
qint8 g_rc_channel[RcFunction::LiveCount] = {};
qint16 g_voltage = 0;
double g_attitude_roll = 0.0;
double g_attitude_pitch = 0.0;
double g_attitude_heading = 0.0;
DiagnosisInfo g_diagnosisInfo = {};

namespace {

// Offset, width and sign are taken from the struct, so they cannot drift from it; offsets fit a
// quint8 because the block ends at 0xD1. F(lossVolt) becomes {"lossVolt", 0x4C, 2, false}.
#define F(name)                                                                                  \
    UavParamField{#name, quint8(offsetof(UavParamBlock, name)),                                   \
                  quint8(sizeof(UavParamBlock::name)),                                           \
                  std::is_signed_v<decltype(UavParamBlock::name)>}

// The block order is kept by hand: the build checks the number of entries, not their sequence.
const UavParamField fields[] = {
    F(servoTrim0), F(servoTrim1), F(servoTrim2), F(servoTrim3), F(servoTrim4), F(servoTrim5),
    F(servoTrim6), F(servoTrim7), F(servoTrim8), F(servoTrim9), F(servoTrim10), F(servoTrim11),
    F(servoRev0), F(servoRev1), F(servoRev2), F(servoRev3), F(servoRev4), F(servoRev5),
    F(servoRev6), F(servoRev7), F(servoRev8), F(servoRev9), F(servoRev10), F(servoRev11),
    F(rcRev0), F(rcRev1), F(rcRev2), F(rcRev3), F(rcRev4), F(rcRev5), F(rcRev6), F(rcRev7),
    F(rcRev8), F(rcRev9), F(rcRev10), F(rcRev11), F(rcRev12), F(rcRev13), F(rcRev14), F(rcRev15),
    F(rcRev16), F(rcRev17), F(rcRev18),
    F(motorIdel), F(tailServoType), F(swashServoType), F(tailLimitB), F(tailLimitA), F(ailLimit),
    F(eleLimit), F(collRatio), F(receiverType), F(modelType), F(motorType), F(swashPhase),
    F(installation), F(motorStopType), F(imuRotate),
    F(imuDistX), F(imuDistY), F(imuDistZ), F(gpsDistX), F(gpsDistY), F(gpsDistZ),
    F(governorStatus), F(waypointType), F(batteryCell), F(safeGard1), F(safeGard2), F(voltProtectSwitch),
    F(lossVolt), F(protectVolt1), F(protectVolt2),
    F(channelMapA), F(channelMapE), F(channelMapT), F(channelMapR), F(channelMapU), F(channelMapC),
    F(channelMap7), F(channelMap8), F(channelMap9), F(channelMap10), F(channelMap11), F(channelMap12),
    F(channelMap13), F(channelMap14), F(channelMap15), F(channelMap16), F(channelMap17), F(channelMap18),
    F(pKtotal), F(pKp), F(pKi), F(pKd), F(qKtotal), F(qKp), F(qKi), F(qKd),
    F(rKtotal), F(rKp), F(rKi), F(rKd), F(phiKtotal), F(phiKp), F(phiKi), F(phiKd),
    F(thetaKtotal), F(thetaKp), F(thetaKi), F(thetaKd), F(psiKtotal), F(psiKp), F(psiKi), F(psiKd),
    F(hKtotal), F(hKp), F(hKi), F(hKd), F(vKtotal), F(vKp), F(vKi), F(vKd),
    F(positionKtotal), F(positionKp), F(positionKi), F(positionKd),
    F(rpmKtotal), F(rpmKp), F(rpmKi), F(rpmKd),
    F(rpmCompensateColle), F(rpmCompensateCyclic), F(rpmCompensateTail),
    F(burstCoef), F(rollAgility), F(pitchAgility), F(leftSpin), F(rightSpin), F(accLeft), F(accRight),
    F(decLeft), F(decRight), F(accMainrotor), F(decMainrotor), F(deadbandRcRudder), F(deadbandGyroZ),
    F(deadbandRcMainrotor), F(deadbandGyroXY),
    F(tailCompensateColle), F(tailCompensateCyclic), F(tailCompensateColleZero),
    F(controlModeFunction1),
    F(vuKtotal), F(vuKp), F(vuKi), F(vuKd), F(sideDistKtotal), F(sideDistKp), F(sideDistKi), F(sideDistKd),
    F(iocEnable), F(iocFunctionLeft), F(iocFunctionMiddle), F(iocFunctionRight),
    F(flightTrimPhi), F(flightTrimTheta), F(invertFlight),
    F(intelligentGear), F(failType), F(gpsCruiseFailType), F(turnbackHeight),
    F(goHomeEnable), F(goHomeHeading), F(cruiseHeading),
    F(reachDistAlt), F(maxAutoSpin), F(maxPhi), F(maxTheta), F(maxVcruise), F(minVcruise),
    F(maxClimbrate), F(maxDeclinerate), F(maxThetaByhand),
    F(cruiseVHBuff), F(cruiseVUBuff), F(vhStickAcc), F(vhStickDec), F(vuStickAcc), F(vuStickDec),
    F(cruiseVHAcc), F(cruiseVHDec), F(cruiseVUAcc), F(cruiseVUDec),
    F(limitRadius), F(limitAlt), F(forbidAreaEnable), F(maxPhiByhand),
};
#undef F

// 186 one-byte and 12 two-byte fields give 186 + 24 = 210 bytes, the size of the block.
static_assert(sizeof(fields) / sizeof(fields[0]) == 198, "the block has 198 fields");

// Which block bytes each piece carries; pieces 6 and 14 are the irregular ones.
const ParamPiece pieces[ParamPieceCount] = {
    {{{0, 0x00, 16}, {0, 0, 0}}, 1},
    {{{0, 0x10, 16}, {0, 0, 0}}, 1},
    {{{0, 0x20, 16}, {0, 0, 0}}, 1},
    {{{0, 0x30, 16}, {0, 0, 0}}, 1},
    {{{0, 0x40, 16}, {0, 0, 0}}, 1},
    {{{0, 0x50, 2}, {2, 0x64, 14}}, 2},
    {{{0, 0x72, 16}, {0, 0, 0}}, 1},
    {{{0, 0x82, 16}, {0, 0, 0}}, 1},
    {{{0, 0x92, 16}, {0, 0, 0}}, 1},
    {{{0, 0xA2, 16}, {0, 0, 0}}, 1},
    {{{0, 0xB2, 16}, {0, 0, 0}}, 1},
    {{{0, 0xC2, 16}, {0, 0, 0}}, 1},
    {{{0, 0x52, 16}, {0, 0, 0}}, 1},
    {{{0, 0x62, 2}, {0, 0, 0}}, 1},
};

} // namespace

const UavParamField *uavParamFields()
{
    return fields;
}

int uavParamFieldCount()
{
    return int(sizeof(fields) / sizeof(fields[0]));
}

// Linear search with an exact, case-sensitive match on the spelling in the struct: "motorIdel" is
// found, "motorIdle" gives nullptr. The name passed in must not be null.
const UavParamField *uavParamFieldByName(const char *name)
{
    for (const UavParamField &f : fields) {
        if (std::strcmp(f.name, name) == 0)
            return &f;
    }
    return nullptr;
}

int uavParamFieldValue(const UavParamBlock &block, const UavParamField &field)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(&block) + field.offset;
    if (field.size == 1)
        return field.isSigned ? int(qint8(bytes[0])) : int(bytes[0]);
    // Joined low byte first, then cast to apply the sign: the bytes FE FF give 0xFFFE, which is -2
    // for a signed field and 65534 for an unsigned one.
    const quint16 raw = quint16(bytes[0] | (bytes[1] << 8));
    return field.isSigned ? int(qint16(raw)) : int(raw);
}

// Keeps the low 8 or 16 bits without clamping: 300 in a one-byte field becomes 44 (0x12C cut to
// 0x2C). Limit the value first with uavParamFieldMinimum and uavParamFieldMaximum.
void setUavParamFieldValue(UavParamBlock &block, const UavParamField &field, int value)
{
    auto *bytes = reinterpret_cast<quint8 *>(&block) + field.offset;
    bytes[0] = quint8(value & 0xFF);
    if (field.size == 2)
        bytes[1] = quint8((value >> 8) & 0xFF);
}

const ParamPiece &paramPiece(int piece)
{
    // Pieces count from 1 and the table from 0, so piece 6 is pieces[5]. Release builds drop the
    // assertion, which leaves the range to the caller.
    Q_ASSERT(piece >= 1 && piece <= ParamPieceCount);
    return pieces[piece - 1];
}

void writeParamPiece(const UavParamBlock &block, int piece, quint8 *payload)
{
    // Cleared first because piece 14 fills only two bytes; the other 14 would otherwise carry
    // whatever the buffer held.
    std::memset(payload, 0, ParamPieceSize);
    const auto *bytes = reinterpret_cast<const quint8 *>(&block);
    const ParamPiece &p = paramPiece(piece);
    for (int i = 0; i < p.runCount; ++i)
        std::memcpy(payload + p.runs[i].payloadStart, bytes + p.runs[i].blockOffset, p.runs[i].length);
}

// Changes only the block bytes its piece maps, so while a block is being read it mixes old and new
// values until all 14 pieces are in. Payload bytes outside the runs, such as 2 to 15 of piece 14,
// are ignored.
void readParamPiece(UavParamBlock &block, int piece, const quint8 *payload)
{
    auto *bytes = reinterpret_cast<quint8 *>(&block);
    const ParamPiece &p = paramPiece(piece);
    for (int i = 0; i < p.runCount; ++i)
        std::memcpy(bytes + p.runs[i].blockOffset, payload + p.runs[i].payloadStart, p.runs[i].length);
}
