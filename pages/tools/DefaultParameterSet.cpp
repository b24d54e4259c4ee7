/*
 * Builds a complete default parameter block from a sparse table of field names and values. The
 * table is copied once into a shared list, and filling a block first clears it, then looks up each
 * listed name and writes its value through the field descriptor. Fields missing from the table
 * therefore end up as 0, as channelMapC does.
 */
#include "DefaultParameterSet.h"

#include <cstring>

namespace {

// Names are matched as text at run time, so an entry must be spelled exactly as the block's field
// table has it. Values are raw field units: lossVolt 1260 stands for 12.60 V. Dropping an entry
// does not keep the old setting, it makes that default 0.
const DefaultParameterSet::Value nonZero[] = {
    // Servo reverses: 1 normal, -1 reversed.
    {"servoRev0", 1}, {"servoRev1", -1}, {"servoRev2", -1}, {"servoRev3", 1}, {"servoRev4", 1},
    {"servoRev5", 1}, {"servoRev6", 1}, {"servoRev7", 1}, {"servoRev8", 1}, {"servoRev9", 1},
    {"servoRev10", 1}, {"servoRev11", 1},
    // RC reverses: all normal.
    {"rcRev0", 1}, {"rcRev1", 1}, {"rcRev2", 1}, {"rcRev3", 1}, {"rcRev4", 1}, {"rcRev5", 1}, {"rcRev6", 1},
    {"rcRev7", 1}, {"rcRev8", 1}, {"rcRev9", 1}, {"rcRev10", 1}, {"rcRev11", 1}, {"rcRev12", 1},
    {"rcRev13", 1}, {"rcRev14", 1}, {"rcRev15", 1}, {"rcRev16", 1}, {"rcRev17", 1}, {"rcRev18", 1},
    {"motorIdel", MotorIdleLevel::Recommended},
    {"tailServoType", 1}, {"swashServoType", 1}, {"tailLimitB", 64}, {"tailLimitA", 64},
    {"ailLimit", 112}, {"eleLimit", 112}, {"collRatio", 50},
    {"modelType", ModelType::QuadRotorX},
    {"installation", MountOrientation::Forward},
    {"motorStopType", 1},  // cut-off "Intelligent"
    {"batteryCell", 3},
    {"safeGard2", 1},
    // Hundredths of a volt: 12.60 V, 11.00 V, 10.50 V.
    {"lossVolt", 1260}, {"protectVolt1", 1100}, {"protectVolt2", 1050},
    // Channels 1 to 5, C unmapped, the rest on channels 6 to 17.
    {"channelMapA", 1}, {"channelMapE", 2}, {"channelMapT", 3}, {"channelMapR", 4}, {"channelMapU", 5},
    {"channelMap7", 6}, {"channelMap8", 7}, {"channelMap9", 8}, {"channelMap10", 9}, {"channelMap11", 10},
    {"channelMap12", 11}, {"channelMap13", 12}, {"channelMap14", 13}, {"channelMap15", 14},
    {"channelMap16", 15}, {"channelMap17", 16}, {"channelMap18", 17},
    // Gains.
    {"pKtotal", 30}, {"pKp", 40}, {"pKi", 20}, {"pKd", 70},
    {"qKtotal", 30}, {"qKp", 40}, {"qKi", 20}, {"qKd", 70},
    {"rKtotal", 60}, {"rKp", 150}, {"rKi", 25}, {"rKd", 30},
    {"phiKtotal", 20}, {"phiKp", 15},
    {"thetaKtotal", 20}, {"thetaKp", 15},
    {"psiKtotal", 20}, {"psiKp", 15},
    {"hKtotal", 50}, {"hKp", 100}, {"hKi", 7}, {"hKd", 60},
    {"vKtotal", 20}, {"vKp", 20}, {"vKi", 30}, {"vKd", 15},
    {"positionKtotal", 20}, {"positionKp", 30}, {"positionKd", 50},
    {"rpmKtotal", 30}, {"rpmKp", 20}, {"rpmKi", 80}, {"rpmKd", 20},
    {"rpmCompensateColle", 60}, {"rpmCompensateCyclic", 40},
    {"rollAgility", 24}, {"pitchAgility", 24},
    {"leftSpin", 15}, {"rightSpin", 15}, {"accLeft", 15}, {"decLeft", 10}, {"decRight", 10},
    {"decMainrotor", 60},
    {"deadbandRcRudder", 40}, {"deadbandRcMainrotor", 40},
    {"vuKtotal", 30}, {"vuKp", 60}, {"vuKi", 40}, {"vuKd", 24},
    {"sideDistKtotal", 10}, {"sideDistKp", 30}, {"sideDistKi", 20}, {"sideDistKd", 30},
    {"iocFunctionMiddle", IocFunction::CourseLock}, {"iocFunctionRight", IocFunction::HomeLock},
    {"failType", FailSafeMethod::GoHome},
    {"gpsCruiseFailType", 1},
    {"turnbackHeight", 20},  // m
    {"goHomeEnable", 1},
    {"goHomeHeading", GoHomeHeading::Backwards},
    {"cruiseHeading", 10},
    {"reachDistAlt", 1}, {"maxAutoSpin", 15}, {"maxPhi", 35}, {"maxTheta", 35}, {"maxVcruise", 20},
    {"maxClimbrate", 6}, {"maxDeclinerate", 3},
    {"maxThetaByhand", 35},
    {"cruiseVHBuff", 20}, {"cruiseVUBuff", 20}, {"vhStickAcc", 60}, {"vhStickDec", 60}, {"vuStickAcc", 7},
    {"vuStickDec", 20}, {"cruiseVHAcc", 20}, {"cruiseVHDec", 20}, {"cruiseVUAcc", 20}, {"cruiseVUDec", 20},
    {"limitRadius", 300}, {"limitAlt", 120},  // m
    {"forbidAreaEnable", 1},
    {"maxPhiByhand", 35},
};

} // namespace

const QList<DefaultParameterSet::Value> &DefaultParameterSet::nonZeroValues()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<Value> values(std::begin(nonZero), std::end(nonZero));
    return values;
}

void DefaultParameterSet::fill(UavParamBlock &block)
{
    // Must come before the loop, which writes only the listed fields; without it the others would
    // keep what the caller's block held. With it, servoRev1 goes from any old value to 0 and then
    // to -1.
    std::memset(&block, 0, sizeof block);
    for (const Value &v : nonZeroValues()) {
        const UavParamField *field = uavParamFieldByName(v.field);
        // Catches a table name without a matching field in builds with assertions on, and reports
        // that name; the next line dereferences the pointer.
        Q_ASSERT_X(field, "DefaultParameterSet", v.field);
        setUavParamFieldValue(block, *field, v.value);
    }
}
