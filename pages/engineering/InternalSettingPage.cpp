/*
 * Lets an engineer edit the fields of uavParam through spin boxes and send calibration, test and
 * binding commands. The constructor ties boxes to field descriptions by name, and
 * updateParameterInfo() copies the block into the bound boxes. In the other direction, a value
 * slot hands its box's name and new value to storeValue(), which checks them, writes the field and
 * requests an upload. Button slots go through sendCommand() instead and leave the block alone. The
 * updating flag separates the two directions, so a refill is not mistaken for an edit.
 */
#include "InternalSettingPage.h"

#include "EditGate.h"
#include "InternalSettingPageUi.h"
#include "LinkFrame.h"
#include "UavParamBlock.h"
#include "Vexlink.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The default threshold is warning: refused values are logged, while the debug line for a stored
// value stays silent until the category's debug output is enabled.
Q_LOGGING_CATEGORY(lcEngineering, "quellan.engineering", QtWarningMsg)

} // namespace

InternalSettingPage::InternalSettingPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
    , ui(new InternalSettingPageUi())
{
    ui->setupUi(this);

    // Bind every box to its field. Where the form's range is wider than the field, the box is narrowed
    // to what the field holds, so no value it offers can be stored wrapped or cut short.
    const InternalSettingPageUi::SpinBoxRow *rows = InternalSettingPageUi::spinBoxRows();
    for (int i = 0; i < InternalSettingPageUi::SpinBoxCount; ++i) {
        // A row without a field name gets no binding: its box is neither refilled from the block
        // nor able to store anything through storeValue().
        if (!rows[i].field)
            continue;
        const UavParamField *field = uavParamFieldByName(rows[i].field);
        // Stops a debug build on a field name that the block does not know. Where asserts are
        // compiled out, the test below skips the row, so the box keeps the form's range and stays
        // unbound.
        Q_ASSERT_X(field, "InternalSettingPage", rows[i].field);
        if (!field)
            continue;
        QSpinBox *box = ui->spinBoxes[i];
        // Takes the tighter limit at each end: a box of 0 to 1000 on a field that holds 0 to 255
        // ends as 0 to 255. Narrowing can move the box's value and emit valueChanged; the name is
        // registered only afterwards, so storeValue() would find no binding and write nothing.
        box->setRange(qMax(box->minimum(), uavParamFieldMinimum(*field)),
                      qMin(box->maximum(), uavParamFieldMaximum(*field)));
        // Keeps the index that the next append will fill, so the insert must come first. An index
        // stays valid when the list grows, which a pointer to an element would not.
        bindingOfControl.insert(QLatin1String(rows[i].name), int(bindings.size()));
        bindings.append({box, field});
    }

    // These three slots do not follow the on_name_signal pattern that Qt can connect by name, so
    // they are connected by hand.
    connect(ui->spinBox("spinBoxReserve1"), &QSpinBox::valueChanged, this, &InternalSettingPage::onReserve1);
    connect(ui->spinBox("spinBoxMaxThetaByhand"), &QSpinBox::valueChanged, this,
            &InternalSettingPage::onMaxThetaByhand);
    connect(ui->spinBox("spinBoxMaxPhiByhand"), &QSpinBox::valueChanged, this, &InternalSettingPage::onMaxPhiByhand);

    // Every box and button changes a parameter or sends a command: none is available before the
    // controller's block has been read whole.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        EditGate::bind(link, EditGate::controlsIn(ui->tabWidget->widget(i)));
}

InternalSettingPage::~InternalSettingPage()
{
    delete ui;
}

// setValue() emits valueChanged when the number changes, and the flag makes storeValue() ignore
// that. A field outside its box's range is shown clamped, but the block keeps its value: 120 in a
// box that ends at 100 shows 100 and stays 120.
void InternalSettingPage::updateParameterInfo()
{
    updating = true;
    for (const Binding &binding : std::as_const(bindings))
        binding.box->setValue(uavParamFieldValue(uavParam, *binding.field));
    updating = false;
}

void InternalSettingPage::storeValue(const char *control, int value)
{
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    // An unknown or unbound control name gives -1, and the edit is dropped without a log entry.
    const int index = bindingOfControl.value(QLatin1String(control), -1);
    if (index < 0)
        return;
    const UavParamField &field = *bindings[index].field;
    // Both limits are allowed: a field of 0 to 255 takes 255 and refuses 256. A refusal leaves the
    // block unchanged and does not reset the box.
    if (value < uavParamFieldMinimum(field) || value > uavParamFieldMaximum(field)) {
        qCWarning(lcEngineering) << "refused" << value << "for" << field.name;
        return;
    }
    // Locked only after the checks, then held to the end of the method, so the write and the
    // upload request form one step for other holders of this mutex. The field is written before
    // the upload is requested, so the request follows the new value.
    QMutexLocker locker(&mutex);
    setUavParamFieldValue(uavParam, field, value);
    qCDebug(lcEngineering) << field.name << "=" << value;
    if (link)
        link->setSubframeHead(SubframeHead::Upload1);
}

// Shared path of the button slots: without a link, or while the gate refuses, the click has no
// effect.
void InternalSettingPage::sendCommand(quint8 command)
{
    if (link && EditGate::allowCommand(link))
        link->setCommand(command);
}

// The control name serves twice: spinBoxPKp yields the slot on_spinBoxPKp_valueChanged and the
// text "spinBoxPKp" used as the lookup key. It must match the name in the box's table row, or
// storeValue() finds no binding.
#define VALUE_SLOT(control)                                                                               \
    void InternalSettingPage::on_##control##_valueChanged(int value)                                      \
    {                                                                                                     \
        storeValue(#control, value);                                                                      \
    }

VALUE_SLOT(spinBoxServoTrim0)
VALUE_SLOT(spinBoxServoTrim1)
VALUE_SLOT(spinBoxServoTrim2)
VALUE_SLOT(spinBoxServoTrim3)
VALUE_SLOT(spinBoxServoTrim4)
VALUE_SLOT(spinBoxServoTrim5)
VALUE_SLOT(spinBoxServoTrim11)
VALUE_SLOT(spinBoxServoTrim9)
VALUE_SLOT(spinBoxServoTrim10)
VALUE_SLOT(spinBoxServoTrim6)
VALUE_SLOT(spinBoxServoTrim7)
VALUE_SLOT(spinBoxServoTrim8)
VALUE_SLOT(spinBoxServoRev0)
VALUE_SLOT(spinBoxServoRev1)
VALUE_SLOT(spinBoxServoRev2)
VALUE_SLOT(spinBoxServoRev3)
VALUE_SLOT(spinBoxServoRev4)
VALUE_SLOT(spinBoxServoRev5)
VALUE_SLOT(spinBoxServoRev11)
VALUE_SLOT(spinBoxServoRev9)
VALUE_SLOT(spinBoxServoRev10)
VALUE_SLOT(spinBoxServoRev6)
VALUE_SLOT(spinBoxServoRev7)
VALUE_SLOT(spinBoxServoRev8)
VALUE_SLOT(spinBoxRcRev0)
VALUE_SLOT(spinBoxRcRev1)
VALUE_SLOT(spinBoxRcRev2)
VALUE_SLOT(spinBoxRcRev3)
VALUE_SLOT(spinBoxRcRev4)
VALUE_SLOT(spinBoxRcRev5)
VALUE_SLOT(spinBoxMotorIdel)
VALUE_SLOT(spinBoxTailServoType)
VALUE_SLOT(spinBoxSwashServoType)
VALUE_SLOT(spinBoxEleLimit)
VALUE_SLOT(spinBoxTailLimitA)
VALUE_SLOT(spinBoxAilLimit)
VALUE_SLOT(spinBoxTailLimitB)
VALUE_SLOT(spinBoxMotorType)
VALUE_SLOT(spinBoxModelType)
VALUE_SLOT(spinBoxCollRatio)
VALUE_SLOT(spinBoxReceiverType)

VALUE_SLOT(spinBoxChannelMapA)
VALUE_SLOT(spinBoxChannelMapE)
VALUE_SLOT(spinBoxChannelMapT)
VALUE_SLOT(spinBoxChannelMapC)
VALUE_SLOT(spinBoxChannelMapR)
VALUE_SLOT(spinBoxChannelMapU)
VALUE_SLOT(spinBoxChannelMap7)
VALUE_SLOT(spinBoxChannelMap8)
VALUE_SLOT(spinBoxChannelMap9)
VALUE_SLOT(spinBoxChannelMap10)
VALUE_SLOT(spinBoxChannelMap12)
VALUE_SLOT(spinBoxChannelMap11)
VALUE_SLOT(spinBoxChannelMap15)
VALUE_SLOT(spinBoxChannelMap14)
VALUE_SLOT(spinBoxChannelMap13)
VALUE_SLOT(spinBoxChannelMap16)
VALUE_SLOT(spinBoxSwashPhase)
VALUE_SLOT(spinBoxInstallation)
VALUE_SLOT(spinBoxMotorStopType)
VALUE_SLOT(spinBoxIMURotate)
VALUE_SLOT(spinBoxIMUDistX)
VALUE_SLOT(spinBoxIMUDistZ)
VALUE_SLOT(spinBoxIMUDistY)
VALUE_SLOT(spinBoxSafeGard2)
VALUE_SLOT(spinBoxSafeGard1)
VALUE_SLOT(spinBoxBatteryCell)
VALUE_SLOT(spinBoxWaypointType)
VALUE_SLOT(spinBoxProtectVolt2)
VALUE_SLOT(spinBoxLossVolt)
VALUE_SLOT(spinBoxVoltProtectSwitch)
VALUE_SLOT(spinBoxProtectVolt1)
VALUE_SLOT(spinBoxGovernorStatus)
VALUE_SLOT(spinBoxGPSDistZ)
VALUE_SLOT(spinBoxGPSDistY)
VALUE_SLOT(spinBoxGPSDistX)

VALUE_SLOT(spinBoxPKtotal)
VALUE_SLOT(spinBoxPKp)
VALUE_SLOT(spinBoxPKi)
VALUE_SLOT(spinBoxPKd)
VALUE_SLOT(spinBoxQKd)
VALUE_SLOT(spinBoxQKi)
VALUE_SLOT(spinBoxQKtotal)
VALUE_SLOT(spinBoxQKp)
VALUE_SLOT(spinBoxRKp)
VALUE_SLOT(spinBoxRKd)
VALUE_SLOT(spinBoxRKtotal)
VALUE_SLOT(spinBoxRKi)
VALUE_SLOT(spinBoxPhiKp)
VALUE_SLOT(spinBoxPhiKtotal)
VALUE_SLOT(spinBoxPhiKd)
VALUE_SLOT(spinBoxPhiKi)
VALUE_SLOT(spinBoxThetaKd)
VALUE_SLOT(spinBoxThetaKi)
VALUE_SLOT(spinBoxThetaKtotal)
VALUE_SLOT(spinBoxThetaKp)
VALUE_SLOT(spinBoxPsiKp)
VALUE_SLOT(spinBoxPsiKd)
VALUE_SLOT(spinBoxPsiKi)
VALUE_SLOT(spinBoxPsiKtotal)
VALUE_SLOT(spinBoxHKd)
VALUE_SLOT(spinBoxHKi)
VALUE_SLOT(spinBoxHKtotal)
VALUE_SLOT(spinBoxHKp)
VALUE_SLOT(spinBoxVKp)
VALUE_SLOT(spinBoxVKtotal)
VALUE_SLOT(spinBoxVKi)
VALUE_SLOT(spinBoxVKd)
VALUE_SLOT(spinBoxPositionKd)
VALUE_SLOT(spinBoxPositionKp)
VALUE_SLOT(spinBoxPositionKtotal)
VALUE_SLOT(spinBoxPositionKi)

VALUE_SLOT(spinBoxRpmKtotal)
VALUE_SLOT(spinBoxRpmKp)
VALUE_SLOT(spinBoxRpmKi)
VALUE_SLOT(spinBoxRpmKd)
VALUE_SLOT(spinBoxRpmCompensateTail)
VALUE_SLOT(spinBoxRpmCompensateColle)
VALUE_SLOT(spinBoxRpmCompensateCyclic)
VALUE_SLOT(spinBoxPitchAgility)
VALUE_SLOT(spinBoxRollAgility)
VALUE_SLOT(spinBoxBurstCoef)
VALUE_SLOT(spinBoxLeftSpin)
VALUE_SLOT(spinBoxRightSpin)
VALUE_SLOT(spinBoxAccLeft)
VALUE_SLOT(spinBoxAccRight)
VALUE_SLOT(spinBoxDecMainrotor)
VALUE_SLOT(spinBoxDecRight)
VALUE_SLOT(spinBoxAccMainrotor)
VALUE_SLOT(spinBoxDecLeft)
VALUE_SLOT(spinBoxDeadbandRcMainrotor)
VALUE_SLOT(spinBoxDeadbandGyroZ)
VALUE_SLOT(spinBoxDeadbandRcRudder)
VALUE_SLOT(spinBoxDeadbandGyroXY)
VALUE_SLOT(spinBoxTailCompensateColleZero)
VALUE_SLOT(spinBoxTailCompensateCyclic)
VALUE_SLOT(spinBoxTailCompensateColle)

VALUE_SLOT(spinBoxFlightTrimTheta)
VALUE_SLOT(spinBoxFlightTrimPhi)
VALUE_SLOT(spinBoxInvertFlight)
VALUE_SLOT(spinBoxSideDistKtotal)
VALUE_SLOT(spinBoxSideDistKp)
VALUE_SLOT(spinBoxSideDistKi)
VALUE_SLOT(spinBoxSideDistKd)
VALUE_SLOT(spinBoxMaxTheta)
VALUE_SLOT(spinBoxMaxPhi)
VALUE_SLOT(spinBoxMaxAutoSpin)
VALUE_SLOT(spinBoxMaxClimbrate)
VALUE_SLOT(spinBoxMaxVcruise)
VALUE_SLOT(spinBoxMinVcruise)
VALUE_SLOT(spinBoxFailType)
VALUE_SLOT(spinBoxMaxDeclinerate)
VALUE_SLOT(spinBoxCruiseVHBuff)
VALUE_SLOT(spinBoxTurnbackHeight)
VALUE_SLOT(spinBoxCruiseHeading)
VALUE_SLOT(spinBoxIocEnable)
VALUE_SLOT(spinBoxLimitRadius)
VALUE_SLOT(spinBoxLimitAlt)
VALUE_SLOT(spinBoxReachDistAlt)
VALUE_SLOT(spinBoxCruiseVHDec)
VALUE_SLOT(spinBoxGpsCruiseFailType)
VALUE_SLOT(spinBoxCruiseVUBuff)
VALUE_SLOT(spinBoxVUKd)
VALUE_SLOT(spinBoxVUKp)
VALUE_SLOT(spinBoxVUKi)
VALUE_SLOT(spinBoxVUKtotal)
VALUE_SLOT(spinBoxForbidAreaEnable)
VALUE_SLOT(spinBoxVHStickDec)
VALUE_SLOT(spinBoxVHStickAcc)
VALUE_SLOT(spinBoxCruiseVUDec)
VALUE_SLOT(spinBoxVUStickAcc)
VALUE_SLOT(spinBoxCruiseVHAcc)
VALUE_SLOT(spinBoxVUStickDec)
VALUE_SLOT(spinBoxCruiseVUAcc)

#undef VALUE_SLOT

void InternalSettingPage::onReserve1(int value)
{
    // The key is typed out here because the slot's name does not contain the box's name; the
    // compiler cannot catch a misspelling.
    storeValue("spinBoxReserve1", value);
}

void InternalSettingPage::onMaxThetaByhand(int value)
{
    storeValue("spinBoxMaxThetaByhand", value);
}

void InternalSettingPage::onMaxPhiByhand(int value)
{
    storeValue("spinBoxMaxPhiByhand", value);
}

void InternalSettingPage::on_spinBoxLevelSwash_valueChanged(int)
{
}

void InternalSettingPage::on_spinBoxLimitAction_valueChanged(int)
{
}

void InternalSettingPage::on_spinBoxLimitAltEnable_valueChanged(int)
{
}

void InternalSettingPage::on_spinBoxLimitRadiusEnable_valueChanged(int)
{
}

void InternalSettingPage::on_pushButtonCalibVolt_clicked()
{
    sendCommand(LinkCommand::CalibVoltage);
}

void InternalSettingPage::on_pushButtonTestBEC_clicked()
{
    sendCommand(LinkCommand::TestBec);
}

void InternalSettingPage::on_pushButtonCalilbRCNeu_clicked()
{
    sendCommand(LinkCommand::CalibRcNeutral);
}

void InternalSettingPage::on_pushButtonStartCalibRCScale_clicked()
{
    sendCommand(LinkCommand::StartCalibRcScale);
}

// Start and stop are separate commands; the page does not record whether a range calibration is
// running, so neither slot checks for the other.
void InternalSettingPage::on_pushButtonStopCalibRCScale_clicked()
{
    sendCommand(LinkCommand::StopCalibRcScale);
}

void InternalSettingPage::on_pushButtonBindDSM_clicked()
{
    sendCommand(LinkCommand::BindDsm);
}
