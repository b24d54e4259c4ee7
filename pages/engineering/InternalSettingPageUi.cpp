/*
 * Builds the widgets of the engineering parameter page from constant tables instead of one block
 * of code per control. setupUi() walks the spin box rows in order, creating tab pages' contents,
 * group boxes, captions, boxes and command buttons, then has retranslateUi() fill in the texts and
 * connectSlotsByName() join the controls to the page's slots. The position of a row in its table
 * is the shared key: labels, spinBoxes and pushButtons hold the widget of row i at index i, and
 * later lookups rely on that. spinBox() and containerWidget() give results that depend on
 * setupUi() having run.
 */
#include "InternalSettingPageUi.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstring>

namespace {

// Sizes shared by the controls, in pixels, so the tables carry no such column. Boxes and captions
// have the same height and take the same y from their row, which keeps a caption vertically
// centred on its box. Changing one height without the other breaks that.
constexpr int SpinBoxWidth = 61;
constexpr int SpinBoxHeight = 22;
constexpr int LabelHeight = 22;
constexpr int ButtonHeight = 23;

// Gives the index of the tab page on which a container sits, directly or through a group box:
// ServoRev lies on the first tab and gives 0, ChannelMap gives 1, Param5 gives 4. The numbers must
// agree with the order of tabRows() and of the page arrays in setupUi() and retranslateUi(),
// because they index both.
int tabOf(InternalSettingPageUi::Container container)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a container is added. Until it gets a case of its own, a new container would land
    // on the last tab through the final return.
    switch (container) {
    case InternalSettingPageUi::Param1:
    case InternalSettingPageUi::ServoTrim:
    case InternalSettingPageUi::ServoRev:
    case InternalSettingPageUi::RcRev:
        return 0;
    case InternalSettingPageUi::Param2:
    case InternalSettingPageUi::ChannelMap:
        return 1;
    case InternalSettingPageUi::Param3:
        return 2;
    case InternalSettingPageUi::Param4:
        return 3;
    case InternalSettingPageUi::Param5:
        break;
    }
    return 4;
}

} // namespace

// Rows in creation order. Positions inside a group box are relative to the group box. The field column
// belongs to the page, which binds each box to that field of the parameter block.
const InternalSettingPageUi::SpinBoxRow *InternalSettingPageUi::spinBoxRows()
{
    // The columns are container, object name, field name, box x and y, minimum, maximum, caption
    // object name, caption x and width, alignment and caption text. The caption has no y of its
    // own. Only the Level Swash row has a null field name, so code that reads this column must
    // allow for null. QT_TR_NOOP marks the text for the translation tools but leaves the literal
    // as it is; the lookup happens in retranslateUi(). The object name is also half of a slot
    // name, so renaming a box here cuts it off from its slot.
    static const SpinBoxRow rows[] = {
        // "Param1", group box "Servo Trim"
        {ServoTrim, "spinBoxServoTrim0", "servoTrim0", 60, 20, -125, 125, "label", 30, 41, Plain, QT_TR_NOOP("trim0")},
        {ServoTrim, "spinBoxServoTrim1", "servoTrim1", 190, 20, -125, 125, "label_2", 160, 41, Plain, QT_TR_NOOP("trim1")},
        {ServoTrim, "spinBoxServoTrim2", "servoTrim2", 320, 20, -125, 125, "label_3", 290, 41, Plain, QT_TR_NOOP("trim2")},
        {ServoTrim, "spinBoxServoTrim3", "servoTrim3", 450, 20, -125, 125, "label_4", 420, 41, Plain, QT_TR_NOOP("trim3")},
        {ServoTrim, "spinBoxServoTrim4", "servoTrim4", 580, 20, -125, 125, "label_5", 550, 31, Plain, QT_TR_NOOP("trim4")},
        {ServoTrim, "spinBoxServoTrim5", "servoTrim5", 710, 20, -125, 125, "label_6", 680, 41, Plain, QT_TR_NOOP("trim5")},
        {ServoTrim, "spinBoxServoTrim11", "servoTrim11", 710, 50, -125, 125, "label_12", 670, 41, Plain, QT_TR_NOOP("trim11")},
        {ServoTrim, "spinBoxServoTrim9", "servoTrim9", 450, 50, -125, 125, "label_8", 420, 41, Plain, QT_TR_NOOP("trim9")},
        {ServoTrim, "spinBoxServoTrim10", "servoTrim10", 580, 50, -125, 125, "label_11", 540, 41, Plain, QT_TR_NOOP("trim10")},
        {ServoTrim, "spinBoxServoTrim6", "servoTrim6", 60, 50, -125, 125, "label_10", 30, 41, Plain, QT_TR_NOOP("trim6")},
        {ServoTrim, "spinBoxServoTrim7", "servoTrim7", 190, 50, -125, 125, "label_9", 160, 41, Plain, QT_TR_NOOP("trim7")},
        {ServoTrim, "spinBoxServoTrim8", "servoTrim8", 320, 50, -125, 125, "label_7", 290, 41, Plain, QT_TR_NOOP("trim8")},

        // "Param1", group box "Servo Rev"
        {ServoRev, "spinBoxServoRev0", "servoRev0", 60, 20, -1, 1, "label_13", 30, 41, Plain, QT_TR_NOOP("rev0")},
        {ServoRev, "spinBoxServoRev1", "servoRev1", 190, 20, -1, 1, "label_14", 160, 41, Plain, QT_TR_NOOP("rev1")},
        {ServoRev, "spinBoxServoRev2", "servoRev2", 320, 20, -1, 1, "label_15", 290, 41, Plain, QT_TR_NOOP("rev2")},
        {ServoRev, "spinBoxServoRev3", "servoRev3", 450, 20, -1, 1, "label_16", 420, 41, Plain, QT_TR_NOOP("rev3")},
        {ServoRev, "spinBoxServoRev4", "servoRev4", 580, 20, -1, 1, "label_17", 550, 41, Plain, QT_TR_NOOP("rev4")},
        {ServoRev, "spinBoxServoRev5", "servoRev5", 710, 20, -1, 1, "label_18", 680, 41, Plain, QT_TR_NOOP("rev5")},
        {ServoRev, "spinBoxServoRev11", "servoRev11", 710, 50, -1, 1, "label_24", 680, 41, Plain, QT_TR_NOOP("rev11")},
        {ServoRev, "spinBoxServoRev9", "servoRev9", 450, 50, -1, 1, "label_20", 420, 41, Plain, QT_TR_NOOP("rev9")},
        {ServoRev, "spinBoxServoRev10", "servoRev10", 580, 50, -1, 1, "label_23", 550, 41, Plain, QT_TR_NOOP("rev10")},
        {ServoRev, "spinBoxServoRev6", "servoRev6", 60, 50, -1, 1, "label_22", 30, 41, Plain, QT_TR_NOOP("rev6")},
        {ServoRev, "spinBoxServoRev7", "servoRev7", 190, 50, -1, 1, "label_21", 160, 41, Plain, QT_TR_NOOP("rev7")},
        {ServoRev, "spinBoxServoRev8", "servoRev8", 320, 50, -1, 1, "label_19", 290, 41, Plain, QT_TR_NOOP("rev8")},

        // "Param1", group box "Rc Rev"
        {RcRev, "spinBoxRcRev0", "rcRev0", 60, 20, -1, 1, "label_25", 30, 41, Plain, QT_TR_NOOP("rev0")},
        {RcRev, "spinBoxRcRev1", "rcRev1", 190, 20, -1, 1, "label_26", 160, 41, Plain, QT_TR_NOOP("rev1")},
        {RcRev, "spinBoxRcRev2", "rcRev2", 320, 20, -1, 1, "label_27", 290, 41, Plain, QT_TR_NOOP("rev2")},
        {RcRev, "spinBoxRcRev3", "rcRev3", 450, 20, -1, 1, "label_28", 420, 41, Plain, QT_TR_NOOP("rev3")},
        {RcRev, "spinBoxRcRev4", "rcRev4", 580, 20, -1, 1, "label_29", 550, 41, Plain, QT_TR_NOOP("rev4")},
        {RcRev, "spinBoxRcRev5", "rcRev5", 710, 20, -1, 1, "label_30", 680, 41, Plain, QT_TR_NOOP("rev5")},

        // "Param1", on the tab page
        {Param1, "spinBoxLevelSwash", nullptr, 140, 250, -500, 500, "label_31", 60, 71, Right, QT_TR_NOOP("Level Swash")},
        {Param1, "spinBoxMotorIdel", "motorIdel", 330, 250, -500, 500, "label_32", 260, 61, Right, QT_TR_NOOP("Motor Idel")},
        {Param1, "spinBoxTailServoType", "tailServoType", 520, 250, -500, 500, "label_33", 410, 101, Right, QT_TR_NOOP("Tail Servo Type")},
        {Param1, "spinBoxSwashServoType", "swashServoType", 720, 250, -500, 500, "label_34", 610, 101, Right, QT_TR_NOOP("Swash Servo Type")},
        {Param1, "spinBoxEleLimit", "eleLimit", 720, 290, -500, 500, "label_36", 650, 61, Right, QT_TR_NOOP("Ele Limit")},
        {Param1, "spinBoxTailLimitA", "tailLimitA", 330, 290, -500, 500, "label_38", 240, 81, Right, QT_TR_NOOP("Tail Limit A")},
        {Param1, "spinBoxAilLimit", "ailLimit", 520, 290, -500, 500, "label_37", 450, 61, Right, QT_TR_NOOP("Ail Limit")},
        {Param1, "spinBoxTailLimitB", "tailLimitB", 140, 290, -500, 500, "label_35", 60, 71, Right, QT_TR_NOOP("Tail Limit B")},
        {Param1, "spinBoxMotorType", "motorType", 720, 330, -500, 500, "label_42", 650, 61, Right, QT_TR_NOOP("Motor Type")},
        {Param1, "spinBoxModelType", "modelType", 520, 330, -500, 500, "label_39", 450, 61, Right, QT_TR_NOOP("Model Type")},
        {Param1, "spinBoxCollRatio", "collRatio", 140, 330, -500, 500, "label_41", 70, 61, Right, QT_TR_NOOP("Coll Ratio")},
        {Param1, "spinBoxReceiverType", "receiverType", 330, 330, -500, 500, "label_40", 240, 81, Right, QT_TR_NOOP("Receiver Type")},

        // "Param2", on the tab page; the group box "Channel Map" is built between "Protect Volt 1" and
        // "Governor Status"
        {Param2, "spinBoxSwashPhase", "swashPhase", 110, 20, -500, 500, "label_43", 20, 81, Right, QT_TR_NOOP("Swash Phase")},
        {Param2, "spinBoxInstallation", "installation", 310, 20, -500, 500, "label_44", 220, 81, Right, QT_TR_NOOP("Installation")},
        {Param2, "spinBoxMotorStopType", "motorStopType", 530, 20, -500, 500, "label_45", 430, 91, Right, QT_TR_NOOP("Motor Stop Type")},
        {Param2, "spinBoxIMURotate", "imuRotate", 740, 60, -180, 180, "label_49", 670, 61, Right, QT_TR_NOOP("IMU Rotate")},
        {Param2, "spinBoxIMUDistX", "imuDistX", 110, 60, -30000, 30000, "label_50", 40, 61, Right, QT_TR_NOOP("IMU Dist X")},
        {Param2, "spinBoxIMUDistZ", "imuDistZ", 530, 60, -30000, 30000, "label_47", 460, 61, Right, QT_TR_NOOP("IMU Dist Z")},
        {Param2, "spinBoxIMUDistY", "imuDistY", 310, 60, -30000, 30000, "label_48", 240, 61, Right, QT_TR_NOOP("IMU Dist Y")},
        {Param2, "spinBoxSafeGard2", "safeGard2", 740, 140, -500, 500, "label_52", 660, 71, Right, QT_TR_NOOP("Safe Gard 2")},
        {Param2, "spinBoxSafeGard1", "safeGard1", 530, 140, -500, 500, "label_54", 450, 71, Right, QT_TR_NOOP("Safe Gard 1")},
        {Param2, "spinBoxBatteryCell", "batteryCell", 310, 140, -500, 500, "label_51", 230, 71, Right, QT_TR_NOOP("Battery Cell")},
        {Param2, "spinBoxWaypointType", "waypointType", 110, 140, -500, 500, "label_53", 20, 81, Right, QT_TR_NOOP("Waypoint Type")},
        {Param2, "spinBoxProtectVolt2", "protectVolt2", 740, 180, -30000, 30000, "label_58", 640, 91, Right, QT_TR_NOOP("Protect Volt 2")},
        {Param2, "spinBoxLossVolt", "lossVolt", 310, 180, -30000, 30000, "label_56", 240, 61, Right, QT_TR_NOOP("Loss Volt")},
        {Param2, "spinBoxVoltProtectSwitch", "voltProtectSwitch", 110, 180, -500, 500, "label_55", -10, 111, Right, QT_TR_NOOP("VoltProtect switch")},
        {Param2, "spinBoxProtectVolt1", "protectVolt1", 530, 180, -30000, 30000, "label_57", 430, 91, Right, QT_TR_NOOP("Protect Volt 1")},
        {ChannelMap, "spinBoxChannelMapA", "channelMapA", 30, 20, 0, 100, "label_59", 20, 16, Plain, QT_TR_NOOP("A")},
        {ChannelMap, "spinBoxChannelMapE", "channelMapE", 30, 60, 0, 100, "label_60", 20, 16, Plain, QT_TR_NOOP("E")},
        {ChannelMap, "spinBoxChannelMapT", "channelMapT", 30, 100, 0, 100, "label_61", 20, 16, Plain, QT_TR_NOOP("T")},
        {ChannelMap, "spinBoxChannelMapC", "channelMapC", 140, 100, 0, 100, "label_63", 130, 16, Plain, QT_TR_NOOP("C")},
        {ChannelMap, "spinBoxChannelMapR", "channelMapR", 140, 20, 0, 100, "label_62", 130, 16, Plain, QT_TR_NOOP("R")},
        {ChannelMap, "spinBoxChannelMapU", "channelMapU", 140, 60, 0, 100, "label_64", 130, 16, Plain, QT_TR_NOOP("U")},
        {ChannelMap, "spinBoxChannelMap7", "channelMap7", 280, 20, 0, 100, "label_65", 240, 41, Plain, QT_TR_NOOP("通道七")},
        {ChannelMap, "spinBoxChannelMap8", "channelMap8", 280, 60, 0, 100, "label_66", 240, 41, Plain, QT_TR_NOOP("通道八")},
        {ChannelMap, "spinBoxChannelMap9", "channelMap9", 280, 100, 0, 100, "label_67", 240, 41, Plain, QT_TR_NOOP("通道九")},
        {ChannelMap, "spinBoxChannelMap10", "channelMap10", 430, 20, 0, 100, "label_68", 390, 41, Plain, QT_TR_NOOP("通道十")},
        {ChannelMap, "spinBoxChannelMap12", "channelMap12", 430, 100, 0, 100, "label_69", 380, 51, Plain, QT_TR_NOOP("通道十二")},
        {ChannelMap, "spinBoxChannelMap11", "channelMap11", 430, 60, 0, 100, "label_70", 380, 51, Plain, QT_TR_NOOP("通道十一")},
        {ChannelMap, "spinBoxChannelMap15", "channelMap15", 580, 100, 0, 100, "label_71", 530, 51, Plain, QT_TR_NOOP("通道十五")},
        {ChannelMap, "spinBoxChannelMap14", "channelMap14", 580, 60, 0, 100, "label_72", 530, 51, Plain, QT_TR_NOOP("通道十四")},
        {ChannelMap, "spinBoxChannelMap13", "channelMap13", 580, 20, 0, 100, "label_73", 530, 51, Plain, QT_TR_NOOP("通道十三")},
        {ChannelMap, "spinBoxChannelMap16", "channelMap16", 730, 20, 0, 100, "label_74", 680, 51, Plain, QT_TR_NOOP("通道十六")},
        {Param2, "spinBoxGovernorStatus", "governorStatus", 740, 100, -500, 500, "label_423", 640, 91, Right, QT_TR_NOOP("Governor Status")},
        {Param2, "spinBoxGPSDistZ", "gpsDistZ", 530, 100, -30000, 30000, "label_425", 460, 61, Right, QT_TR_NOOP("GPS Dist Z")},
        {Param2, "spinBoxGPSDistY", "gpsDistY", 310, 100, -30000, 30000, "label_400", 240, 61, Right, QT_TR_NOOP("GPS Dist Y")},
        {Param2, "spinBoxGPSDistX", "gpsDistX", 110, 100, -30000, 30000, "label_424", 40, 61, Right, QT_TR_NOOP("GPS Dist X")},

        // "Param3"
        {Param3, "spinBoxPKtotal", "pKtotal", 110, 20, 0, 255, "label_75", 60, 51, Plain, QT_TR_NOOP("p ktotal")},
        {Param3, "spinBoxPKp", "pKp", 310, 20, 0, 255, "label_76", 280, 31, Plain, QT_TR_NOOP("p kp")},
        {Param3, "spinBoxPKi", "pKi", 510, 20, 0, 255, "label_77", 480, 31, Plain, QT_TR_NOOP("p ki")},
        {Param3, "spinBoxPKd", "pKd", 700, 20, 0, 255, "label_78", 670, 31, Plain, QT_TR_NOOP("p kd")},
        {Param3, "spinBoxQKd", "qKd", 700, 50, 0, 255, "label_80", 670, 31, Plain, QT_TR_NOOP("q kd")},
        {Param3, "spinBoxQKi", "qKi", 510, 50, 0, 255, "label_82", 480, 31, Plain, QT_TR_NOOP("q ki")},
        {Param3, "spinBoxQKtotal", "qKtotal", 110, 50, 0, 255, "label_79", 60, 51, Plain, QT_TR_NOOP("q ktotal")},
        {Param3, "spinBoxQKp", "qKp", 310, 50, 0, 255, "label_81", 280, 31, Plain, QT_TR_NOOP("q kp")},
        {Param3, "spinBoxRKp", "rKp", 310, 80, 0, 255, "label_84", 280, 31, Plain, QT_TR_NOOP("r kp")},
        {Param3, "spinBoxRKd", "rKd", 700, 80, 0, 255, "label_85", 670, 31, Plain, QT_TR_NOOP("r kd")},
        {Param3, "spinBoxRKtotal", "rKtotal", 110, 80, 0, 255, "label_83", 60, 51, Plain, QT_TR_NOOP("r ktotal")},
        {Param3, "spinBoxRKi", "rKi", 510, 80, 0, 255, "label_86", 480, 31, Plain, QT_TR_NOOP("r ki")},
        {Param3, "spinBoxPhiKp", "phiKp", 310, 140, 0, 255, "label_90", 270, 41, Plain, QT_TR_NOOP("phi kp")},
        {Param3, "spinBoxPhiKtotal", "phiKtotal", 110, 140, 0, 255, "label_87", 50, 61, Plain, QT_TR_NOOP("phi ktotal")},
        {Param3, "spinBoxPhiKd", "phiKd", 700, 140, 0, 255, "label_88", 650, 41, Right, QT_TR_NOOP("phi kd")},
        {Param3, "spinBoxPhiKi", "phiKi", 510, 140, 0, 255, "label_89", 460, 41, Right, QT_TR_NOOP("phi ki")},
        {Param3, "spinBoxThetaKd", "thetaKd", 700, 170, 0, 255, "label_93", 640, 51, Right, QT_TR_NOOP("theta kd")},
        {Param3, "spinBoxThetaKi", "thetaKi", 510, 170, 0, 255, "label_92", 450, 51, Right, QT_TR_NOOP("theta ki")},
        {Param3, "spinBoxThetaKtotal", "thetaKtotal", 110, 170, 0, 255, "label_91", 40, 71, Plain, QT_TR_NOOP("theta ktotal")},
        {Param3, "spinBoxThetaKp", "thetaKp", 310, 170, 0, 255, "label_94", 260, 51, Plain, QT_TR_NOOP("theta kp")},
        {Param3, "spinBoxPsiKp", "psiKp", 310, 200, 0, 255, "label_98", 270, 41, Plain, QT_TR_NOOP("psi kp")},
        {Param3, "spinBoxPsiKd", "psiKd", 700, 200, 0, 255, "label_96", 650, 41, Right, QT_TR_NOOP("psi kd")},
        {Param3, "spinBoxPsiKi", "psiKi", 510, 200, 0, 255, "label_97", 460, 41, Right, QT_TR_NOOP("psi ki")},
        {Param3, "spinBoxPsiKtotal", "psiKtotal", 110, 200, 0, 255, "label_95", 50, 61, Plain, QT_TR_NOOP("psi ktotal")},
        {Param3, "spinBoxHKd", "hKd", 700, 250, 0, 255, "label_100", 670, 31, Plain, QT_TR_NOOP("h kd")},
        {Param3, "spinBoxHKi", "hKi", 510, 250, 0, 255, "label_102", 480, 31, Plain, QT_TR_NOOP("h ki")},
        {Param3, "spinBoxHKtotal", "hKtotal", 110, 250, 0, 255, "label_99", 60, 51, Plain, QT_TR_NOOP("h ktotal")},
        {Param3, "spinBoxHKp", "hKp", 310, 250, 0, 255, "label_101", 280, 31, Plain, QT_TR_NOOP("h kp")},
        {Param3, "spinBoxVKp", "vKp", 310, 280, 0, 255, "label_105", 280, 31, Plain, QT_TR_NOOP("v kp")},
        {Param3, "spinBoxVKtotal", "vKtotal", 110, 280, 0, 255, "label_103", 60, 51, Plain, QT_TR_NOOP("v ktotal")},
        {Param3, "spinBoxVKi", "vKi", 510, 280, 0, 255, "label_104", 480, 31, Plain, QT_TR_NOOP("v ki")},
        {Param3, "spinBoxVKd", "vKd", 700, 280, 0, 255, "label_106", 670, 31, Plain, QT_TR_NOOP("v kd")},
        {Param3, "spinBoxPositionKd", "positionKd", 700, 330, 0, 255, "label_107", 630, 71, Plain, QT_TR_NOOP("position kd")},
        {Param3, "spinBoxPositionKp", "positionKp", 310, 330, 0, 255, "label_110", 240, 71, Plain, QT_TR_NOOP("position kp")},
        {Param3, "spinBoxPositionKtotal", "positionKtotal", 110, 330, 0, 255, "label_109", 10, 91, Right, QT_TR_NOOP("position ktotal")},
        {Param3, "spinBoxPositionKi", "positionKi", 510, 330, 0, 255, "label_108", 440, 71, Plain, QT_TR_NOOP("position ki")},

        // "Param4"
        {Param4, "spinBoxRpmKtotal", "rpmKtotal", 120, 20, 0, 255, "label_111", 50, 61, Right, QT_TR_NOOP("rpm ktotal")},
        {Param4, "spinBoxRpmKp", "rpmKp", 320, 20, 0, 255, "label_112", 270, 41, Right, QT_TR_NOOP("rpm kp")},
        {Param4, "spinBoxRpmKi", "rpmKi", 510, 20, 0, 255, "label_113", 460, 41, Right, QT_TR_NOOP("rpm ki")},
        {Param4, "spinBoxRpmKd", "rpmKd", 710, 20, 0, 255, "label_114", 660, 41, Right, QT_TR_NOOP("rpm kd")},
        {Param4, "spinBoxRpmCompensateTail", "rpmCompensateTail", 710, 210, 0, 255, "label_117", 580, 121, Right, QT_TR_NOOP("rpm compensate tail")},
        {Param4, "spinBoxRpmCompensateColle", "rpmCompensateColle", 180, 210, 0, 255, "label_116", 40, 131, Right, QT_TR_NOOP("rpm compensate colle")},
        {Param4, "spinBoxRpmCompensateCyclic", "rpmCompensateCyclic", 430, 210, 0, 255, "label_115", 290, 131, Right, QT_TR_NOOP("rpm compensate cyclic")},
        {Param4, "spinBoxPitchAgility", "pitchAgility", 710, 250, 0, 255, "label_119", 620, 81, Right, QT_TR_NOOP("pitch agility")},
        {Param4, "spinBoxRollAgility", "rollAgility", 430, 250, 0, 255, "label_118", 340, 81, Right, QT_TR_NOOP("roll agility")},
        {Param4, "spinBoxBurstCoef", "burstCoef", 180, 240, 0, 255, "label_120", 110, 61, Right, QT_TR_NOOP("burst coef")},
        {Param4, "spinBoxLeftSpin", "leftSpin", 120, 60, 0, 255, "label_121", 50, 61, Right, QT_TR_NOOP("left spin")},
        {Param4, "spinBoxRightSpin", "rightSpin", 320, 60, 0, 255, "label_122", 250, 61, Right, QT_TR_NOOP("right spin")},
        {Param4, "spinBoxAccLeft", "accLeft", 510, 60, 0, 255, "label_123", 450, 51, Right, QT_TR_NOOP("acc left")},
        {Param4, "spinBoxAccRight", "accRight", 710, 60, 0, 255, "label_247", 640, 61, Right, QT_TR_NOOP("acc right")},
        {Param4, "spinBoxDecMainrotor", "decMainrotor", 710, 100, 0, 255, "label_249", 620, 81, Right, QT_TR_NOOP("dec mainrotor")},
        {Param4, "spinBoxDecRight", "decRight", 320, 100, 0, 255, "label_251", 250, 61, Right, QT_TR_NOOP("dec right")},
        {Param4, "spinBoxAccMainrotor", "accMainrotor", 510, 100, 0, 255, "label_250", 420, 81, Right, QT_TR_NOOP("acc mainrotor")},
        {Param4, "spinBoxDecLeft", "decLeft", 120, 100, 0, 255, "label_248", 50, 61, Right, QT_TR_NOOP("dec left")},
        {Param4, "spinBoxDeadbandRcMainrotor", "deadbandRcMainrotor", 710, 330, 0, 255, "label_253", 570, 131, Right, QT_TR_NOOP("deadband rc mainrotor")},
        {Param4, "spinBoxDeadbandGyroZ", "deadbandGyroZ", 430, 330, 0, 255, "label_252", 330, 91, Right, QT_TR_NOOP("deadband gyro z")},
        {Param4, "spinBoxDeadbandRcRudder", "deadbandRcRudder", 180, 300, 0, 255, "label_254", 60, 111, Right, QT_TR_NOOP("deadband rc rudder")},
        {Param4, "spinBoxDeadbandGyroXY", "deadbandGyroXY", 180, 330, 0, 255, "label_255", 70, 101, Right, QT_TR_NOOP("deadband gyro xy")},
        {Param4, "spinBoxTailCompensateColleZero", "tailCompensateColleZero", 710, 290, 0, 255, "label_260", 540, 161, Right, QT_TR_NOOP("tail compensate colle zero")},
        {Param4, "spinBoxTailCompensateCyclic", "tailCompensateCyclic", 430, 290, 0, 255, "label_259", 290, 131, Right, QT_TR_NOOP("tail compensate cyclic")},
        {Param4, "spinBoxTailCompensateColle", "tailCompensateColle", 180, 270, 0, 255, "label_258", 40, 131, Right, QT_TR_NOOP("tail compensate colle")},

        // "Param5"
        {Param5, "spinBoxFlightTrimTheta", "flightTrimTheta", 300, 20, -255, 255, "label_262", 180, 111, Right, QT_TR_NOOP("flight trim theta")},
        {Param5, "spinBoxFlightTrimPhi", "flightTrimPhi", 110, 20, -255, 255, "label_261", 10, 91, Right, QT_TR_NOOP("flight trim phi")},
        {Param5, "spinBoxInvertFlight", "invertFlight", 490, 20, -255, 255, "label_263", 400, 81, Right, QT_TR_NOOP("invert flight")},
        {Param5, "spinBoxSideDistKtotal", "sideDistKtotal", 110, 180, -255, 255, "label_401", 10, 91, Right, QT_TR_NOOP("side dist ktotal")},
        {Param5, "spinBoxSideDistKp", "sideDistKp", 300, 180, -255, 255, "label_402", 220, 71, Right, QT_TR_NOOP("side dist kp")},
        {Param5, "spinBoxSideDistKi", "sideDistKi", 490, 180, -255, 255, "label_403", 410, 71, Right, QT_TR_NOOP("side dist ki")},
        {Param5, "spinBoxSideDistKd", "sideDistKd", 690, 180, -255, 255, "label_404", 610, 71, Right, QT_TR_NOOP("side dist kd")},
        {Param5, "spinBoxMaxTheta", "maxTheta", 490, 50, -255, 255, "label_405", 420, 61, Right, QT_TR_NOOP("max theta")},
        {Param5, "spinBoxMaxPhi", "maxPhi", 300, 50, -255, 255, "label_406", 240, 51, Right, QT_TR_NOOP("max phi")},
        {Param5, "spinBoxMaxAutoSpin", "maxAutoSpin", 110, 50, -255, 255, "label_407", 20, 81, Right, QT_TR_NOOP("max auto spin")},
        {Param5, "spinBoxMaxClimbrate", "maxClimbrate", 490, 80, -255, 255, "label_410", 400, 81, Right, QT_TR_NOOP("max climbrate")},
        {Param5, "spinBoxMaxVcruise", "maxVcruise", 110, 80, -255, 255, "label_409", 30, 71, Right, QT_TR_NOOP("max vcruise")},
        {Param5, "spinBoxMinVcruise", "minVcruise", 300, 80, -255, 255, "label_408", 220, 71, Right, QT_TR_NOOP("min vcruise")},
        {Param5, "spinBoxFailType", "failType", 490, 110, -255, 255, "label_413", 390, 91, Right, QT_TR_NOOP("normal fail type")},
        {Param5, "spinBoxMaxDeclinerate", "maxDeclinerate", 110, 110, -255, 255, "label_411", 10, 91, Right, QT_TR_NOOP("max declinerate")},
        {Param5, "spinBoxCruiseVHBuff", "cruiseVHBuff", 300, 210, -255, 255, "label_412", 200, 91, Right, QT_TR_NOOP("cruise_vh_buff")},
        {Param5, "spinBoxTurnbackHeight", "turnbackHeight", 690, 20, 0, 60000, "label_415", 580, 101, Right, QT_TR_NOOP("turn back height")},
        {Param5, "spinBoxCruiseHeading", "cruiseHeading", 690, 80, -255, 255, "label_416", 590, 91, Right, QT_TR_NOOP("max_v_byhand")},
        {Param5, "spinBoxIocEnable", "iocEnable", 690, 50, -255, 255, "label_414", 620, 61, Right, QT_TR_NOOP("ioc enable")},
        {Param5, "spinBoxLimitRadius", "limitRadius", 490, 270, 0, 60000, "label_417", 410, 71, Right, QT_TR_NOOP("limit_radius")},
        {Param5, "spinBoxLimitAlt", "limitAlt", 690, 270, 0, 60000, "label_418", 620, 61, Right, QT_TR_NOOP("limit_alt")},
        {Param5, "spinBoxReachDistAlt", "reachDistAlt", 300, 110, -255, 255, "label_422", 200, 91, Right, QT_TR_NOOP("reach dist alt")},
        {Param5, "spinBoxCruiseVHDec", "cruiseVHDec", 690, 240, -255, 255, "label_421", 600, 81, Right, QT_TR_NOOP("cruise vh dec")},
        {Param5, "spinBoxGpsCruiseFailType", "gpsCruiseFailType", 690, 110, -255, 255, "label_426", 580, 101, Right, QT_TR_NOOP("gps cruise fail type")},
        {Param5, "spinBoxCruiseVUBuff", "cruiseVUBuff", 110, 210, -255, 255, "label_427", 10, 91, Right, QT_TR_NOOP("cruise vu buff")},
        {Param5, "spinBoxVUKd", "vuKd", 690, 150, -255, 255, "label_430", 620, 61, Right, QT_TR_NOOP("vu_kd")},
        {Param5, "spinBoxVUKp", "vuKp", 300, 150, -255, 255, "label_431", 200, 91, Right, QT_TR_NOOP("vu_kp")},
        {Param5, "spinBoxVUKi", "vuKi", 490, 150, -255, 255, "label_429", 414, 71, Right, QT_TR_NOOP("vu_ki")},
        {Param5, "spinBoxVUKtotal", "vuKtotal", 110, 150, -255, 255, "label_428", 40, 61, Right, QT_TR_NOOP("vu_ktotal")},
        {Param5, "spinBoxForbidAreaEnable", "forbidAreaEnable", 140, 310, -255, 255, "label_432", 0, 131, Right, QT_TR_NOOP("forbid_area_enable")},
        {Param5, "spinBoxVHStickDec", "vhStickDec", 690, 210, -255, 255, "label_433", 610, 71, Right, QT_TR_NOOP("vh_stick_dec")},
        {Param5, "spinBoxVHStickAcc", "vhStickAcc", 490, 210, -255, 255, "label_434", 410, 71, Right, QT_TR_NOOP("_vh_stick_acc")},
        {Param5, "spinBoxCruiseVUDec", "cruiseVUDec", 300, 270, -255, 255, "label_437", 200, 91, Right, QT_TR_NOOP("cruise_vu_dec")},
        {Param5, "spinBoxVUStickAcc", "vuStickAcc", 110, 240, -255, 255, "label_436", 10, 91, Right, QT_TR_NOOP("vu_stick_acc")},
        {Param5, "spinBoxCruiseVHAcc", "cruiseVHAcc", 490, 240, -255, 255, "label_435", 390, 91, Right, QT_TR_NOOP("cruise_vh_acc")},
        {Param5, "spinBoxVUStickDec", "vuStickDec", 300, 240, -255, 255, "label_438", 200, 91, Right, QT_TR_NOOP("vu_stick_dec")},
        {Param5, "spinBoxCruiseVUAcc", "cruiseVUAcc", 110, 270, -255, 255, "label_439", 20, 81, Right, QT_TR_NOOP("cruise_vu_acc")},
        {Param5, "spinBoxReserve1", "intelligentGear", 140, 350, -255, 255, "label_440", 0, 131, Right, QT_TR_NOOP("Intelligent Gear")},
        {Param5, "spinBoxMaxThetaByhand", "maxThetaByhand", 350, 310, -255, 255, "label_441", 210, 131, Right, QT_TR_NOOP("max_theta_byhand")},
        {Param5, "spinBoxMaxPhiByhand", "maxPhiByhand", 350, 350, -255, 255, "label_442", 210, 131, Right, QT_TR_NOOP("max_phi_byhand")},
    };
    // Loops elsewhere run to SpinBoxCount without looking at the table's size, so a row added or
    // removed without changing the constant must stop the build. The 178 rows split into 42, 35,
    // 36, 25 and 40 over the five tabs. The table is static, so the returned pointer stays valid
    // for the whole run.
    static_assert(sizeof(rows) / sizeof(rows[0]) == SpinBoxCount);
    return rows;
}

// The command buttons, all on "Param5", each created right after the spin box it names.
const InternalSettingPageUi::ButtonRow *InternalSettingPageUi::buttonRows()
{
    // The second column must equal the name of a spin box row exactly. If it matches none,
    // setupUi() never creates that button, its entry in pushButtons stays null, and
    // retranslateUi() then dereferences it. The assertion below checks the number of rows but not
    // this match. Several buttons may name the same box, as the first three do; they are then
    // created in table order. The remaining numbers are x, y and width.
    static const ButtonRow rows[] = {
        {"pushButtonTestBEC", "spinBoxCruiseVHDec", 580, 320, 131, QT_TR_NOOP("Test BEC")},
        {"pushButtonStartCalibRCScale", "spinBoxCruiseVHDec", 430, 350, 131, QT_TR_NOOP("Start Calib RC Scale")},
        {"pushButtonBindDSM", "spinBoxCruiseVHDec", 730, 350, 91, QT_TR_NOOP("Bind DSM")},
        {"pushButtonCalibVolt", "spinBoxGpsCruiseFailType", 430, 320, 131, QT_TR_NOOP("Calib Volt")},
        {"pushButtonStopCalibRCScale", "spinBoxGpsCruiseFailType", 580, 350, 131, QT_TR_NOOP("Stop Calib RC Scale")},
        {"pushButtonCalilbRCNeu", "spinBoxCruiseVUBuff", 730, 320, 91, QT_TR_NOOP("Calib RC Neu")},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == ButtonCount);
    return rows;
}

// The row order must match the arrays of group box pointers in setupUi() and retranslateUi(),
// which are indexed in parallel with this table. A swapped pair here would put the widget and
// title of one group behind the member that containerWidget() returns for another, and the spin
// boxes would appear in the wrong frame.
const InternalSettingPageUi::GroupBoxRow *InternalSettingPageUi::groupBoxRows()
{
    static const GroupBoxRow rows[] = {
        {ServoTrim, "groupBox", 0, 10, 0, 811, 81, QT_TR_NOOP("Servo Trim")},
        {ServoRev, "groupBox_2", 0, 10, 90, 811, 81, QT_TR_NOOP("Servo Rev")},
        {RcRev, "groupBox_3", 0, 10, 180, 811, 51, QT_TR_NOOP("Rc Rev")},
        {ChannelMap, "groupBox_4", 1, 10, 220, 811, 141, QT_TR_NOOP("Channel Map")},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == GroupBoxCount);
    return rows;
}

// Row i describes the page that tabOf() numbers i, and the visible order of the tabs follows from
// it. The object names do not run on evenly (the fifth is tab_9), so an index cannot be worked out
// from a name.
const InternalSettingPageUi::TabRow *InternalSettingPageUi::tabRows()
{
    static const TabRow rows[] = {
        {"tab", QT_TR_NOOP("Param1")},
        {"tab_2", QT_TR_NOOP("Param2")},
        {"tab_3", QT_TR_NOOP("Param3")},
        {"tab_4", QT_TR_NOOP("Param4")},
        {"tab_9", QT_TR_NOOP("Param5")},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == TabCount);
    return rows;
}

// Fills the form once. On entry the group box pointers must be null, since a group box is created
// only while its pointer is null; a stale pointer would be taken for a finished box. The order of
// the steps matters: widgets first, then the remaining tab, then texts, and the signal connections
// last. The form owns the tab widget, and through it the pages and their controls, so nothing here
// needs deleting by hand.
void InternalSettingPageUi::setupUi(QWidget *form)
{
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("InternalSettingPageUi"));
    form->resize(840, 401);

    QFont font;
    font.setFamilies({QStringLiteral("Arial")});

    tabWidget = new QTabWidget(form);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The geometry is fixed and no layout is installed, so the controls keep their place when the
    // form is resized. The tab widget just fits in the 840 by 401 form; a larger one would be cut
    // off at the form's edge.
    tabWidget->setGeometry(0, 0, 831, 400);

    // Tab pages get their parent when they are added, once their contents exist.
    QWidget **tabPages[TabCount] = {&tab, &tab_2, &tab_3, &tab_4, &tab_9};
    // The array holds the addresses of the members, so this loop sets tab to tab_9 themselves. All
    // pages must exist before the row loop starts, because group boxes, spin boxes and buttons use
    // them as parents.
    for (int i = 0; i < TabCount; ++i) {
        *tabPages[i] = new QWidget();
        (*tabPages[i])->setObjectName(QLatin1String(tabRows()[i].name));
    }
    int tabsAdded = 0;
    // Adds the pages below tabIndex that are not yet in the tab widget; tabsAdded is captured by
    // reference and carries the progress from call to call. Rows of the first tab pass 0 and add
    // nothing. The first "Param2" row passes 1, which adds page 0; later rows of that tab pass 1
    // again and the loop ends at once. Titles stay empty until retranslateUi() sets them.
    auto addTabsBefore = [&](int tabIndex) {
        for (; tabsAdded < tabIndex; ++tabsAdded)
            tabWidget->addTab(*tabPages[tabsAdded], QString());
    };

    QGroupBox **groupBoxes[GroupBoxCount] = {&groupBox, &groupBox_2, &groupBox_3, &groupBox_4};
    spinBoxes.clear();
    labels.clear();
    // Sized in advance, unlike the two lists above, because a button is created when its spin box
    // comes up and is stored at its own table index. The index therefore stays right even if the
    // table is not in creation order.
    pushButtons = QVector<QPushButton *>(ButtonCount, nullptr);
    // One pass creates the caption, the box and any button tied to that box. The row order thereby
    // fixes the construction order, which decides Qt's default Tab key order and which of two
    // overlapping siblings lies on top. Moving a row changes both, even though its coordinates
    // stay the same.
    for (int i = 0; i < SpinBoxCount; ++i) {
        const SpinBoxRow &row = spinBoxRows()[i];
        const int tabIndex = tabOf(row.container);
        addTabsBefore(tabIndex);
        // Creates a group box when the first row that belongs in it comes up: "Servo Trim" at row
        // 0, "Servo Rev" at row 12, "Rc Rev" at row 24 and "Channel Map" at row 57. Later rows of
        // the same group find the pointer set and skip this. Rows placed directly on a tab page
        // match no group.
        for (int g = 0; g < GroupBoxCount; ++g) {
            const GroupBoxRow &group = groupBoxRows()[g];
            if (group.container == row.container && !*groupBoxes[g]) {
                auto *box = new QGroupBox(*tabPages[tabIndex]);
                box->setObjectName(QLatin1String(group.name));
                box->setGeometry(group.x, group.y, group.width, group.height);
                // The captions and boxes in "Channel Map" get no font of their own and inherit
                // this one, so removing the call would change their look as well as the title's.
                box->setFont(font);
                *groupBoxes[g] = box;
            }
        }
        // Must come after the group box loop. Before that, containerWidget() would return null for
        // a group not yet built, and the caption and box would become parentless top-level widgets
        // that nobody owns.
        QWidget *parent = containerWidget(row.container);
        // The widgets inside "Channel Map" take the group box's font.
        const bool ownFont = row.container != ChannelMap;

        // The caption first, so that where it reaches under its box the box stays on top.
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(row.label));
        // Caption and box share row.y. For trim0 the caption covers x from 30 up to 71 while its
        // box starts at 60, so 11 pixels lie beneath the box. The x may be negative: the caption
        // of "VoltProtect switch" starts at -10 and ends at 101, short of its box at 110.
        label->setGeometry(row.labelX, row.y, row.labelWidth, LabelHeight);
        if (ownFont)
            label->setFont(font);
        // Plain keeps QLabel's default, left-aligned and vertically centred. Right-aligned
        // captions end close to their box whatever the length of the text: "position ktotal" spans
        // 10 to 101 and its box starts at 110. A translated text that is too long loses its
        // beginning there, and its end in a Plain caption.
        if (row.alignment == Right)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels.append(label);

        auto *box = new QSpinBox(parent);
        // connectSlotsByName() builds the slot name from this object name, so it has to be set
        // before the connections are made.
        box->setObjectName(QLatin1String(row.name));
        box->setGeometry(row.x, row.y, SpinBoxWidth, SpinBoxHeight);
        if (ownFont)
            box->setFont(font);
        // The range replaces QSpinBox's default of 0 to 99. Each range in the table includes 0, so
        // a new box keeps the value 0 and emits nothing here. A range without 0 would move the
        // value and emit valueChanged, which would still reach no slot joined by name, as those
        // connections are made at the end of setupUi().
        box->setRange(row.minimum, row.maximum);
        // Appended exactly once per row, with no row skipped, which is what keeps spinBoxes[i] in
        // step with spinBoxRows()[i].
        spinBoxes.append(box);

        // Compares the text of the names, since equal literals need not share an address. The
        // search goes on after a hit because one box can be followed by several buttons:
        // "spinBoxCruiseVHDec" brings up buttons 0, 1 and 2 in one go. Most rows match none.
        for (int b = 0; b < ButtonCount; ++b) {
            const ButtonRow &buttonRow = buttonRows()[b];
            if (std::strcmp(buttonRow.after, row.name) != 0)
                continue;
            // The parent is fixed to the fifth page. The spin box named in the row settles only
            // when the button is created, not where it goes, so a button meant for another tab
            // would need a container of its own in the table.
            auto *button = new QPushButton(tab_9);
            button->setObjectName(QLatin1String(buttonRow.name));
            button->setGeometry(buttonRow.x, buttonRow.y, buttonRow.width, ButtonHeight);
            button->setFont(font);
            pushButtons[b] = button;
        }
    }
    // The row loop adds a page only when a row of a later tab turns up, which never happens for
    // the last one. This call adds page 4; without it "Param5" would be missing from the tab bar,
    // and its page would have no owner.
    addTabsBefore(TabCount);

    // Needs the finished form: it looks up the index of each page in the tab widget and writes to
    // each label and button through its pointer.
    retranslateUi(form);
    tabWidget->setCurrentIndex(CurrentTabAfterBuild);
    // Comes last so that nothing done while building can call one of the page's slots, which write
    // a field and upload the block.
    connectSlotsByName(form);
}

// Joins a control to the form's slot "on_<object name>_<signal>" if there is one, and passes over
// a control without a match silently. The slots come from form->metaObject(), which is virtual:
// called from the page's own constructor it yields the page's class, but from a base class
// constructor it would not show the page's slots. Going through the meta-object also reaches the
// slots although they are private. A second call would connect the controls twice, and each change
// would then run its slot twice.
void InternalSettingPageUi::connectSlotsByName(QWidget *form) const
{
    // Qt's own connectSlotsByName() would warn about every slot without a control; the page keeps three.
    const QMetaObject *meta = form->metaObject();
    auto join = [&](QObject *control, const char *signal, const char *slotSuffix) {
        // For the first row this gives "on_spinBoxServoTrim0_valueChanged(int)". indexOfSlot()
        // compares the whole signature in normalized form, so a space in the suffix or a different
        // parameter type would make the search fail without any message.
        const QByteArray slot = "on_" + control->objectName().toLatin1() + slotSuffix;
        const int slotIndex = meta->indexOfSlot(slot.constData());
        // The index is -1 for spinBoxReserve1, spinBoxMaxThetaByhand and spinBoxMaxPhiByhand,
        // whose slots do not follow the naming scheme and are connected by the page itself. Giving
        // the page an "on_..." slot for one of them would join it here too, and both slots would
        // run on each change.
        if (slotIndex >= 0) {
            const QMetaObject *controlMeta = control->metaObject();
            // The signal is looked up by its full signature, which picks the int version of
            // valueChanged in Qt versions that also have one with a string. The search includes
            // base classes, so clicked, declared in QAbstractButton, is found for a QPushButton.
            QObject::connect(control, controlMeta->method(controlMeta->indexOfSignal(signal)), form,
                             meta->method(slotIndex));
        }
    };
    for (QSpinBox *box : spinBoxes)
        join(box, "valueChanged(int)", "_valueChanged(int)");
    // clicked has a default argument, and the meta-object lists it without parameters as well.
    // That form fits the button slots, which take none.
    for (QPushButton *button : pushButtons)
        join(button, "clicked()", "_clicked()");
}

// Sets the visible texts and leaves values, ranges and connections alone, so it can be called
// again after a language change without triggering an upload. tr() looks up the literals from the
// tables in the translation loaded at that moment and returns the source text where none is found.
// setupUi() must have created the widgets first.
void InternalSettingPageUi::retranslateUi(QWidget *form)
{
    form->setWindowTitle(tr("Form"));
    QWidget *tabPages[TabCount] = {tab, tab_2, tab_3, tab_4, tab_9};
    // The tab is found through its page, so a title stays with its contents even if the tabs are
    // in another order. A page that has not been added gives -1 and would get no title.
    for (int i = 0; i < TabCount; ++i)
        tabWidget->setTabText(tabWidget->indexOf(tabPages[i]), tr(tabRows()[i].title));
    QGroupBox *groupBoxes[GroupBoxCount] = {groupBox, groupBox_2, groupBox_3, groupBox_4};
    for (int g = 0; g < GroupBoxCount; ++g)
        groupBoxes[g]->setTitle(tr(groupBoxRows()[g].title));
    // Takes the caption for labels[i] from row i, so it relies on setupUi() having appended one
    // label per row.
    for (int i = 0; i < SpinBoxCount; ++i)
        labels[i]->setText(tr(spinBoxRows()[i].caption));
    for (int b = 0; b < ButtonCount; ++b)
        pushButtons[b]->setText(tr(buttonRows()[b].text));
}

// Finds a box by the name in its table row, not by the widget's current object name, and returns
// null for an unknown name. The loop is bounded by the list, so before setupUi() it finds nothing
// instead of reading past the end. The name must not be null, because strcmp() reads it. The
// search is linear: "spinBoxServoRev0" is found at row 12, after twelve failed comparisons.
QSpinBox *InternalSettingPageUi::spinBox(const char *name) const
{
    for (int i = 0; i < spinBoxes.size(); ++i) {
        if (std::strcmp(spinBoxRows()[i].name, name) == 0)
            return spinBoxes[i];
    }
    return nullptr;
}

// Gives the widget that a row's coordinates are relative to: the group box for the four grouped
// containers, otherwise the tab page itself. The form keeps ownership. The result is only as good
// as the member behind it, so a group container must not be asked for until its group box has been
// created.
QWidget *InternalSettingPageUi::containerWidget(Container container) const
{
    switch (container) {
    case ServoTrim:
        return groupBox;
    case ServoRev:
        return groupBox_2;
    case RcRev:
        return groupBox_3;
    case ChannelMap:
        return groupBox_4;
    case Param1:
        return tab;
    case Param2:
        return tab_2;
    case Param3:
        return tab_3;
    case Param4:
        return tab_4;
    case Param5:
        break;
    }
    return tab_9;
}
