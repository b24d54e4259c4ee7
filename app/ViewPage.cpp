/*
 * Fills a read-only summary of the controller's settings and turns its labels into links to the
 * editing pages. Settings are read from uavParam when updateParameterInfo is called; voltage and
 * channel values come from g_voltage and g_rc_channel on a telemetry signal. Both paths return
 * early without a connected link, so the last texts stay. Coded values are looked up in tables,
 * while numbers pass through small formatting helpers. A click runs the other way: an
 * argument-free slot calls goToPage, which signals the row outward and then picks the tab on the
 * neighbouring page in the stack.
 */
#include "ViewPage.h"
#include "ui_ViewPage.h"

#include "ChannelGroove.h"
#include "ClickedLabel.h"
#include "Vexlink.h"
#include "contentWidget.h"

#include <QStackedWidget>

#include <iterator>

namespace {

// Pairs a code with its source text. The tables hold untranslated text because they exist before a
// translator is installed; showFromTable translates at display time.
struct ValueText
{
    int value;
    const char *text;
};

// Entries are found by value, not by position, so their order is free. The text is also the
// translation key, so a changed wording needs a matching entry in the translation files.
const ValueText ModelTypeTexts[] = {
    {ModelType::QuadRotorI, QT_TRANSLATE_NOOP("ViewPage", "Quad-rotor I")},
    {ModelType::QuadRotorX, QT_TRANSLATE_NOOP("ViewPage", "Quad-rotor X")},
    {ModelType::HexaRotorI, QT_TRANSLATE_NOOP("ViewPage", "Hexa-rotor I")},
    {ModelType::HexaRotorV, QT_TRANSLATE_NOOP("ViewPage", "Hexa-rotor V")},
    {ModelType::HexaRotorIY, QT_TRANSLATE_NOOP("ViewPage", "Hexa-rotor IY")},
    {ModelType::HexaRotorY, QT_TRANSLATE_NOOP("ViewPage", "Hexa-rotor Y")},
    {ModelType::OctoRotorX, QT_TRANSLATE_NOOP("ViewPage", "Octo-rotor X")},
    {ModelType::OctoRotorI, QT_TRANSLATE_NOOP("ViewPage", "Octo-rotor I")},
    {ModelType::OctoRotorV, QT_TRANSLATE_NOOP("ViewPage", "Octo-rotor V")},
};
const ValueText OrientationTexts[] = {
    {MountOrientation::Left, QT_TRANSLATE_NOOP("ViewPage", "Left")},
    {MountOrientation::Right, QT_TRANSLATE_NOOP("ViewPage", "Right")},
    {MountOrientation::Forward, QT_TRANSLATE_NOOP("ViewPage", "Forward")},
    {MountOrientation::Back, QT_TRANSLATE_NOOP("ViewPage", "Backward")},
};
const ValueText ReceiverTexts[] = {
    {ReceiverType::Convention, QT_TRANSLATE_NOOP("ViewPage", "Convention")},
    {ReceiverType::Sbus, QT_TRANSLATE_NOOP("ViewPage", "SBUS")},
    {ReceiverType::Dsm2_1, QT_TRANSLATE_NOOP("ViewPage", "DSM2-1")},
    {ReceiverType::Dsm2_2, QT_TRANSLATE_NOOP("ViewPage", "DSM2-2")},
    {ReceiverType::DsmJ, QT_TRANSLATE_NOOP("ViewPage", "DSMJ")},
    {ReceiverType::DsmX_1, QT_TRANSLATE_NOOP("ViewPage", "DSMX-1")},
    {ReceiverType::DsmX_2, QT_TRANSLATE_NOOP("ViewPage", "DSMX-2")},
};
const ValueText MotorIdleTexts[] = {
    {MotorIdleLevel::Lowest, QT_TRANSLATE_NOOP("ViewPage", "Lowest")},
    {MotorIdleLevel::Lower, QT_TRANSLATE_NOOP("ViewPage", "Lower")},
    {MotorIdleLevel::Recommended, QT_TRANSLATE_NOOP("ViewPage", "Recommanded")},
    {MotorIdleLevel::Higher, QT_TRANSLATE_NOOP("ViewPage", "Higher")},
    {MotorIdleLevel::Highest, QT_TRANSLATE_NOOP("ViewPage", "Highest")},
};
const ValueText FailSafeTexts[] = {
    {FailSafeMethod::Hover, QT_TRANSLATE_NOOP("ViewPage", "Hover")},
    {FailSafeMethod::GoHome, QT_TRANSLATE_NOOP("ViewPage", "Go-Home")},
};
const ValueText GoHomeHeadingTexts[] = {
    {GoHomeHeading::Towards, QT_TRANSLATE_NOOP("ViewPage", "Towards")},
    {GoHomeHeading::Backwards, QT_TRANSLATE_NOOP("ViewPage", "Backwards")},
};

// Shows the text of `value` from `table`. A value outside the table (from an erased or a newer controller) is
// shown as unknown, with its number, never as the text an earlier value left on the label.
template <size_t N>
void showFromTable(QLabel *label, int value, const ValueText (&table)[N])
{
    // The first entry with a matching value wins, and the return keeps the fallback below from
    // overwriting it.
    for (const ValueText &entry : table) {
        if (entry.value == value) {
            label->setText(ViewPage::tr(entry.text));
            return;
        }
    }
    label->setText(ViewPage::tr("Unknown (%1)").arg(value));
}

// Only exactly 1 counts as on: 0 shows OFF, and so does an unexpected value such as 255.
void showOnOff(QLabel *label, int value)
{
    label->setText(value == 1 ? ViewPage::tr("ON") : ViewPage::tr("OFF"));
}

void showNumber(QLabel *label, int value)
{
    label->setText(ViewPage::tr("%1").arg(value));
}

// Millimetres shown as whole centimetres, truncated toward zero.
void showCentimetres(QLabel *label, qint16 millimetres)
{
    // Integer division drops the last digit: 129 gives 12, -129 gives -12, and -9 gives 0.
    showNumber(label, millimetres / 10);
}

// Hundredths of a volt in the shortest form: 1100 "11", 1050 "10.5", 1234 "12.34".
void showVolts(QLabel *label, quint16 hundredths)
{
    // Six significant digits are enough for the whole 16-bit range: the largest value, 65535,
    // becomes 655.35, so nothing is rounded or shown with an exponent.
    label->setText(ViewPage::tr("%1").arg(hundredths / 100.0, 0, 'g', 6));
}

// The dark end zones of the groove pictures, which carry the direction names, and the tick marks every 25
// over the band between them (131 - 2 x 22 = 87 pixels wide).
constexpr int GrooveEndZone = 22;
constexpr char GrooveTicks[] = "ticks_87_25";

} // namespace

// A null link is accepted: the page is built in the same way, but no telemetry is connected and
// both update methods return at once. The link is borrowed and not deleted here.
ViewPage::ViewPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
    , ui(new Ui::ViewPage)
{
    // Creates the widgets behind the ui pointers, so it must come before any use of them.
    ui->setupUi(this);

    // Each row makes one label clickable. The table is used twice, for the click connection and
    // for the hand cursor, so a new link needs just one more row. Settings edited on the same tab
    // share a slot.
    const struct
    {
        ClickedLabel *label;
        void (ViewPage::*slot)();
    } links[] = {
        {ui->labelTextIMUOrientation, &ViewPage::goToMountingPage},
        {ui->labelTextIMUX, &ViewPage::goToMountingPage},
        {ui->labelTextIMUY, &ViewPage::goToMountingPage},
        {ui->labelTextIMUZ, &ViewPage::goToMountingPage},
        {ui->labelTextGPSX, &ViewPage::goToMountingPage},
        {ui->labelTextGPSY, &ViewPage::goToMountingPage},
        {ui->labelTextGPSZ, &ViewPage::goToMountingPage},
        {ui->labelTextModelType, &ViewPage::goToAircraftPage},
        {ui->labelTextReceiverType, &ViewPage::goToRcPage},
        {ui->labelTextBasicPitch, &ViewPage::goToGainPage},
        {ui->labelTextBasicRoll, &ViewPage::goToGainPage},
        {ui->labelTextBasicYaw, &ViewPage::goToGainPage},
        {ui->labelTextBasicVertical, &ViewPage::goToGainPage},
        {ui->labelTextChannelMapping, &ViewPage::goToChannelMappingPage},
        {ui->labelTextAttitudePitch, &ViewPage::goToGainPage},
        {ui->labelTextAttitudeRoll, &ViewPage::goToGainPage},
        {ui->labelTextAttitudeVertical, &ViewPage::goToGainPage},
        {ui->labelTextMotorIdleSpeed, &ViewPage::goToMotorPage},
        {ui->labelTextFailSafeMethods, &ViewPage::goToFailSafePage},
        {ui->labelTextGoHomeHeading, &ViewPage::goToFailSafePage},
        {ui->labelTextGoHomeSwitch, &ViewPage::goToFailSafePage},
        {ui->labelTextIntelligentOrientationControl, &ViewPage::goToIOCPage},
        {ui->labelTextCurrentVoltage, &ViewPage::goToVoltagePage},
        {ui->labelTextFirstLevelProtection, &ViewPage::goToVoltagePage},
        {ui->labelTextSecondLevelProtection, &ViewPage::goToVoltagePage},
    };
    for (const auto &l : links)
        connect(l.label, &ClickedLabel::clicked, this, l.slot);

    // The page container moves this connection to whichever page is on screen; never more than one.
    if (link)
        connect(link, &Vexlink::telemetryChanged, this, &ViewPage::updateTelemetryInfo, Qt::UniqueConnection);

    for (const auto &l : links)
        l.label->setCursor(Qt::PointingHandCursor);

    QSlider *const sliders[] = {ui->horizontalSliderCHA, ui->horizontalSliderCHE, ui->horizontalSliderCHT,
                                ui->horizontalSliderCHR, ui->horizontalSliderCHU};
    for (QSlider *slider : sliders) {
        // Disabled because the sliders only display what is received; the user must not be able to
        // drag them.
        slider->setEnabled(false);
        slider->setRange(-100, 100);
        slider->setValue(0);
    }
    QLineEdit *const edits[] = {ui->lineEditCHA, ui->lineEditCHE, ui->lineEditCHT, ui->lineEditCHR, ui->lineEditCHU};
    for (QLineEdit *edit : edits)
        edit->setText(tr("%1").arg(0));

    // Groove pictures with the stick directions in the user's language, and tick marks on all but the
    // aileron's; the Mode channel's groove comes from the program's style sheet.
    const struct
    {
        QSlider *slider;
        const char *picture;
        const char *ticks;
    } grooves[] = {
        {ui->horizontalSliderCHA, "sliderbar_131_lr", nullptr},
        {ui->horizontalSliderCHE, "sliderbar_131_fb", GrooveTicks},
        {ui->horizontalSliderCHT, "sliderbar_131_du", GrooveTicks},
        {ui->horizontalSliderCHR, "sliderbar_131_lr", GrooveTicks},
    };
    for (const auto &g : grooves)
        setChannelGroove(g.slider, g.picture, GrooveEndZone, g.ticks);
}

ViewPage::~ViewPage()
{
    // The form object is not a QObject and has no parent, so it is deleted by hand. The widgets it
    // points to are children of the page and go with the base class.
    delete ui;
}

void ViewPage::updateParameterInfo()
{
    // Without a connection the labels keep their previous texts instead of being cleared.
    if (!link || !link->isConnected())
        return;

    showFromTable(ui->labelTextModelType, uavParam.modelType, ModelTypeTexts);
    showFromTable(ui->labelTextIMUOrientation, uavParam.installation, OrientationTexts);
    showCentimetres(ui->labelTextIMUX, uavParam.imuDistX);
    showCentimetres(ui->labelTextIMUY, uavParam.imuDistY);
    showCentimetres(ui->labelTextIMUZ, uavParam.imuDistZ);
    showCentimetres(ui->labelTextGPSX, uavParam.gpsDistX);
    showCentimetres(ui->labelTextGPSY, uavParam.gpsDistY);
    showCentimetres(ui->labelTextGPSZ, uavParam.gpsDistZ);
    showFromTable(ui->labelTextReceiverType, uavParam.receiverType, ReceiverTexts);
    showFromTable(ui->labelTextMotorIdleSpeed, uavParam.motorIdel, MotorIdleTexts);
    showFromTable(ui->labelTextFailSafeMethods, uavParam.failType, FailSafeTexts);
    showFromTable(ui->labelTextGoHomeHeading, uavParam.goHomeHeading, GoHomeHeadingTexts);
    showOnOff(ui->labelTextGoHomeSwitch, uavParam.goHomeEnable);
    showOnOff(ui->labelTextIntelligentOrientationControl, uavParam.iocEnable);
    showVolts(ui->labelTextFirstLevelProtection, uavParam.protectVolt1);
    showVolts(ui->labelTextSecondLevelProtection, uavParam.protectVolt2);
    showNumber(ui->labelTextBasicPitch, uavParam.pKtotal);
    showNumber(ui->labelTextBasicRoll, uavParam.qKtotal);
    showNumber(ui->labelTextBasicYaw, uavParam.rKtotal);
    showNumber(ui->labelTextBasicVertical, uavParam.vuKtotal);
    showNumber(ui->labelTextAttitudePitch, uavParam.thetaKtotal);
    showNumber(ui->labelTextAttitudeRoll, uavParam.phiKtotal);
    showNumber(ui->labelTextAttitudeVertical, uavParam.hKtotal);
}

// contentWidget::changePage removes this slot's connection when another page is selected and
// restores it on return, so after a switch back the voltage and channels catch up with the next
// telemetry signal.
void ViewPage::updateTelemetryInfo()
{
    if (!link || !link->isConnected())
        return;

    // Two decimals are kept here, unlike in showVolts: 1110 shows as 11.10, so the text does not
    // change its number of decimals as the voltage varies.
    ui->labelTextCurrentVoltage->setText(QString::number(g_voltage / 100.0, 'f', 2));

    // The loop below uses the RcFunction value as the index into both arrays, so their order must
    // match that numbering. Swapping two entries would show one channel in another's place.
    QSlider *const sliders[] = {ui->horizontalSliderCHA, ui->horizontalSliderCHE, ui->horizontalSliderCHT,
                                ui->horizontalSliderCHR, ui->horizontalSliderCHU};
    QLineEdit *const edits[] = {ui->lineEditCHA, ui->lineEditCHE, ui->lineEditCHT, ui->lineEditCHR, ui->lineEditCHU};
    for (int k = RcFunction::A; k <= RcFunction::U; ++k) {
        // The slider limits the value to its range of -100 to 100, but the text does not: 120 puts
        // the handle at 100 while the field reads 120.
        sliders[k]->setValue(g_rc_channel[k]);
        // The cast selects the integer form of arg(), whatever the element type of the channel
        // array is.
        edits[k]->setText(tr("%1").arg(int(g_rc_channel[k])));
    }
}

// Shows page `row` through the main window's page list, then tab `tab` of that page.
void ViewPage::goToPage(int row, int tab)
{
    // Goes through contentWidget to mainWidget::changeListWidget, which sets the list's current
    // row; that change calls changePage, which switches the stack. The list selection and the
    // visible page therefore stay in step.
    Q_EMIT changeListWidgetSignal(row);
    // The constructor was given the container as parent, but adding the page to the stack
    // reparented it, so the parent is now the stack itself. In any other parent only the signal is
    // sent.
    auto *stack = qobject_cast<QStackedWidget *>(parentWidget());
    if (!stack)
        return;
    // A row outside the stack gives null, which the casts below pass on as null, so no tab is
    // selected.
    QWidget *page = stack->widget(row);
    // Only rows 1 and 2 have tabs to choose here; for another row the tab number is ignored.
    if (row == 1) {
        if (auto *basic = qobject_cast<ConfigureSettingPage *>(page))
            basic->setCurrentTab(tab);
    } else if (row == 2) {
        if (auto *advanced = qobject_cast<AdvanceSettingPage *>(page))
            advanced->setCurrentTab(tab);
    }
}

// The pairs are page row and tab, both counted from 0. Rows follow the order in which
// contentWidget fills the stack, so a page moved there needs new numbers here. For example,
// goToFailSafePage uses (2, 1): the advanced page, second tab.
void ViewPage::goToAircraftPage() { goToPage(1, 0); }
void ViewPage::goToMountingPage() { goToPage(1, 1); }
void ViewPage::goToRcPage() { goToPage(1, 2); }
void ViewPage::goToGainPage() { goToPage(1, 3); }
void ViewPage::goToChannelMappingPage() { goToPage(1, 4); }
void ViewPage::goToMotorPage() { goToPage(2, 0); }
void ViewPage::goToFailSafePage() { goToPage(2, 1); }
void ViewPage::goToIOCPage() { goToPage(2, 2); }
void ViewPage::goToVoltagePage() { goToPage(2, 3); }
