#include "AdvanceSettingPage.h"

#include "BlockUpload.h"
#include "ChoiceButtons.h"
#include "EditGate.h"
#include "HelpPane.h"
#include "Language.h"
#include "Vexlink.h"
#include "ui_AdvanceSettingPage.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <iterator>

namespace {

using Form = Ui::AdvanceSettingPageUi;

// The help page of each tab, and of each group box whose topic a tab's pane shows while the mouse is over it.
struct TabHelp
{
    HelpPane *Form::*pane;
    const char *generalPage;
};
const TabHelp tabHelp[] = {
    {&Form::webViewMotor, "Motor.html"},
    {&Form::webViewFailSafe, "FailSafe.html"},
    {&Form::webViewIOC, "IOC.html"},
    {&Form::webViewVoltage, "Voltage.html"},
    {&Form::webViewLimit, "limits.html"},
    {&Form::webViewGear, "gear.html"},
};

struct HelpArea
{
    QGroupBox *Form::*groupBox;
    int tab;
    quint8 topic;
    const char *page;
};
const HelpArea helpAreas[] = {
    {&Form::groupBoxMotorIdelSpeed, AdvanceSettingPage::MotorTab, 1, "Motor_MotorIdleSpeed.html"},
    {&Form::groupBoxEnhancedFailsafeMethods, AdvanceSettingPage::FailSafeTab, 1, "FailSafe_EnhancedFailedSafeMethods.html"},
    {&Form::groupBoxGoHomeHeading, AdvanceSettingPage::FailSafeTab, 2, "gh_heading.html"},
    {&Form::groupBoxGoHomeSwith, AdvanceSettingPage::FailSafeTab, 3, "FailSafe_GoHomeSwitch.html"},
    {&Form::groupBoxIOC, AdvanceSettingPage::IocTab, 1, "IOC_IntelligentOrientationControl.html"},
    {&Form::groupBoxVoltage, AdvanceSettingPage::VoltageTab, 1, "Voltage_Battery.html"},
    {&Form::groupBoxFirstLevelProtection, AdvanceSettingPage::VoltageTab, 2, "Voltage_FirstLevelProtection.html"},
    {&Form::groupBoxSecondLevelProtection, AdvanceSettingPage::VoltageTab, 3, "Voltage_SecondLevelProtection.html"},
    {&Form::groupBoxAltitudeLimit, AdvanceSettingPage::LimitsTab, 1, "Restrictions_HeightLimit.html"},
    {&Form::groupBoxDistanceLimit, AdvanceSettingPage::LimitsTab, 2, "Restrictions_RadiusLimit.html"},
    {&Form::groupBoxForbidenAeraLimit, AdvanceSettingPage::LimitsTab, 3, "Restrictions_ForbidArea.html"},
};

const QString litLabelSheet = QStringLiteral("background:#00bb00");
const QString unlitLabelSheet = QStringLiteral(
    "background-color: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop: 0 #DDDDDD, stop: 0.4 #CCCCCC, stop: 0.5 #BBBBBB, "
    "stop: 1.0 #AAAAAA);border: 1px solid gray;");

const char tabWidgetSheet[] =
    "QTabWidget::pane {border-top: 2px solid #C2C7CB;}"
    "QTabWidget::tab-bar {left: 5px;}"
    "QTabBar::tab {background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(74, 74, 74, 255), "
    "stop: 1 rgba(36, 36, 36, 255)); color: white; border: 2px solid #C4C4C3; border-bottom-color: #C2C7CB; "
    "border-top-left-radius: 4px; border-top-right-radius: 4px; min-width: 8ex; padding: 8px;}"
    "QTabBar::tab:selected, QTabBar::tab:hover {background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #fafafa, stop: 0.4 #f4f4f4, stop: 0.5 #e7e7e7, stop: 1.0 #fafafa); color: black;}"
    "QTabBar::tab:selected {border-color: #9B9B9B; border-bottom-color: #C2C7CB;}"
    "QTabBar::tab:!selected {margin-top: 5px;}"
    "QTabBar::tab:selected {margin-left: -4px; margin-right: -4px;}"
    "QTabBar::tab:first:selected {margin-left: 0;}"
    "QTabBar::tab:last:selected {margin-right: 0;}"
    "QTabBar::tab:only-one {margin: 0;}";

const char groupBoxSheet[] =
    "QGroupBox {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #EEEEEE, stop: 1 #FFFFFF); "
    "border: 1px solid gray; border-radius: 4px; margin-top: 1ex;}"
    "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top center; padding: 1px 5px; "
    "color: white; background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(74, 74, 74, 255), "
    "stop: 1 rgba(36, 36, 36, 255));}";

// The IOC zone boxes: one sheet, the closed box's background filled in (normal or lit).
QString comboSheet(const QString &closedBackground)
{
    return QStringLiteral(
               "QComboBox {border: 1px solid gray; border-radius: 0px; padding: 1px 18px 1px 3px; min-width: 6em;}"
               "QComboBox:editable {background: white;}"
               "QComboBox:!editable, QComboBox::drop-down:editable {background: %1;}"
               "QComboBox:!editable:on, QComboBox::drop-down:editable:on {background: qlineargradient(x1: 0, y1: 0, "
               "x2: 0, y2: 1, stop: 0 #D3D3D3, stop: 0.4 #D8D8D8, stop: 0.5 #DDDDDD, stop: 1.0 #E1E1E1);}"
               "QComboBox:on {padding-top: 3px; padding-left: 4px;}"
               "QComboBox::drop-down {subcontrol-origin: padding; subcontrol-position: top right; width: 15px; "
               "border-left-width: 1px; border-left-color: darkgray; border-left-style: solid; "
               "border-top-right-radius: 3px; border-bottom-right-radius: 3px;}"
               "QComboBox::down-arrow {image: url(:/images/arrow_down.png);}"
               "QComboBox::down-arrow:on {top: 1px; left: 1px;}")
        .arg(closedBackground);
}

QString spinSheet(const char *className, const char *colour)
{
    return QStringLiteral("%1 {background-color: %2;                            border:1px solid gray;}")
        .arg(QLatin1String(className), QLatin1String(colour));
}

// Hundredths of a volt in a voltage box's value, cut toward zero, low 16 bits. A box holds whole hundredths,
// but v * 100 in binary floating point can fall just short of the one it shows (18.40 * 100 gives
// 1839.9999...); a product that close to a whole number is that number.
quint16 hundredths(double volts)
{
    const double product = volts * 100.0;
    const double nearest = std::round(product);
    const double whole = std::fabs(product - nearest) < 1e-6 ? nearest : std::trunc(product);
    return quint16(qint64(whole));
}

// Whole metres of a limit box's value, cut toward zero, low 16 bits.
quint16 wholeMetres(double metres)
{
    return quint16(qint64(std::trunc(metres)));
}

// The recommended protection levels per battery, in volts (entry 0 of the list is empty).
struct BatteryPreset
{
    float firstLevel;
    float secondLevel;
};
const BatteryPreset batteryPresets[] = {
    {7.3f, 7.0f},    // 2S
    {11.0f, 10.5f},  // 3S
    {14.7f, 14.0f},  // 4S
    {18.4f, 17.5f},  // 5S
    {22.0f, 21.0f},  // 6S
};

constexpr int CalibVoltTimeoutMs = 5000;

// The calibration button is available while no calibration waits for its upload and the block is read
// whole (the gate applies both; without a link only the first).
void showCalibrationButton(Vexlink *link, QPushButton *button, bool calibrationPending)
{
    if (EditGate *gate = EditGate::of(link))
        gate->apply();
    else
        button->setEnabled(!calibrationPending);
}

} // namespace

AdvanceSettingPage::AdvanceSettingPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
    , blockUpload(new BlockUpload(link, this))
    , ui(std::make_unique<Ui::AdvanceSettingPageUi>())
{
    ui->setupUi(this);

    helpBaseUrl = ::helpBaseUrl();
    for (const TabHelp &help : tabHelp) {
        HelpPane *pane = ui.get()->*help.pane;
        pane->usePageLook();
        pane->load(helpPageUrl(helpBaseUrl, QLatin1String(help.generalPage)));
    }

    for (const HelpArea &area : helpAreas) {
        QGroupBox *box = ui.get()->*area.groupBox;
        box->installEventFilter(this);
        box->setAttribute(Qt::WA_MouseTracking, true);
    }

    ui->tabWidget->setStyleSheet(QLatin1String(tabWidgetSheet));
    QGroupBox *const styledGroupBoxes[] = {
        ui->groupBoxMotorIdelSpeed, ui->groupBoxEnhancedFailsafeMethods, ui->groupBoxGoHomeHeading,
        ui->groupBoxGoHomeSwith, ui->groupBoxFailsafeImage, ui->groupBoxIOC, ui->groupBoxVoltage,
        ui->groupBoxFirstLevelProtection, ui->groupBoxSecondLevelProtection, ui->groupBoxMotorNote,
        ui->groupBoxFailSafeNote, ui->groupBoxIOCNote, ui->groupBoxVoltageNote, ui->groupBoxLimitNote,
        ui->groupBoxAltitudeLimit, ui->groupBoxDistanceLimit, ui->groupBoxForbidenAeraLimit, ui->groupBoxGear,
        ui->groupBoxIntelligentGear, ui->groupBoxGearNote};
    for (QGroupBox *box : styledGroupBoxes)
        box->setStyleSheet(QLatin1String(groupBoxSheet));
    comboIdleSheet = comboSheet(QStringLiteral(
        "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E1E1E1, stop: 0.4 #DDDDDD, stop: 0.5 #D8D8D8, "
        "stop: 1.0 #D3D3D3)"));
    comboActiveSheet = comboSheet(QStringLiteral("#00bb00"));
    for (QComboBox *box : {ui->comboBoxIOCLeft, ui->comboBoxIOCRight, ui->comboBoxIOCMiddle,
                           ui->comboBoxVoltageRecommandSettings})
        box->setStyleSheet(comboIdleSheet);

    auto showPicture = [](std::unique_ptr<QPixmap> &pixmap, const QString &file, QLabel *label) {
        pixmap = std::make_unique<QPixmap>(file);
        label->setPixmap(*pixmap);
        label->setFixedSize(pixmap->size());
    };
    showPicture(motorIdleSpeedPixmap, QStringLiteral("://images/motor_idel_speed.png"), ui->labelMotorIdelSpeed);
    showPicture(motorIdleSpeedBgPixmap, QStringLiteral("://images/motor_idel_speed_button_bg.png"),
                ui->labelMotorIdelSpeedBG);
    showPicture(failSafePixmap,
                g_language == Language::English ? QStringLiteral("://images/GoHomeHover_en.png")
                                                : QStringLiteral("://images/GoHomeHover_zh.png"),
                ui->labelFailsafeImage);
    showPicture(firstLevelPixmap, QStringLiteral("://images/first_level_protection.png"),
                ui->labelFirstLevelProtectionImg);
    showPicture(secondLevelPixmap, QStringLiteral("://images/seconde_level_protection.png"),
                ui->labelSecondLevelProtectionImg);

    for (QPushButton *level : {ui->pushButtonMotorIdelSpeedLevel1, ui->pushButtonMotorIdelSpeedLevel2,
                               ui->pushButtonMotorIdelSpeedLevel3, ui->pushButtonMotorIdelSpeedLevel4,
                               ui->pushButtonMotorIdelSpeedLevel5}) {
        level->setStyleSheet(QStringLiteral(
            "QPushButton{color: white;font: bold 10pt;border:none;border-radius:5px;"
            "border-image:url(://images/motor_idel_speed_btn.png);}"
            "QPushButton:checked{border-image:url(://images/motor_idel_speed_btn_red.png);}"));
        level->setCheckable(true);
        level->setAutoExclusive(true);
    }

    for (QSlider *slider : {ui->horizontalSliderGoHomeAdvanced, ui->horizontalSliderIOCAdvanced,
                            ui->horizontalSliderGearAdvanced}) {
        slider->setEnabled(false);
        slider->setRange(-100, 100);
        slider->setValue(0);
    }

    connect(ui->pushButtonMotorIdelSpeedLevel1, &QPushButton::clicked, this, &AdvanceSettingPage::motorIdelSpeedLevel1Clicked);
    connect(ui->pushButtonMotorIdelSpeedLevel2, &QPushButton::clicked, this, &AdvanceSettingPage::motorIdelSpeedLevel2Clicked);
    connect(ui->pushButtonMotorIdelSpeedLevel3, &QPushButton::clicked, this, &AdvanceSettingPage::motorIdelSpeedLevel3Clicked);
    connect(ui->pushButtonMotorIdelSpeedLevel4, &QPushButton::clicked, this, &AdvanceSettingPage::motorIdelSpeedLevel4Clicked);
    connect(ui->pushButtonMotorIdelSpeedLevel5, &QPushButton::clicked, this, &AdvanceSettingPage::motorIdelSpeedLevel5Clicked);
    connect(ui->radioButtonHover, &QRadioButton::clicked, this, &AdvanceSettingPage::goHomeMethodHover);
    connect(ui->radioButtonAltGoHome, &QRadioButton::clicked, this, &AdvanceSettingPage::goHomeMethodAltGoHome);
    connect(ui->radioButtonTowards, &QRadioButton::clicked, this, &AdvanceSettingPage::goHomeHeadingFowards);
    connect(ui->radioButtonBackwards, &QRadioButton::clicked, this, &AdvanceSettingPage::goHomeHeadingBackwards);
    connect(ui->spinBoxGoHomeAlt, &QSpinBox::valueChanged, this, &AdvanceSettingPage::goHomeAltChanged);
    connect(ui->checkBoxGoHomeEnable, &QCheckBox::clicked, this, &AdvanceSettingPage::goHomeEnableClicked);
    connect(ui->doubleSpinBoxAltitudeLimit, &QDoubleSpinBox::valueChanged, this, &AdvanceSettingPage::altitudeLimit);
    connect(ui->doubleSpinBoxDistanceLimit, &QDoubleSpinBox::valueChanged, this, &AdvanceSettingPage::distanceLimit);
    connect(ui->checkBoxIOCEnable, &QCheckBox::clicked, this, &AdvanceSettingPage::iocEnableClicked);
    connect(ui->comboBoxIOCMiddle, &QComboBox::currentIndexChanged, this, &AdvanceSettingPage::iocFunctionMiddleChanged);
    connect(ui->comboBoxIOCRight, &QComboBox::currentIndexChanged, this, &AdvanceSettingPage::iocFunctionRightChanged);
    connect(ui->doubleSpinBoxCalibVoltage, &QDoubleSpinBox::valueChanged, this, &AdvanceSettingPage::calibVoltageValueChanged);
    connect(ui->pushButtonCalibration, &QPushButton::clicked, this, &AdvanceSettingPage::voltCalibClicked);
    connect(ui->comboBoxVoltageRecommandSettings, &QComboBox::currentIndexChanged, this,
            &AdvanceSettingPage::recommandSettingsChanged);
    connect(ui->doubleSpinBoxFirstLevelVoltage, &QDoubleSpinBox::valueChanged, this, &AdvanceSettingPage::firstLevelVoltageChanged);
    connect(ui->doubleSpinBoxSecondLevelVoltage, &QDoubleSpinBox::valueChanged, this, &AdvanceSettingPage::secondLevelVoltageChanged);
    connect(ui->radioButtonSafeGuard1Function1, &QRadioButton::clicked, this, &AdvanceSettingPage::safeGuard1Function1Clicked);
    connect(ui->radioButtonSafeGuard1Function2, &QRadioButton::clicked, this, &AdvanceSettingPage::safeGuard1Function2Clicked);
    connect(ui->radioButtonSafeGuard2Function1, &QRadioButton::clicked, this, &AdvanceSettingPage::safeGuard2Function1Clicked);
    connect(ui->radioButtonSafeGuard2Function2, &QRadioButton::clicked, this, &AdvanceSettingPage::safeGuard2Function2Clicked);
    connect(ui->radioButtonForbidAreaOn, &QRadioButton::clicked, this, &AdvanceSettingPage::forbidAreaOn);
    connect(ui->radioButtonForbidAreaOff, &QRadioButton::clicked, this, &AdvanceSettingPage::forbidAreaOff);
    connect(ui->radioButtonIntelligentGearOn, &QRadioButton::clicked, this, &AdvanceSettingPage::intelligentGearOn);
    connect(ui->radioButtonIntelligentGearOff, &QRadioButton::clicked, this, &AdvanceSettingPage::intelligentGearOff);
    connect(ui->checkBoxRevGoHome, &QCheckBox::clicked, this, &AdvanceSettingPage::revGoHomeClicked);
    connect(ui->checkBoxRevGear, &QCheckBox::clicked, this, &AdvanceSettingPage::revGearClicked);
    connect(ui->checkBoxRevIOC, &QCheckBox::clicked, this, &AdvanceSettingPage::revIOCClicked);
    if (link)
        connect(link, &Vexlink::parametersUploadedOk, this, &AdvanceSettingPage::clearSpinBoxStyle, Qt::QueuedConnection);

    spinBoxEditedSheet = spinSheet("QSpinBox", "#fdff40");
    spinBoxCleanSheet = spinSheet("QSpinBox", "#ffffff");
    doubleSpinBoxEditedSheet = spinSheet("QDoubleSpinBox", "#fdff40");
    doubleSpinBoxCleanSheet = spinSheet("QDoubleSpinBox", "#ffffff");
    for (QAbstractSpinBox *box : spinBoxes())
        blockUpload->uploadOnEnter(box);

    calibVoltTimer = new QTimer(this);
    calibVoltTimer->setObjectName(QStringLiteral("calibVoltTimer"));
    calibVoltTimer->setSingleShot(true);
    calibVoltTimer->setInterval(CalibVoltTimeoutMs);
    connect(calibVoltTimer, &QTimer::timeout, this, &AdvanceSettingPage::onCalibVoltTimer);

    // Every control on the tabs changes a parameter or starts the calibration: none is available before the
    // controller's block has been read whole. The left IOC zone offers no choice at all.
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        for (QWidget *control : EditGate::controlsIn(ui->tabWidget->widget(i))) {
            if (control == ui->comboBoxIOCLeft)
                continue;
            if (control == ui->pushButtonCalibration)
                EditGate::bind(link, control, [this] { return !voltCalibPending; });
            else
                EditGate::bind(link, control);
        }
    }
}

AdvanceSettingPage::~AdvanceSettingPage()
{
    motorIdleSpeedPixmap.reset();
    motorIdleSpeedBgPixmap.reset();
    failSafePixmap.reset();
    firstLevelPixmap.reset();
    secondLevelPixmap.reset();
    ui.reset();
}

QList<QAbstractSpinBox *> AdvanceSettingPage::spinBoxes() const
{
    return {ui->spinBoxGoHomeAlt, ui->doubleSpinBoxAltitudeLimit, ui->doubleSpinBoxCalibVoltage,
            ui->doubleSpinBoxDistanceLimit, ui->doubleSpinBoxFirstLevelVoltage, ui->doubleSpinBoxSecondLevelVoltage};
}

template <typename Field>
void AdvanceSettingPage::writeAndUpload(Field &field, int value)
{
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    QMutexLocker lock(&mutex);
    field = Field(value);
    blockUpload->request();
}

template <typename Field>
void AdvanceSettingPage::writeOnly(QAbstractSpinBox *box, Field &field, int value)
{
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    box->setStyleSheet(qobject_cast<QSpinBox *>(box) ? spinBoxEditedSheet : doubleSpinBoxEditedSheet);
    QMutexLocker lock(&mutex);
    field = Field(value);
}

// ---- Motor

void AdvanceSettingPage::motorIdelSpeedLevel1Clicked() { writeAndUpload(uavParam.motorIdel, MotorIdleLevel::Lowest); }
void AdvanceSettingPage::motorIdelSpeedLevel2Clicked() { writeAndUpload(uavParam.motorIdel, MotorIdleLevel::Lower); }
void AdvanceSettingPage::motorIdelSpeedLevel3Clicked() { writeAndUpload(uavParam.motorIdel, MotorIdleLevel::Recommended); }
void AdvanceSettingPage::motorIdelSpeedLevel4Clicked() { writeAndUpload(uavParam.motorIdel, MotorIdleLevel::Higher); }
void AdvanceSettingPage::motorIdelSpeedLevel5Clicked() { writeAndUpload(uavParam.motorIdel, MotorIdleLevel::Highest); }

// ---- FailSafe

void AdvanceSettingPage::showFailSafePicture(bool altGoHome)
{
    const bool english = g_language == Language::English;
    static const char *const pictures[2][2] = {
        {"://images/GoHomeHover_zh.png", "://images/GoHomeHover_en.png"},
        {"://images/GoHomeAlt_zh.png", "://images/GoHomeAlt_en.png"},
    };
    failSafePixmap->load(QLatin1String(pictures[altGoHome][english]));
    ui->labelFailsafeImage->setPixmap(*failSafePixmap);
    ui->labelFailsafeImage->setFixedSize(failSafePixmap->size());
}

void AdvanceSettingPage::goHomeMethodHover()
{
    showFailSafePicture(false);
    writeAndUpload(uavParam.failType, FailSafeMethod::Hover);
}

void AdvanceSettingPage::goHomeMethodAltGoHome()
{
    showFailSafePicture(true);
    writeAndUpload(uavParam.failType, FailSafeMethod::GoHome);
}

void AdvanceSettingPage::goHomeHeadingFowards() { writeAndUpload(uavParam.goHomeHeading, GoHomeHeading::Towards); }
void AdvanceSettingPage::goHomeHeadingBackwards() { writeAndUpload(uavParam.goHomeHeading, GoHomeHeading::Backwards); }

void AdvanceSettingPage::goHomeAltChanged(int value)
{
    writeOnly(ui->spinBoxGoHomeAlt, uavParam.turnbackHeight, quint16(value));
}

void AdvanceSettingPage::goHomeEnableClicked(bool value) { writeAndUpload(uavParam.goHomeEnable, value ? 1 : 0); }
void AdvanceSettingPage::revGoHomeClicked(bool value) { writeAndUpload(uavParam.rcRev6, value ? -1 : 1); }

// ---- IOC

void AdvanceSettingPage::iocEnableClicked(bool value) { writeAndUpload(uavParam.iocEnable, value ? 1 : 0); }

void AdvanceSettingPage::onIocFunctionChosen(QComboBox *box, quint8 &field, int index, int entry0Value,
                                             int entry1Value)
{
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    QMutexLocker lock(&mutex);
    field = quint8(index == 0 ? entry0Value : index == 1 ? entry1Value : IocFunction::Idle);
    blockUpload->request();
    // The "Invalid Param!" entry goes once a real function is chosen; it is no longer the current entry, so
    // its removal raises no change signal.
    if (box->count() > 2 && box->currentIndex() != 2)
        box->removeItem(2);
}

void AdvanceSettingPage::iocFunctionMiddleChanged(int index)
{
    onIocFunctionChosen(ui->comboBoxIOCMiddle, uavParam.iocFunctionMiddle, index, IocFunction::CourseLock,
                        IocFunction::PointOfInterest);
}

void AdvanceSettingPage::iocFunctionRightChanged(int index)
{
    onIocFunctionChosen(ui->comboBoxIOCRight, uavParam.iocFunctionRight, index, IocFunction::PointOfInterest,
                        IocFunction::HomeLock);
}

void AdvanceSettingPage::revIOCClicked(bool value) { writeAndUpload(uavParam.rcRev7, value ? -1 : 1); }

// ---- Voltage

void AdvanceSettingPage::calibVoltageValueChanged(double value)
{
    writeOnly(ui->doubleSpinBoxCalibVoltage, uavParam.lossVolt, hundredths(value));
}

void AdvanceSettingPage::firstLevelVoltageChanged(double value)
{
    writeOnly(ui->doubleSpinBoxFirstLevelVoltage, uavParam.protectVolt1, hundredths(value));
}

void AdvanceSettingPage::secondLevelVoltageChanged(double value)
{
    writeOnly(ui->doubleSpinBoxSecondLevelVoltage, uavParam.protectVolt2, hundredths(value));
}

void AdvanceSettingPage::recommandSettingsChanged(int index)
{
    // The boxes' own slots write the two levels; choosing any entry uploads the block at once.
    if (!EditGate::allowChange(link))
        return;
    if (index >= 1 && index <= int(std::size(batteryPresets))) {
        const BatteryPreset &preset = batteryPresets[index - 1];
        ui->doubleSpinBoxFirstLevelVoltage->setValue(preset.firstLevel);
        ui->doubleSpinBoxSecondLevelVoltage->setValue(preset.secondLevel);
    }
    blockUpload->request();
}

// The battery-voltage calibration: the calibration voltage is uploaded first, and only once an upload
// has carried it does the controller get the command to measure the battery against it.
void AdvanceSettingPage::voltCalibClicked()
{
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    const double volts = ui->doubleSpinBoxCalibVoltage->value();
    calibVoltTimer->start();
    {
        QMutexLocker lock(&mutex);
        voltCalibValue = hundredths(volts);
        uavParam.lossVolt = voltCalibValue;
        blockUpload->request();
        voltCalibPending = true;
    }
    showCalibrationButton(link, ui->pushButtonCalibration, voltCalibPending);
}

void AdvanceSettingPage::onCalibVoltTimer()
{
    if (voltCalibPending) {
        voltCalibPending = false;
        showCalibrationButton(link, ui->pushButtonCalibration, voltCalibPending);
    }
}

void AdvanceSettingPage::safeGuard1Function1Clicked() { writeAndUpload(uavParam.safeGard1, 0); }
void AdvanceSettingPage::safeGuard1Function2Clicked() { writeAndUpload(uavParam.safeGard1, 2); }
void AdvanceSettingPage::safeGuard2Function1Clicked() { writeAndUpload(uavParam.safeGard2, 0); }
void AdvanceSettingPage::safeGuard2Function2Clicked() { writeAndUpload(uavParam.safeGard2, 1); }

// ---- Limits

void AdvanceSettingPage::altitudeLimit(double value)
{
    writeOnly(ui->doubleSpinBoxAltitudeLimit, uavParam.limitAlt, wholeMetres(value));
}

void AdvanceSettingPage::distanceLimit(double value)
{
    writeOnly(ui->doubleSpinBoxDistanceLimit, uavParam.limitRadius, wholeMetres(value));
}

void AdvanceSettingPage::forbidAreaOn() { writeAndUpload(uavParam.forbidAreaEnable, 1); }
void AdvanceSettingPage::forbidAreaOff() { writeAndUpload(uavParam.forbidAreaEnable, 0); }

// ---- Gear

void AdvanceSettingPage::intelligentGearOn() { writeAndUpload(uavParam.intelligentGear, 1); }
void AdvanceSettingPage::intelligentGearOff() { writeAndUpload(uavParam.intelligentGear, 0); }
void AdvanceSettingPage::revGearClicked(bool value) { writeAndUpload(uavParam.rcRev8, value ? -1 : 1); }

// ---- Upload on Return or Enter, white again after an upload

void AdvanceSettingPage::whitenSpinBoxes()
{
    for (QAbstractSpinBox *box : spinBoxes())
        box->setStyleSheet(qobject_cast<QSpinBox *>(box) ? spinBoxCleanSheet : doubleSpinBoxCleanSheet);
}

void AdvanceSettingPage::clearSpinBoxStyle()
{
    whitenSpinBoxes();
    if (!voltCalibPending)
        return;
    voltCalibPending = false;
    calibVoltTimer->stop();
    showCalibrationButton(link, ui->pushButtonCalibration, voltCalibPending);
    // The block was replaced since the click (a new download): the controller never got this voltage.
    if (uavParam.lossVolt != voltCalibValue)
        return;
    if (link && EditGate::allowCommand(link))
        link->setCommand(LinkCommand::CalibVoltage);
}

// ---- Help panes and the Return/Enter upload

void AdvanceSettingPage::showHelpTopic(int tab, quint8 topic)
{
    quint8 *const topics[] = {&motorHelpTopic, &failSafeHelpTopic, &iocHelpTopic, &voltageHelpTopic,
                              &limitsHelpTopic};
    quint8 &current = *topics[tab];
    if (current == topic)
        return;
    const char *page = tabHelp[tab].generalPage;
    for (const HelpArea &area : helpAreas) {
        if (area.tab == tab && area.topic == topic)
            page = area.page;
    }
    (ui.get()->*tabHelp[tab].pane)->load(helpPageUrl(helpBaseUrl, QLatin1String(page)));
    current = topic;
}

bool AdvanceSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    for (const HelpArea &area : helpAreas) {
        QGroupBox *box = ui.get()->*area.groupBox;
        if (watched != box)
            continue;
        if (event->type() != QEvent::MouseMove)
            return false;
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const bool inside = at.x() > 10 && at.x() < box->width() - 10 && at.y() > 10 && at.y() < box->height() - 10;
        showHelpTopic(area.tab, inside ? area.topic : 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Refresh from the parameter block

void AdvanceSettingPage::selectIocFunction(QComboBox *box, int value, int entry0Value, int entry1Value)
{
    if (value == entry0Value || value == entry1Value) {
        box->setCurrentIndex(value == entry0Value ? 0 : 1);
        if (box->count() > 2)
            box->removeItem(2);
    } else if (value == IocFunction::Idle) {
        if (box->count() <= 2) {
            box->addItem(tr("Invalid Param!"));
            box->setCurrentIndex(2);
        }
    } else {
        // A function this box does not offer: no entry is current, and the "Invalid Param!" entry, which
        // stands for none, goes once it is no longer current.
        box->setCurrentIndex(-1);
        if (box->count() > 2)
            box->removeItem(2);
    }
}

void AdvanceSettingPage::updateParameterInfo()
{
    updating = true;

    // A value no control stands for (an erased or a newer controller's) shows no choice; the field keeps it.
    showChoice({{ui->pushButtonMotorIdelSpeedLevel1, MotorIdleLevel::Lowest},
                {ui->pushButtonMotorIdelSpeedLevel2, MotorIdleLevel::Lower},
                {ui->pushButtonMotorIdelSpeedLevel3, MotorIdleLevel::Recommended},
                {ui->pushButtonMotorIdelSpeedLevel4, MotorIdleLevel::Higher},
                {ui->pushButtonMotorIdelSpeedLevel5, MotorIdleLevel::Highest}},
               uavParam.motorIdel);

    // A pair of radio buttons for two values of a field; any other value checks neither.
    auto checkPair = [](int value, int valueA, QRadioButton *a, int valueB, QRadioButton *b) {
        showChoice({{a, valueA}, {b, valueB}}, value);
    };
    // The picture follows the buttons: a method neither of them stands for is pictured by neither.
    if (uavParam.failType == FailSafeMethod::Hover || uavParam.failType == FailSafeMethod::GoHome)
        showFailSafePicture(uavParam.failType == FailSafeMethod::GoHome);
    else
        ui->labelFailsafeImage->clear();
    checkPair(uavParam.failType, FailSafeMethod::Hover, ui->radioButtonHover, FailSafeMethod::GoHome,
              ui->radioButtonAltGoHome);
    ui->spinBoxGoHomeAlt->setValue(uavParam.turnbackHeight);
    checkPair(uavParam.goHomeHeading, GoHomeHeading::Towards, ui->radioButtonTowards, GoHomeHeading::Backwards,
              ui->radioButtonBackwards);
    ui->checkBoxGoHomeEnable->setChecked(uavParam.goHomeEnable == 1);

    ui->checkBoxIOCEnable->setChecked(uavParam.iocEnable == 1);
    selectIocFunction(ui->comboBoxIOCMiddle, uavParam.iocFunctionMiddle, IocFunction::CourseLock,
                      IocFunction::PointOfInterest);
    selectIocFunction(ui->comboBoxIOCRight, uavParam.iocFunctionRight, IocFunction::PointOfInterest,
                      IocFunction::HomeLock);

    ui->doubleSpinBoxCalibVoltage->setValue(uavParam.lossVolt / 100.0);
    ui->doubleSpinBoxFirstLevelVoltage->setValue(uavParam.protectVolt1 / 100.0);
    ui->doubleSpinBoxSecondLevelVoltage->setValue(uavParam.protectVolt2 / 100.0);
    checkPair(uavParam.safeGard1, 0, ui->radioButtonSafeGuard1Function1, 2, ui->radioButtonSafeGuard1Function2);
    checkPair(uavParam.safeGard2, 0, ui->radioButtonSafeGuard2Function1, 1, ui->radioButtonSafeGuard2Function2);

    ui->doubleSpinBoxAltitudeLimit->setValue(uavParam.limitAlt);
    ui->doubleSpinBoxDistanceLimit->setValue(uavParam.limitRadius);
    checkPair(uavParam.forbidAreaEnable == 1, true, ui->radioButtonForbidAreaOn, false, ui->radioButtonForbidAreaOff);

    checkPair(uavParam.intelligentGear == 1, true, ui->radioButtonIntelligentGearOn, false,
              ui->radioButtonIntelligentGearOff);

    ui->checkBoxRevGoHome->setChecked(uavParam.rcRev6 == -1);
    ui->checkBoxRevIOC->setChecked(uavParam.rcRev7 == -1);
    ui->checkBoxRevGear->setChecked(uavParam.rcRev8 == -1);

    updating = false;
    // The boxes show the block again. A refresh is no upload, so a pending calibration keeps waiting for one.
    whitenSpinBoxes();
}

// ---- Live values

void AdvanceSettingPage::lightZone(int switchIndex, quint8 zone)
{
    struct Indicators
    {
        quint8 *lit;
        QWidget *zones[4];
        bool combo;
    };
    const Indicators switches[] = {
        {&litGoHomeZone, {nullptr, ui->labelGoHomeStandby, ui->labelGoHomeStart, nullptr}, false},
        {&litIocZone, {nullptr, ui->comboBoxIOCLeft, ui->comboBoxIOCMiddle, ui->comboBoxIOCRight}, true},
        {&litGearZone, {nullptr, ui->labelGearUp, ui->labelGearDown, nullptr}, false},
    };
    const Indicators &s = switches[switchIndex];
    quint8 &lit = *s.lit;
    if (zone == lit)
        return;
    if (QWidget *on = s.zones[zone])
        on->setStyleSheet(s.combo ? comboActiveSheet : litLabelSheet);
    if (QWidget *off = s.zones[lit])
        off->setStyleSheet(s.combo ? comboIdleSheet : unlitLabelSheet);
    lit = zone;
}

void AdvanceSettingPage::updateTelemetryInfo()
{
    // Per switch: its tab, its RC function, its slider, and the zones of stick low, middle and high.
    struct LiveSwitch
    {
        int tab;
        int function;
        QSlider *slider;
        quint8 *zone;
        quint8 low, middle, high;
    };
    const LiveSwitch switches[] = {
        {FailSafeTab, RcFunction::GoHome, ui->horizontalSliderGoHomeAdvanced, &goHomeZone, 2, 0, 1},
        {IocTab, RcFunction::Ioc, ui->horizontalSliderIOCAdvanced, &iocZone, 1, 2, 3},
        {GearTab, RcFunction::Gear, ui->horizontalSliderGearAdvanced, &gearZone, 1, 0, 2},
    };

    updating = true;
    const int tab = ui->tabWidget->currentIndex();
    if (tab == VoltageTab)
        ui->lineEditCurrentVoltage->setText(QString::number(g_voltage / 100.0, 'f', 2) + tr("V"));
    for (int i = 0; i < int(std::size(switches)); ++i) {
        const LiveSwitch &s = switches[i];
        if (s.tab != tab)
            continue;
        const int value = g_rc_channel[s.function];
        s.slider->setValue(qBound(-100, value, 100));
        *s.zone = value < -33 ? s.low : value > 33 ? s.high : s.middle;
        lightZone(i, *s.zone);
    }
    updating = false;
}

void AdvanceSettingPage::setCurrentTab(int index)
{
    if (index >= 0 && index < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(index);
}
