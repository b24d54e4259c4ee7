/*
 * Shows the controller's parameter block on the tabs of a settings page and writes the user's
 * edits back to it. An edit runs from a widget's signal through a small slot to a shared helper,
 * which finds the field through a table row, passes the EditGate check, stores the value in
 * uavParam under the mutex and, except for spin boxes, requests an upload. In the other direction
 * updateParameterInfo copies uavParam into the widgets and updateTelemetryInfo shows live channel
 * values; both raise the updating flag so that signals caused by the refresh are not taken for
 * edits. Mouse moves over the group boxes choose the help page beside them. Calibration, binding
 * and motor test are commands to the link, and each checks the gate again after a dialog has been
 * open.
 */
#include "ConfigureSettingPage.h"

#include "BlockUpload.h"
#include "ChannelGroove.h"
#include "ChoiceButtons.h"
#include "DialogCalibRcNotice.h"
#include "EditGate.h"
#include "HelpPane.h"
#include "Language.h"
#include "MotorTestDialog.h"
#include "MotorTestWarningDialog.h"
#include "RcBoundingWarningDialog.h"
#include "Vexlink.h"
#include "ui_ConfigureSettingPage.h"

#include <QMouseEvent>
#include <QMutexLocker>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {

// These values are compared with the tab widget's current index in updateTelemetryInfo, so they
// have to follow the order of the tabs in the form. Moving a tab there without changing them would
// send live values to the wrong tab.
enum Tab { AircraftTab = 0, MountingTab = 1, ReceiverTab = 2, GainTab = 3, ChannelMappingTab = 4 };

// Help pages by topic, one list per tab.
const char *const aircraftHelpFiles[] = {
    "Aircraft.html",
    "Aircraft_QuadRotorI.html", "Aircraft_QuadRotorX.html", "Aircraft_HexaRotorI.html",
    "Aircraft_HexaRotorIY.html", "Aircraft_HexaRotorV.html", "Aircraft_HexaRotorY.html",
    "Aircraft_OctoRotorI.html", "Aircraft_OctoRotorV.html", "Aircraft_OctoRotorX.html",
};
// The position in each list is the topic number that loadHelpTopic receives, and entry 0 is the
// general page. Here Right is 2 and Backward is 3, which is why mountingButtons gives the Back
// button topic 3 although it stands second in that table.
const char *const mountingHelpFiles[] = {
    "Mounting.html", "Mounting_Forward.html", "Mounting_Right.html", "Mounting_Backward.html",
    "Mounting_Left.html", "Mounting_MountingLocation.html",
};
// Entries 1 to 7 are reached as receiver combo index plus one: index 1 loads entry 2, the S-Bus
// page. The DSM page is repeated so that five consecutive indexes land on it without a special
// case. Adding a receiver type shifts the two entries after them, and the ReceiverTopic values
// with them.
const char *const receiverHelpFiles[] = {
    "Remote_Control.html", "receiver_general.html", "receiver_sbus.html",
    "receiver_dsm.html", "receiver_dsm.html", "receiver_dsm.html", "receiver_dsm.html", "receiver_dsm.html",
    "ControlModeSwitch.html", "Motor_Cutoff.html",
};
// hoverGroupBox picks 1, 2 or 3 for the Basic, Attitude and Advanced boxes, so the order here is
// tied to the conditional at its end.
const char *const gainHelpFiles[] = {
    "Gain.html", "Gain_BasicParameters.html", "Gain_AttParameters.html", "Gain_AdvanceParameters.html",
};

// Positions in receiverHelpFiles of the two pages that do not depend on the chosen receiver.
enum ReceiverTopic : quint8 { ControlModeSwitchTopic = 8, MotorCutoffTopic = 9 };
// Position in mountingHelpFiles of the page for the location picture; topics 1 to 4 before it
// belong to the orientation buttons.
enum MountingTopic : quint8 { MountingLocationTopic = 5 };

// The inside of a help-bearing group box starts this far from its edges; the strip around it shows the
// tab's general page.
constexpr int HelpMargin = 10;

// Zones of the control-mode switch, numbered as the page has always numbered them.
enum ControlModeZone { NoZone = 0, GpsZone = 1, FailSafeLowZone = 2, AttitudeZone = 3, FailSafeHighZone = 4,
                       FunctionZone = 5 };

// Replaces a zone label's whole style sheet while the switch is in that zone, so
// showControlModeZone must put the matching gradient back when the zone is left.
const char highlightedZoneStyle[] = "background:#00bb00";
// Resting look of the attitude and GPS labels, dark towards the bottom.
const char gradientAStyle[] =
        "background-color: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop: 0 #DDDDDD, stop: 0.4 #CCCCCC, "
        "stop: 0.5 #BBBBBB, stop: 1.0 #AAAAAA);border: 1px solid gray;";
// The same four greys in reverse order, for the two fail-safe labels. Along the switch the zones
// alternate between the two gradients, which keeps neighbours apart when neither is highlighted.
const char gradientBStyle[] =
        "background-color: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop: 0 #AAAAAA, stop: 0.4 #BBBBBB, "
        "stop: 0.5 #CCCCCC, stop: 1.0 #DDDDDD);border: 1px solid gray;";

// Builds the full combo box style sheet around one variable part, the background of the closed
// box. That lets the function zone of the control-mode switch light up like the labels do, by
// swapping one complete sheet for another with the same borders and arrow.
QString comboStyle(const char *closedBackground)
{
    return QStringLiteral(
                   "QComboBox {border: 1px solid gray;border-radius: 0px;padding: 1px 18px 1px 3px;min-width: 6em;}"
                   "QComboBox:editable {background: white;}"
                   "QComboBox:!editable, QComboBox::drop-down:editable {background: %1;}"
                   "QComboBox:!editable:on, QComboBox::drop-down:editable:on {background: qlineargradient(x1: 0, "
                   "y1: 0, x2: 0, y2: 1, stop: 0 #D3D3D3, stop: 0.4 #D8D8D8, stop: 0.5 #DDDDDD, stop: 1.0 #E1E1E1);}"
                   "QComboBox:on {padding-top: 3px;padding-left: 4px;}"
                   "QComboBox::drop-down {subcontrol-origin: padding;subcontrol-position: top right;width: 15px;"
                   "border-left-width: 1px;border-left-color: darkgray;border-left-style: solid;"
                   "border-top-right-radius: 3px;border-bottom-right-radius: 3px;}"
                   "QComboBox::down-arrow {image: url(:/images/arrow_down.png);}"
                   "QComboBox::down-arrow:on {top: 1px;left: 1px;}")
            .arg(QLatin1String(closedBackground));
}

// Derives both pictures of a button from one stem: folder ":/images/mount/" and stem
// "mounting_left" give mounting_left.png for the resting state and mounting_left_red.png for
// checked and hovered. A new button therefore needs both files in the resources.
QString pictureButtonStyle(const char *folder, const char *stem)
{
    const QString normal = QStringLiteral("%1%2.png").arg(QLatin1String(folder), QLatin1String(stem));
    const QString red = QStringLiteral("%1%2_red.png").arg(QLatin1String(folder), QLatin1String(stem));
    // The two-argument arg call fills both places in a single pass, so a percent sign inside a
    // path would not be taken for a placeholder. The hover rule also makes Qt track the mouse over
    // the button.
    return QStringLiteral("QPushButton{color: white;font: bold 10pt;border:none;border-radius:5px;"
                          "border-image:url(%1);}QPushButton:checked{border-image:url(%2);}"
                          "QPushButton:hover{border-image:url(%2);}")
            .arg(normal, red);
}

// The dark end zones of the channel groove pictures, which carry the direction names, and the tick marks
// every 25 over the band between them (100 - 2 x 16 = 68 pixels wide).
constexpr int GrooveEndZone = 16;
constexpr char GrooveTicks[] = "ticks_68_25";

// True when `p` lies strictly inside `w`'s geometry: its top row and left column do not count.
bool strictlyInside(const QWidget *w, const QPoint &p)
{
    // The point must be in the coordinates of the widget's parent, because geometry() is. For a
    // widget at x 10 with width 50, x from 11 to 59 counts as inside, so the last column is in
    // although the first is not.
    const QRect g = w->geometry();
    return g.x() < p.x() && p.x() < g.x() + g.width() && g.y() < p.y() && p.y() < g.y() + g.height();
}

// The row of `rows` whose `member` is `control`: a slot finds its field through the control it serves, so the
// tables may be in any order. Every control a slot passes is in its table.
template <typename Row, typename Control>
const Row &rowOf(const QList<Row> &rows, Control *Row::*member, const Control *control)
{
    // A linear search is enough for tables of this size. The returned reference points into the
    // list, so it stays valid only while the list lives and is not modified; the tables are filled
    // once, in buildTables.
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const Row &row) { return row.*member == control; });
    // This check exists in debug builds only. A slot added for a control that has no row would
    // otherwise dereference the end of the list, so add the row together with the slot.
    Q_ASSERT(found != rows.cend());
    return *found;
}

// Reduces a button table to the button and value pairs that showChoice takes, leaving out the help
// topic.
template <typename Button>
QList<Choice> choicesOf(const QList<Button> &buttons)
{
    QList<Choice> choices;
    for (const Button &b : buttons)
        choices.append({b.button, b.value});
    return choices;
}

// Maps a channel value to a zone, testing from the bottom up so that each test needs just its
// upper limit. The limits belong to the lower zone: -60 is still the function zone and -59
// fail-safe low, 20 is attitude and 21 fail-safe high, 61 and above is GPS. Values beyond -100 or
// 100 fall into the outer zones.
int zoneOf(int v)
{
    if (v <= -60)
        return FunctionZone;
    if (v <= -20)
        return FailSafeLowZone;
    if (v <= 20)
        return AttitudeZone;
    if (v <= 60)
        return FailSafeHighZone;
    return GpsZone;
}

} // namespace

// The order of steps matters: setupUi creates the widgets, buildTables stores pointers to them,
// and the later steps walk those tables. The help topics start at 0 to agree with the general
// pages loaded below, and controlModeZone starts at NoZone so that the first live value highlights
// a zone whatever it is.
ConfigureSettingPage::ConfigureSettingPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
    , blockUpload(new BlockUpload(link, this))
    , ui(new Ui::ConfigureSettingPageUi)
    , updating(false)
    , mountingLocationPixmap(nullptr)
    , controlModeZone(NoZone)
    , aircraftHelpTopic(0)
    , mountingHelpTopic(0)
    , receiverHelpTopic(0)
    , gainHelpTopic(0)
    , rcCalibrating(false)
{
    ui->setupUi(this);
    buildTables();

    // The leading colons call the free function; without them the name would mean the member being
    // assigned. It has to be set before loadHelpPages, which builds its addresses from it.
    helpBaseUrl = ::helpBaseUrl();
    loadHelpPages();

    for (QWidget *box : std::as_const(helpGroupBoxes))
        box->installEventFilter(this);

    // Only these widgets report hover moves; over any other child the help pane keeps its page.
    for (QWidget *w : std::as_const(helpGroupBoxes))
        w->setMouseTracking(true);
    // Without tracking, Qt reports moves only while a mouse button is held, and the help would not
    // follow a plain hover.
    for (QWidget *w : std::as_const(hoverTargets))
        w->setMouseTracking(true);

    styleWidgets();

    for (const ValueButton &b : std::as_const(aircraftButtons)) {
        // Auto-exclusive buttons with the same parent behave like radio buttons, so a click
        // unchecks the previous choice. The slots therefore only store the new value and do not
        // touch the other buttons.
        b.button->setCheckable(true);
        b.button->setAutoExclusive(true);
    }
    for (const ValueButton &b : std::as_const(mountingButtons)) {
        b.button->setCheckable(true);
        b.button->setAutoExclusive(true);
    }

    // The language is read once, here; a later change of g_language does not replace this picture.
    mountingLocationPixmap = new QPixmap(g_language == Language::English
                                                 ? QStringLiteral(":/images/mount/IMU_Mounting_Location_en.png")
                                                 : QStringLiteral(":/images/mount/IMU_Mounting_Location_zh.png"));
    ui->labelMountingLocation->setPixmap(*mountingLocationPixmap);
    // The fixed size makes the label's geometry equal to the picture, so the hover test in
    // hoverGroupBox covers exactly the image and no empty space around it.
    ui->labelMountingLocation->setFixedSize(mountingLocationPixmap->size());

    for (const ChannelRow &row : std::as_const(channelRows)) {
        // The sliders are displays, not inputs. Their range also limits what they show: a live
        // value outside -100 to 100 leaves the handle at the end, while the text beside it gives
        // the real number.
        row.slider->setEnabled(false);
        row.slider->setRange(-100, 100);
        row.slider->setValue(0);
        row.value->setText(tr("%1").arg(0));
    }
    ui->horizontalSliderCMS->setEnabled(false);
    ui->horizontalSliderCMS->setRange(-100, 100);
    ui->horizontalSliderCMS->setValue(0);

    // Connecting after the start values are set keeps those first changes from reaching the edit
    // slots.
    connectWidgets();

    // Yellow marks a value that has been changed since the last upload or refresh; the white style
    // below marks one that agrees with it. Both sheets are prepared here because spinBoxEdited and
    // clearSpinBoxStyle apply them often.
    editedSpinBoxStyle = QStringLiteral("QSpinBox {background-color: #fdff40;                            border:1px solid gray;}");
    uploadedSpinBoxStyle = QStringLiteral("QSpinBox {background-color: #ffffff;                            border:1px solid gray;}");
    for (const SpinField &s : std::as_const(spinFields))
        blockUpload->uploadOnEnter(s.box);

    // The AUX1 and AUX2 rows are not offered; the binding button appears for DSM receivers only.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_84, ui->label_85,
                       ui->horizontalSliderAUX1, ui->horizontalSliderAUX2,
                       ui->lineEditAUX1, ui->lineEditAUX2,
                       ui->checkBoxRevAUX1, ui->checkBoxRevAUX2,
                       ui->comboBoxAUX1, ui->comboBoxAUX2,
                       ui->pushButtonRCBinding})
        w->hide();

    // Every control on the tabs changes a parameter or sends a command: none is available before the
    // controller's block has been read whole.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        EditGate::bind(link, EditGate::controlsIn(ui->tabWidget->widget(i)));
}

// The widgets and blockUpload are children of this page and are deleted by the QWidget destructor
// afterwards. Deleting ui frees just the structure of pointers, not the widgets.
ConfigureSettingPage::~ConfigureSettingPage()
{
    // The label holds its own QPixmap made from this one, so it does not depend on the pointer.
    delete mountingLocationPixmap;
    delete ui;
}

// Fills the tables that tie each widget to its parameter field, value and help topic. The slots,
// the refresh and the hover code all look things up here, so a new control needs its row here plus
// a slot and a connection. Runs once, after setupUi, since the rows hold widget pointers.
void ConfigureSettingPage::buildTables()
{
    helpGroupBoxes = {
        ui->groupBoxAircraft, ui->groupBoxMountingLocation, ui->groupBoxIMUOrientation,
        ui->groupBoxControlModeSwitch, ui->groupBoxReceiver, ui->groupBoxBasic,
        ui->groupBoxAttitude, ui->groupBoxAdvanced, ui->groupBoxCutOffType,
    };
    // A child of a group box that is missing from this list leaves the help page unchanged while
    // the pointer is on it, see hoverGroupBox.
    hoverTargets = {
        ui->pushButtonQuadRotorI, ui->pushButtonQuadRotorX, ui->pushButtonHexaRotorI, ui->pushButtonHexaRotorIY,
        ui->pushButtonHexaRotorV, ui->pushButtonHexaRotorY, ui->pushButtonOctoRotorI, ui->pushButtonOctoRotorV,
        ui->pushButtonOctoRotorX, ui->pushButtonMountingForward, ui->pushButtonMountingBack,
        ui->pushButtonMountingRight, ui->pushButtonMountingLeft, ui->labelMountingLocation, ui->comboBoxReceiver,
    };
    // The number in each row is the position in aircraftHelpFiles, not the model value; the two
    // are kept separately because they need not agree.
    aircraftButtons = {
        {ui->pushButtonQuadRotorI, ModelType::QuadRotorI, 1},
        {ui->pushButtonQuadRotorX, ModelType::QuadRotorX, 2},
        {ui->pushButtonHexaRotorI, ModelType::HexaRotorI, 3},
        {ui->pushButtonHexaRotorIY, ModelType::HexaRotorIY, 4},
        {ui->pushButtonHexaRotorV, ModelType::HexaRotorV, 5},
        {ui->pushButtonHexaRotorY, ModelType::HexaRotorY, 6},
        {ui->pushButtonOctoRotorI, ModelType::OctoRotorI, 7},
        {ui->pushButtonOctoRotorV, ModelType::OctoRotorV, 8},
        {ui->pushButtonOctoRotorX, ModelType::OctoRotorX, 9},
    };
    // Help topics follow mountingHelpFiles, where Right comes before Backward, so they are not in
    // row order here.
    mountingButtons = {
        {ui->pushButtonMountingForward, MountOrientation::Forward, 1},
        {ui->pushButtonMountingBack, MountOrientation::Back, 3},
        {ui->pushButtonMountingRight, MountOrientation::Right, 2},
        {ui->pushButtonMountingLeft, MountOrientation::Left, 4},
    };
    // Each row joins a function's channel combo, reverse box, slider and text with its two fields
    // and the index of its live value. The numbers in the field names are not the same: from
    // GoHome on the mapping is one higher than the reverse field, so channelMap7 goes with rcRev6
    // and channelMap14 with rcRev13. No row uses rcRev5.
    channelRows = {
        {ui->comboBoxA, ui->checkBoxRevA, ui->horizontalSliderA, ui->lineEditA,
         &UavParamBlock::channelMapA, &UavParamBlock::rcRev0, RcFunction::A},
        {ui->comboBoxE, ui->checkBoxRevE, ui->horizontalSliderE, ui->lineEditE,
         &UavParamBlock::channelMapE, &UavParamBlock::rcRev1, RcFunction::E},
        {ui->comboBoxT, ui->checkBoxRevT, ui->horizontalSliderT, ui->lineEditT,
         &UavParamBlock::channelMapT, &UavParamBlock::rcRev2, RcFunction::T},
        {ui->comboBoxR, ui->checkBoxRevR, ui->horizontalSliderR, ui->lineEditR,
         &UavParamBlock::channelMapR, &UavParamBlock::rcRev3, RcFunction::R},
        {ui->comboBoxU, ui->checkBoxRevU, ui->horizontalSliderU, ui->lineEditU,
         &UavParamBlock::channelMapU, &UavParamBlock::rcRev4, RcFunction::U},
        {ui->comboBoxGoHome, ui->checkBoxRevGoHome, ui->horizontalSliderGoHome, ui->lineEditGoHome,
         &UavParamBlock::channelMap7, &UavParamBlock::rcRev6, RcFunction::GoHome},
        {ui->comboBoxIOC, ui->checkBoxRevIOC, ui->horizontalSliderIOC, ui->lineEditIOC,
         &UavParamBlock::channelMap8, &UavParamBlock::rcRev7, RcFunction::Ioc},
        {ui->comboBoxGear, ui->checkBoxRevGear, ui->horizontalSliderGear, ui->lineEditGear,
         &UavParamBlock::channelMap9, &UavParamBlock::rcRev8, RcFunction::Gear},
        {ui->comboBoxGimbalTilt, ui->checkBoxRevGimbalTilt, ui->horizontalSliderGimbalTilt, ui->lineEditGimbalTilt,
         &UavParamBlock::channelMap10, &UavParamBlock::rcRev9, RcFunction::GimbalTilt},
        {ui->comboBoxCamSwitch, ui->checkBoxRevCamSwitch, ui->horizontalSliderCamSwitch, ui->lineEditCamSwitch,
         &UavParamBlock::channelMap11, &UavParamBlock::rcRev10, RcFunction::CamSwitch},
        {ui->comboBoxOSDSwitch, ui->checkBoxRevOSDSwitch, ui->horizontalSliderOSDSwitch, ui->lineEditOSDSwitch,
         &UavParamBlock::channelMap12, &UavParamBlock::rcRev11, RcFunction::OsdSwitch},
        {ui->comboBoxAUX1, ui->checkBoxRevAUX1, ui->horizontalSliderAUX1, ui->lineEditAUX1,
         &UavParamBlock::channelMap13, &UavParamBlock::rcRev12, RcFunction::Aux1},
        {ui->comboBoxAUX2, ui->checkBoxRevAUX2, ui->horizontalSliderAUX2, ui->lineEditAUX2,
         &UavParamBlock::channelMap14, &UavParamBlock::rcRev13, RcFunction::Aux2},
    };
    // Exactly one of the two field pointers is set in a row, and it decides the conversion: a
    // location field holds ten times the shown value, a gain field holds it unchanged.
    // spinBoxEdited takes the gain pointer whenever the location pointer is null, so a row with
    // neither would break it.
    spinFields = {
        {ui->spinBoxGPSX, &UavParamBlock::gpsDistX, nullptr},
        {ui->spinBoxGPSY, &UavParamBlock::gpsDistY, nullptr},
        {ui->spinBoxGPSZ, &UavParamBlock::gpsDistZ, nullptr},
        {ui->spinBoxIMUX, &UavParamBlock::imuDistX, nullptr},
        {ui->spinBoxIMUY, &UavParamBlock::imuDistY, nullptr},
        {ui->spinBoxIMUZ, &UavParamBlock::imuDistZ, nullptr},
        {ui->spinBoxBasicPitch, nullptr, &UavParamBlock::pKtotal},
        {ui->spinBoxBasicRoll, nullptr, &UavParamBlock::qKtotal},
        {ui->spinBoxBasicYaw, nullptr, &UavParamBlock::rKtotal},
        {ui->spinBoxBasicVertical, nullptr, &UavParamBlock::vuKtotal},
        {ui->spinBoxAttitudePitch, nullptr, &UavParamBlock::thetaKtotal},
        {ui->spinBoxAttitudeRoll, nullptr, &UavParamBlock::phiKtotal},
        {ui->spinBoxAttitudeVertical, nullptr, &UavParamBlock::hKtotal},
        {ui->spinBoxAdvancedYawI, nullptr, &UavParamBlock::rKi},
    };
}

// Puts the general page into each pane directly rather than through loadHelpTopic, which would
// skip it because the topics already stand at 0.
void ConfigureSettingPage::loadHelpPages()
{
    const struct
    {
        HelpPane *pane;
        const char *file;
    } panes[] = {
        {ui->webViewAircraft, aircraftHelpFiles[0]},
        {ui->webViewMounting, mountingHelpFiles[0]},
        {ui->webViewReceiver, receiverHelpFiles[0]},
        {ui->webViewGain, gainHelpFiles[0]},
    };
    for (const auto &p : panes) {
        p.pane->usePageLook();
        p.pane->load(helpPageUrl(helpBaseUrl, QLatin1String(p.file)));
    }
}

void ConfigureSettingPage::styleWidgets()
{
    // The grey sheet has the same gradient stops as gradientAStyle, so the combo fits in with the
    // zone labels beside it. The green background of the active sheet is the colour of
    // highlightedZoneStyle.
    normalComboStyle = comboStyle("qlineargradient(x1:0,y1:0,x2:0,y2:1, stop: 0 #DDDDDD, stop: 0.4 #CCCCCC, "
                                  "stop: 0.5 #BBBBBB, stop: 1.0 #AAAAAA)");
    activeComboStyle = comboStyle("#00bb00");
    ui->comboBoxControlModeFunction1->setStyleSheet(normalComboStyle);

    const struct
    {
        QPushButton *button;
        const char *folder;
        const char *stem;
    } pictures[] = {
        {ui->pushButtonQuadRotorI, ":/images/aircraft_type/", "quadrotori"},
        {ui->pushButtonQuadRotorX, ":/images/aircraft_type/", "quadrotorx"},
        {ui->pushButtonHexaRotorI, ":/images/aircraft_type/", "hexarotori"},
        {ui->pushButtonHexaRotorIY, ":/images/aircraft_type/", "hexarotoriy"},
        {ui->pushButtonHexaRotorV, ":/images/aircraft_type/", "hexarotorv"},
        {ui->pushButtonHexaRotorY, ":/images/aircraft_type/", "hexarotory"},
        {ui->pushButtonOctoRotorI, ":/images/aircraft_type/", "octorotori"},
        {ui->pushButtonOctoRotorV, ":/images/aircraft_type/", "octorotorv"},
        {ui->pushButtonOctoRotorX, ":/images/aircraft_type/", "octorotorx"},
        {ui->pushButtonMountingForward, ":/images/mount/", "mounting_forward"},
        {ui->pushButtonMountingRight, ":/images/mount/", "mounting_right"},
        {ui->pushButtonMountingBack, ":/images/mount/", "mounting_back"},
        {ui->pushButtonMountingLeft, ":/images/mount/", "mounting_left"},
    };
    // The folder and stem are joined per button, so a wrong stem shows up as a missing picture at
    // run time and not as a build error.
    for (const auto &p : pictures)
        p.button->setStyleSheet(pictureButtonStyle(p.folder, p.stem));

    // Only the four stick channels have pictures with direction names at their ends. A and R share
    // the left-right one, E uses forward-back and T down-up; the other sliders keep their normal
    // look.
    const struct
    {
        QSlider *slider;
        const char *groove;
    } grooves[] = {
        {ui->horizontalSliderA, "sliderbar_100_lr"},
        {ui->horizontalSliderR, "sliderbar_100_lr"},
        {ui->horizontalSliderE, "sliderbar_100_fb"},
        {ui->horizontalSliderT, "sliderbar_100_du"},
    };
    for (const auto &g : grooves)
        setChannelGroove(g.slider, g.groove, GrooveEndZone, GrooveTicks);
}

// Two kinds of signal meet here. The clicked signals come from user action and not from
// setChecked, while valueChanged and currentIndexChanged are also emitted when a refresh sets a
// widget. The slots behind the second kind therefore depend on the updating flag.
void ConfigureSettingPage::connectWidgets()
{
    connect(ui->pushButtonHexaRotorI, &QPushButton::clicked, this, &ConfigureSettingPage::hexaRotorIClicked);
    connect(ui->pushButtonHexaRotorIY, &QPushButton::clicked, this, &ConfigureSettingPage::hexaRotorIYClicked);
    connect(ui->pushButtonHexaRotorV, &QPushButton::clicked, this, &ConfigureSettingPage::hexaRotorVClicked);
    connect(ui->pushButtonHexaRotorY, &QPushButton::clicked, this, &ConfigureSettingPage::hexaRotorYClicked);
    connect(ui->pushButtonQuadRotorI, &QPushButton::clicked, this, &ConfigureSettingPage::quadRotorIClicked);
    connect(ui->pushButtonQuadRotorX, &QPushButton::clicked, this, &ConfigureSettingPage::quadRotorXClicked);
    connect(ui->pushButtonOctoRotorI, &QPushButton::clicked, this, &ConfigureSettingPage::octoRotorIClicked);
    connect(ui->pushButtonOctoRotorV, &QPushButton::clicked, this, &ConfigureSettingPage::octoRotorVClicked);
    connect(ui->pushButtonOctoRotorX, &QPushButton::clicked, this, &ConfigureSettingPage::octoRotorXClicked);

    connect(ui->pushButtonMountingForward, &QPushButton::clicked, this, &ConfigureSettingPage::mountForwardClicked);
    connect(ui->pushButtonMountingRight, &QPushButton::clicked, this, &ConfigureSettingPage::mountRightClicked);
    connect(ui->pushButtonMountingBack, &QPushButton::clicked, this, &ConfigureSettingPage::mountBackClicked);
    connect(ui->pushButtonMountingLeft, &QPushButton::clicked, this, &ConfigureSettingPage::mountLeftClicked);

    connect(ui->spinBoxIMUX, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationIMUXChanged);
    connect(ui->spinBoxIMUY, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationIMUYChanged);
    connect(ui->spinBoxIMUZ, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationIMUZChanged);
    connect(ui->spinBoxGPSX, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationGPSXChanged);
    connect(ui->spinBoxGPSY, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationGPSYChanged);
    connect(ui->spinBoxGPSZ, &QSpinBox::valueChanged, this, &ConfigureSettingPage::locationGPSZChanged);

    connect(ui->comboBoxReceiver, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::receiverTypeChanged);
    connect(ui->radioButtonImmediately, &QRadioButton::clicked, this, &ConfigureSettingPage::cutOffMotorImmediately);
    connect(ui->radioButtonIntelligent, &QRadioButton::clicked, this, &ConfigureSettingPage::cutOffMotorIntelligent);

    connect(ui->checkBoxRevA, &QCheckBox::clicked, this, &ConfigureSettingPage::revAClicked);
    connect(ui->checkBoxRevE, &QCheckBox::clicked, this, &ConfigureSettingPage::revEClicked);
    connect(ui->checkBoxRevT, &QCheckBox::clicked, this, &ConfigureSettingPage::revTClicked);
    connect(ui->checkBoxRevR, &QCheckBox::clicked, this, &ConfigureSettingPage::revRClicked);
    connect(ui->checkBoxRevU, &QCheckBox::clicked, this, &ConfigureSettingPage::revUClicked);
    connect(ui->checkBoxRevGimbalTilt, &QCheckBox::clicked, this, &ConfigureSettingPage::revGimbalTiltClicked);
    connect(ui->checkBoxRevCamSwitch, &QCheckBox::clicked, this, &ConfigureSettingPage::revCamSwitchClicked);
    connect(ui->checkBoxRevOSDSwitch, &QCheckBox::clicked, this, &ConfigureSettingPage::revOSDSwitchClicked);
    connect(ui->checkBoxRevAUX1, &QCheckBox::clicked, this, &ConfigureSettingPage::revAUX1Clicked);
    connect(ui->checkBoxRevAUX2, &QCheckBox::clicked, this, &ConfigureSettingPage::revAUX2Clicked);
    connect(ui->checkBoxRevGoHome, &QCheckBox::clicked, this, &ConfigureSettingPage::revGoHomeClicked);
    connect(ui->checkBoxRevGear, &QCheckBox::clicked, this, &ConfigureSettingPage::revGearClicked);
    connect(ui->checkBoxRevIOC, &QCheckBox::clicked, this, &ConfigureSettingPage::revIOCClicked);

    connect(ui->comboBoxA, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelAIndexChanged);
    connect(ui->comboBoxE, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelEIndexChanged);
    connect(ui->comboBoxT, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelTIndexChanged);
    connect(ui->comboBoxR, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelRIndexChanged);
    connect(ui->comboBoxU, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelUIndexChanged);
    connect(ui->comboBoxGimbalTilt, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelGimbalTiltIndexChanged);
    connect(ui->comboBoxIOC, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelIOCIndexChanged);
    connect(ui->comboBoxGoHome, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelGoHomeIndexChanged);
    connect(ui->comboBoxGear, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelGearIndexChanged);
    connect(ui->comboBoxCamSwitch, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelCamSwitchIndexChanged);
    connect(ui->comboBoxOSDSwitch, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelOSDSwitchIndexChanged);
    connect(ui->comboBoxAUX1, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelAUX1IndexChanged);
    connect(ui->comboBoxAUX2, &QComboBox::currentIndexChanged, this, &ConfigureSettingPage::channelAUX2IndexChanged);

    connect(ui->spinBoxBasicPitch, &QSpinBox::valueChanged, this, &ConfigureSettingPage::basicPitchChanged);
    connect(ui->spinBoxBasicRoll, &QSpinBox::valueChanged, this, &ConfigureSettingPage::basicRollChanged);
    connect(ui->spinBoxBasicYaw, &QSpinBox::valueChanged, this, &ConfigureSettingPage::basicYawChanged);
    connect(ui->spinBoxBasicVertical, &QSpinBox::valueChanged, this, &ConfigureSettingPage::basicVerticalChanged);
    connect(ui->spinBoxAttitudePitch, &QSpinBox::valueChanged, this, &ConfigureSettingPage::attitudePitchChanged);
    connect(ui->spinBoxAttitudeRoll, &QSpinBox::valueChanged, this, &ConfigureSettingPage::attitudeRollChanged);
    connect(ui->spinBoxAttitudeVertical, &QSpinBox::valueChanged, this, &ConfigureSettingPage::attitudeVerticalChanged);
    connect(ui->spinBoxAdvancedYawI, &QSpinBox::valueChanged, this, &ConfigureSettingPage::advancedYawIChanged);

    connect(ui->pushButtonCalib, &QPushButton::clicked, this, &ConfigureSettingPage::calibClicked);
    // The page can exist without a link, and connecting to a null sender would only produce a
    // warning. Queued delivery runs the slots from this page's event loop instead of inside the
    // code that emits the signal.
    if (link) {
        connect(link, &Vexlink::calibRcNeuOk, this, &ConfigureSettingPage::calibRcNeuOk, Qt::QueuedConnection);
        connect(link, &Vexlink::parametersUploadedOk, this, &ConfigureSettingPage::clearSpinBoxStyle,
                Qt::QueuedConnection);
    }
    connect(ui->comboBoxControlModeFunction1, &QComboBox::currentIndexChanged, this,
            &ConfigureSettingPage::controlModeFunction1Changed);
    connect(ui->pushButtonMotorTest, &QPushButton::clicked, this, &ConfigureSettingPage::onMotorTest);
    // clicked(bool), not toggled: the mirrored box is set from inside the page mutex and must not call back.
    connect(ui->checkBoxRevControlMode, &QCheckBox::clicked, this, &ConfigureSettingPage::controlModeRCRev);
    connect(ui->pushButtonRCBinding, &QPushButton::clicked, this, &ConfigureSettingPage::onDSMRCBinding);
}

void ConfigureSettingPage::setCurrentTab(int index)
{
    ui->tabWidget->setCurrentIndex(index);
}

// ---- edits

template <typename T>
void ConfigureSettingPage::storeAndUpload(T UavParamBlock::*field, int value)
{
    // The refresh sets the same widgets, and without this test it would send the block just read
    // straight back to the controller.
    if (updating)
        return;
    // Asked before the mutex is taken, so whatever the gate does on refusal happens without the
    // lock held. A refused edit neither changes the field nor starts an upload.
    if (!EditGate::allowChange(link))
        return;
    QMutexLocker locker(&mutex);
    // The cast narrows to the field's own type, so the caller has to pass a value that fits it.
    uavParam.*field = T(value);
    // Requested while the lock is still held, after the field has its new value; asking earlier
    // could put the old value into the upload.
    blockUpload->request();
}

// The button slots carry their value themselves instead of reading which button is checked, so
// they do not rely on the state of the group.
void ConfigureSettingPage::hexaRotorIClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::HexaRotorI); }
void ConfigureSettingPage::hexaRotorIYClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::HexaRotorIY); }
void ConfigureSettingPage::hexaRotorVClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::HexaRotorV); }
void ConfigureSettingPage::hexaRotorYClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::HexaRotorY); }
void ConfigureSettingPage::quadRotorIClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::QuadRotorI); }
void ConfigureSettingPage::quadRotorXClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::QuadRotorX); }
void ConfigureSettingPage::octoRotorIClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::OctoRotorI); }
void ConfigureSettingPage::octoRotorVClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::OctoRotorV); }
void ConfigureSettingPage::octoRotorXClicked() { storeAndUpload(&UavParamBlock::modelType, ModelType::OctoRotorX); }

void ConfigureSettingPage::mountForwardClicked() { storeAndUpload(&UavParamBlock::installation, MountOrientation::Forward); }
void ConfigureSettingPage::mountRightClicked() { storeAndUpload(&UavParamBlock::installation, MountOrientation::Right); }
void ConfigureSettingPage::mountBackClicked() { storeAndUpload(&UavParamBlock::installation, MountOrientation::Back); }
void ConfigureSettingPage::mountLeftClicked() { storeAndUpload(&UavParamBlock::installation, MountOrientation::Left); }

// The values 0 and 1 must agree with the radio button pairs passed to showChoice in
// updateParameterInfo.
void ConfigureSettingPage::cutOffMotorImmediately() { storeAndUpload(&UavParamBlock::motorStopType, 0); }
void ConfigureSettingPage::cutOffMotorIntelligent() { storeAndUpload(&UavParamBlock::motorStopType, 1); }

void ConfigureSettingPage::controlModeFunction1Changed(int index)
{
    // Every index other than 1, including -1 for no selection, is stored as 0, so the field gets
    // only the two values the combo can show again.
    storeAndUpload(&UavParamBlock::controlModeFunction1, index == 1 ? 1 : 0);
}

// Also runs during a refresh, when storeAndUpload returns early. The help page and the binding
// button then still follow the receiver type that was read, without any upload.
void ConfigureSettingPage::receiverTypeChanged(int index)
{
    // Keeps the topic within receiverHelpFiles: an index of -1, meaning no selection, leaves the
    // help and the button as they are.
    if (index >= ReceiverType::Convention && index <= ReceiverType::DsmX_2) {
        loadHelpTopic(ui->webViewReceiver, receiverHelpTopic, quint8(index + 1), receiverHelpFiles);
        // The binding command is for DSM receivers, which take the upper part of the index range
        // from Dsm2_1 on.
        ui->pushButtonRCBinding->setVisible(index >= ReceiverType::Dsm2_1);
    }
    storeAndUpload(&UavParamBlock::receiverType, qint8(index & 0xFF));
}

// Spin boxes: the value goes into the field at once, the upload waits for Return or Enter.
void ConfigureSettingPage::spinBoxEdited(QSpinBox *box, int value)
{
    // Same two tests as in storeAndUpload, repeated because a spin box stores without requesting
    // an upload and so cannot use that helper.
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    const SpinField &s = rowOf(spinFields, &SpinField::box, box);
    // The colour is the user's sign that this value has not been sent yet; it goes away in
    // clearSpinBoxStyle.
    s.box->setStyleSheet(editedSpinBoxStyle);
    QMutexLocker locker(&mutex);
    // An entry of 12 is stored as 120 in a location field. Entries up to 3276 fit, since 32760 is
    // below the qint16 limit of 32767. A gain keeps its low byte, so the field can hold 0 to 255.
    if (s.location)
        uavParam.*s.location = qint16(value * 10);
    else
        uavParam.*s.gain = quint8(value & 0xFF);
}

void ConfigureSettingPage::locationGPSXChanged(int value) { spinBoxEdited(ui->spinBoxGPSX, value); }
void ConfigureSettingPage::locationGPSYChanged(int value) { spinBoxEdited(ui->spinBoxGPSY, value); }
void ConfigureSettingPage::locationGPSZChanged(int value) { spinBoxEdited(ui->spinBoxGPSZ, value); }
void ConfigureSettingPage::locationIMUXChanged(int value) { spinBoxEdited(ui->spinBoxIMUX, value); }
void ConfigureSettingPage::locationIMUYChanged(int value) { spinBoxEdited(ui->spinBoxIMUY, value); }
void ConfigureSettingPage::locationIMUZChanged(int value) { spinBoxEdited(ui->spinBoxIMUZ, value); }
void ConfigureSettingPage::basicPitchChanged(int value) { spinBoxEdited(ui->spinBoxBasicPitch, value); }
void ConfigureSettingPage::basicRollChanged(int value) { spinBoxEdited(ui->spinBoxBasicRoll, value); }
void ConfigureSettingPage::basicYawChanged(int value) { spinBoxEdited(ui->spinBoxBasicYaw, value); }
void ConfigureSettingPage::basicVerticalChanged(int value) { spinBoxEdited(ui->spinBoxBasicVertical, value); }
void ConfigureSettingPage::attitudePitchChanged(int value) { spinBoxEdited(ui->spinBoxAttitudePitch, value); }
void ConfigureSettingPage::attitudeRollChanged(int value) { spinBoxEdited(ui->spinBoxAttitudeRoll, value); }
void ConfigureSettingPage::attitudeVerticalChanged(int value) { spinBoxEdited(ui->spinBoxAttitudeVertical, value); }
void ConfigureSettingPage::advancedYawIChanged(int value) { spinBoxEdited(ui->spinBoxAdvancedYawI, value); }

// Whitens all boxes at once, not just the edited one, because an upload or a refresh concerns the
// whole block. Called when the link reports that parameters were uploaded and at the end of
// updateParameterInfo.
void ConfigureSettingPage::clearSpinBoxStyle()
{
    for (const SpinField &s : std::as_const(spinFields))
        s.box->setStyleSheet(uploadedSpinBoxStyle);
}

// The combo index itself is the stored channel number, with no translation in between;
// updateParameterInfo uses the field directly as the index again. The order of the entries in the
// combo is therefore part of the data format.
void ConfigureSettingPage::channelEdited(QComboBox *combo, int index)
{
    storeAndUpload(rowOf(channelRows, &ChannelRow::combo, combo).mapField, index & 0xFF);
}

void ConfigureSettingPage::channelAIndexChanged(int index) { channelEdited(ui->comboBoxA, index); }
void ConfigureSettingPage::channelEIndexChanged(int index) { channelEdited(ui->comboBoxE, index); }
void ConfigureSettingPage::channelTIndexChanged(int index) { channelEdited(ui->comboBoxT, index); }
void ConfigureSettingPage::channelRIndexChanged(int index) { channelEdited(ui->comboBoxR, index); }
void ConfigureSettingPage::channelUIndexChanged(int index) { channelEdited(ui->comboBoxU, index); }
void ConfigureSettingPage::channelGoHomeIndexChanged(int index) { channelEdited(ui->comboBoxGoHome, index); }
void ConfigureSettingPage::channelIOCIndexChanged(int index) { channelEdited(ui->comboBoxIOC, index); }
void ConfigureSettingPage::channelGearIndexChanged(int index) { channelEdited(ui->comboBoxGear, index); }
void ConfigureSettingPage::channelGimbalTiltIndexChanged(int index) { channelEdited(ui->comboBoxGimbalTilt, index); }
void ConfigureSettingPage::channelCamSwitchIndexChanged(int index) { channelEdited(ui->comboBoxCamSwitch, index); }
void ConfigureSettingPage::channelOSDSwitchIndexChanged(int index) { channelEdited(ui->comboBoxOSDSwitch, index); }
void ConfigureSettingPage::channelAUX1IndexChanged(int index) { channelEdited(ui->comboBoxAUX1, index); }
void ConfigureSettingPage::channelAUX2IndexChanged(int index) { channelEdited(ui->comboBoxAUX2, index); }

// Stores a sign rather than a flag: -1 for a checked box and 1 for an unchecked one. The
// control-mode channel does not come through here, because its two boxes must be kept equal.
void ConfigureSettingPage::reverseEdited(QCheckBox *reverse, bool value)
{
    storeAndUpload(rowOf(channelRows, &ChannelRow::reverse, reverse).reverseField, value ? -1 : 1);
}

void ConfigureSettingPage::revAClicked(bool value) { reverseEdited(ui->checkBoxRevA, value); }
void ConfigureSettingPage::revEClicked(bool value) { reverseEdited(ui->checkBoxRevE, value); }
void ConfigureSettingPage::revTClicked(bool value) { reverseEdited(ui->checkBoxRevT, value); }
void ConfigureSettingPage::revRClicked(bool value) { reverseEdited(ui->checkBoxRevR, value); }
void ConfigureSettingPage::revGoHomeClicked(bool value) { reverseEdited(ui->checkBoxRevGoHome, value); }
void ConfigureSettingPage::revIOCClicked(bool value) { reverseEdited(ui->checkBoxRevIOC, value); }
void ConfigureSettingPage::revGearClicked(bool value) { reverseEdited(ui->checkBoxRevGear, value); }
void ConfigureSettingPage::revGimbalTiltClicked(bool value) { reverseEdited(ui->checkBoxRevGimbalTilt, value); }
void ConfigureSettingPage::revCamSwitchClicked(bool value) { reverseEdited(ui->checkBoxRevCamSwitch, value); }
void ConfigureSettingPage::revOSDSwitchClicked(bool value) { reverseEdited(ui->checkBoxRevOSDSwitch, value); }
void ConfigureSettingPage::revAUX1Clicked(bool value) { reverseEdited(ui->checkBoxRevAUX1, value); }
void ConfigureSettingPage::revAUX2Clicked(bool value) { reverseEdited(ui->checkBoxRevAUX2, value); }

// The control-mode channel has two Rev. boxes, one on the CH Mapping tab and one beside its switch.
void ConfigureSettingPage::controlModeReverseEdited(QCheckBox *mirror, bool value)
{
    // Written out instead of calling storeAndUpload so that the field and the second check box
    // change together under one lock.
    if (updating)
        return;
    if (!EditGate::allowChange(link))
        return;
    QMutexLocker locker(&mutex);
    // This is the same field as reverseField in the U row of channelRows, so the refresh reads it
    // for both boxes.
    uavParam.rcRev4 = value ? -1 : 1;
    // setChecked does not emit clicked, so the other box's slot is not called. With a toggled
    // connection it would run at once and try to take the mutex that is already held here.
    mirror->setChecked(value);
    blockUpload->request();
}

// Each slot passes the box that was not clicked as the mirror, since the clicked one already shows
// the new state.
void ConfigureSettingPage::revUClicked(bool value) { controlModeReverseEdited(ui->checkBoxRevControlMode, value); }
void ConfigureSettingPage::controlModeRCRev(bool value) { controlModeReverseEdited(ui->checkBoxRevU, value); }

void ConfigureSettingPage::mappingClicked()
{
}

// ---- refresh

void ConfigureSettingPage::updateParameterInfo()
{
    // Raised for the whole copy, because setValue and setCurrentIndex below emit their change
    // signals synchronously and the edit slots run before these calls return.
    updating = true;

    // A value no control stands for (an erased or a newer controller's) shows no choice; the field keeps it.
    showChoice(choicesOf(aircraftButtons), uavParam.modelType);
    showChoice(choicesOf(mountingButtons), uavParam.installation);
    // Integer division drops the remainder: a field of 125 shows as 12. The field itself stays 125
    // until the user edits the box, as the slot returns early during the refresh.
    for (const SpinField &s : std::as_const(spinFields)) {
        if (s.location)
            s.box->setValue(uavParam.*s.location / 10);
    }

    ui->comboBoxReceiver->setCurrentIndex(uavParam.receiverType);
    // Set here as well because the combo emits no signal when its index stays the same, and
    // receiverTypeChanged would then not run. The button starts hidden, so a first DSM value has
    // to be able to show it.
    ui->pushButtonRCBinding->setVisible(uavParam.receiverType > ReceiverType::Sbus);

    // The combo handles 0 and 1; a larger value gives index -1, an empty selection, instead of
    // pretending that one of the two is set.
    ui->comboBoxControlModeFunction1->setCurrentIndex(uavParam.controlModeFunction1 <= 1 ? uavParam.controlModeFunction1
                                                                                           : -1);
    showChoice({{ui->radioButtonImmediately, 0}, {ui->radioButtonIntelligent, 1}}, uavParam.motorStopType);

    for (const ChannelRow &row : std::as_const(channelRows))
        row.combo->setCurrentIndex(uavParam.*row.mapField);
    // Any value other than -1 shows as not reversed. The field is not corrected here, so an
    // unusual value stays until the box is clicked.
    for (const ChannelRow &row : std::as_const(channelRows))
        row.reverse->setChecked(uavParam.*row.reverseField == -1);
    // The second box for the control-mode channel is not in channelRows and has to be set
    // separately, or the two tabs would disagree after a refresh.
    ui->checkBoxRevControlMode->setChecked(uavParam.rcRev4 == -1);

    // Gains are shown as stored, without the factor of ten used for the locations.
    for (const SpinField &s : std::as_const(spinFields)) {
        if (s.gain)
            s.box->setValue(uavParam.*s.gain);
    }

    // Lowered before the styles are reset, when the last setValue has already returned. An early
    // return added above would leave the flag up and make the page ignore every later edit.
    updating = false;
    clearSpinBoxStyle();
}

// ---- live RC

void ConfigureSettingPage::updateTelemetryInfo()
{
    updating = true;
    // Only the visible tab is refreshed, which spares work on hidden widgets. A tab that comes to
    // the front shows its old values until the next call.
    const int tab = ui->tabWidget->currentIndex();
    if (tab == ChannelMappingTab) {
        for (const ChannelRow &row : std::as_const(channelRows)) {
            const int v = g_rc_channel[row.live];
            row.slider->setValue(v);
            // The text gets the unlimited value, so a channel at 112 reads 112 while its slider
            // stops at 100.
            row.value->setText(tr("%1").arg(v));
        }
    } else if (tab == ReceiverTab) {
        showControlModeZone(g_rc_channel[RcFunction::U]);
    }
    updating = false;
}

// Moves the switch display and highlights the zone it stands in. The style sheets are changed only
// when the zone changes, because setting one makes Qt work out the widget's style again and live
// values arrive repeatedly.
void ConfigureSettingPage::showControlModeZone(int v)
{
    ui->horizontalSliderCMS->setValue(std::clamp(v, -100, 100));
    // The zone is taken from the unclamped value; this gives the same result, as everything beyond
    // 100 either way belongs to the outer zones.
    const int zone = zoneOf(v);
    if (zone == controlModeZone)
        return;
    // Sets or clears the highlight of one zone. NoZone reaches the default branch and does
    // nothing, which covers the first call, when there is no earlier zone to clear.
    auto restyle = [this](int z, bool highlighted) {
        switch (z) {
        case FunctionZone:
            ui->comboBoxControlModeFunction1->setStyleSheet(highlighted ? activeComboStyle : normalComboStyle);
            break;
        case FailSafeLowZone:
            ui->labelFailSafeLeft->setStyleSheet(QLatin1String(highlighted ? highlightedZoneStyle : gradientBStyle));
            break;
        case AttitudeZone:
            ui->labelAtt->setStyleSheet(QLatin1String(highlighted ? highlightedZoneStyle : gradientAStyle));
            break;
        case FailSafeHighZone:
            ui->labelFailSafeRight->setStyleSheet(QLatin1String(highlighted ? highlightedZoneStyle : gradientBStyle));
            break;
        case GpsZone:
            ui->labelGPSAtt->setStyleSheet(QLatin1String(highlighted ? highlightedZoneStyle : gradientAStyle));
            break;
        default:
            break;
        }
    };
    restyle(zone, true);
    // At this point controlModeZone still holds the previous zone; updating it before this call
    // would take the highlight off the new one. For a move from 10 to 30 the right fail-safe label
    // turns green and the attitude label returns to its gradient.
    restyle(controlModeZone, false);
    controlModeZone = zone;
}

// ---- hover help and Return/Enter

void ConfigureSettingPage::loadHelpTopic(HelpPane *pane, quint8 &topic, quint8 wanted, const char *const *files)
{
    // Mouse moves come in a dense stream, so without this test the pane would load the same page
    // again for every pixel and lose its scroll position. The topic is passed by reference because
    // each pane keeps its own.
    if (topic == wanted)
        return;
    // The list length is not known here, so the caller must pass a topic that exists in the list
    // it names.
    pane->load(helpPageUrl(helpBaseUrl, QLatin1String(files[wanted])));
    topic = wanted;
}

// Installed on the help group boxes in the constructor. Other events of those boxes, painting and
// resizing among them, pass through untouched.
bool ConfigureSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *box = qobject_cast<QWidget *>(watched);
    if (box && helpGroupBoxes.contains(box)) {
        if (event->type() != QEvent::MouseMove)
            return false;
        // The position is relative to the group box, which is what the geometry tests against its
        // direct children expect.
        hoverGroupBox(box, static_cast<QMouseEvent *>(event)->position().toPoint());
        // The move is the help's, whether or not it changed the page.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ConfigureSettingPage::hoverGroupBox(QWidget *box, const QPoint &pos)
{
    // Only the group box itself and the widgets that choose a topic report hover moves. A style sheet with
    // a hover rule turns mouse tracking on for other children too (the blue buttons, and check boxes and
    // radio buttons under the program's style sheet); their moves reach the box as well and are passed over,
    // so the pane keeps its page while the pointer is on them.
    QWidget *child = box->childAt(pos);
    // childAt returns the deepest widget, which may be an inner part of a compound control.
    // Climbing to the direct child of the box makes the comparison with hoverTargets work; a null
    // result means the pointer is on the box itself.
    while (child && child->parentWidget() != box)
        child = child->parentWidget();
    if (child && !hoverTargets.contains(child))
        return;

    // The topic of the first button under the point, or the general page.
    auto buttonTopic = [&pos](const QList<ValueButton> &buttons) -> quint8 {
        for (const ValueButton &b : buttons) {
            // Points on a button's first row or column do not count as inside, so they give the
            // general page even though the pointer is on the button.
            if (strictlyInside(b.button, pos))
                return b.helpTopic;
        }
        return 0;
    };
    if (box == ui->groupBoxAircraft) {
        loadHelpTopic(ui->webViewAircraft, aircraftHelpTopic, buttonTopic(aircraftButtons), aircraftHelpFiles);
        return;
    }
    if (box == ui->groupBoxIMUOrientation) {
        // Both mounting boxes share one pane and one topic variable. Going from a button here to
        // the edge of the location box is therefore seen as a change and brings back the general
        // page.
        loadHelpTopic(ui->webViewMounting, mountingHelpTopic, buttonTopic(mountingButtons), mountingHelpFiles);
        return;
    }
    if (box == ui->groupBoxMountingLocation) {
        const quint8 topic = strictlyInside(ui->labelMountingLocation, pos) ? MountingLocationTopic : 0;
        loadHelpTopic(ui->webViewMounting, mountingHelpTopic, topic, mountingHelpFiles);
        return;
    }

    // For a box 200 wide, x from 11 to 189 is inside. Unlike the aircraft and mounting boxes, the
    // remaining ones have one topic for their whole inner area, so the margin is what gives access
    // to the general page.
    const bool inside = HelpMargin < pos.x() && pos.x() < box->width() - HelpMargin && HelpMargin < pos.y()
            && pos.y() < box->height() - HelpMargin;
    const bool receiverTab = box == ui->groupBoxReceiver || box == ui->groupBoxControlModeSwitch
            || box == ui->groupBoxCutOffType;
    if (receiverTab) {
        if (!inside) {
            loadHelpTopic(ui->webViewReceiver, receiverHelpTopic, 0, receiverHelpFiles);
        } else if (box == ui->groupBoxReceiver) {
            const int index = ui->comboBoxReceiver->currentIndex();
            // The same index test as in receiverTypeChanged, so hovering and choosing lead to the
            // same page. With no valid selection the pane keeps what it shows.
            if (index >= ReceiverType::Convention && index <= ReceiverType::DsmX_2)
                loadHelpTopic(ui->webViewReceiver, receiverHelpTopic, quint8(index + 1), receiverHelpFiles);
        } else {
            loadHelpTopic(ui->webViewReceiver, receiverHelpTopic,
                          box == ui->groupBoxControlModeSwitch ? ControlModeSwitchTopic : MotorCutoffTopic,
                          receiverHelpFiles);
        }
        return;
    }
    // The receiver boxes have returned by now, so the box is Basic, Attitude or Advanced, and the
    // final 3 below stands for Advanced. A new group box would need its own branch above, or it
    // would show the advanced gain page.
    quint8 topic = 0;
    if (inside)
        topic = box == ui->groupBoxBasic ? 1 : box == ui->groupBoxAttitude ? 2 : 3;
    loadHelpTopic(ui->webViewGain, gainHelpTopic, topic, gainHelpFiles);
}

// ---- RC calibration, DSM binding, motor test

void ConfigureSettingPage::calibClicked()
{
    // Start and stop alike are commands: refused while the block is not read whole, with a notice.
    if (!EditGate::allowCommand(link))
        return;
    // One button both starts and stops; rcCalibrating tells which. Starting asks for confirmation
    // first, stopping does not.
    if (!rcCalibrating) {
        DialogCalibRcNotice notice(nullptr);
        if (notice.exec() != QDialog::Accepted)
            return;
        // The link may have gone while the notice was open.
        if (!EditGate::allowCommand(link))
            return;
        // Each start and each stop gets a new number, and calibRcNeuOk compares it later. Only
        // equality matters, so the counter may wrap around.
        ++calibRun;
        if (link)
            link->setCommand(LinkCommand::CalibRcNeutral);
        Q_EMIT noticeStatusChanged(tr("Calibrate RC neu. point..."));
        // Set only after the dialog was accepted and the gate passed again, so a cancelled start
        // leaves the button and the state as they were. From here the range step can follow once
        // the link reports the neutral point.
        rcCalibrating = true;
        ui->pushButtonCalib->setText(tr("Stop"));
        return;
    }
    rcCalibrating = false;
    // Also counted on a stop, so that a timer started before it finds a different number and does
    // not start the range step.
    ++calibRun;
    ui->pushButtonCalib->setText(tr("Calib"));
    if (link)
        link->setCommand(LinkCommand::StopCalibRcScale);
    Q_EMIT noticeStatusChanged(tr("Stop calibrate RC scale"));
}

void ConfigureSettingPage::calibRcNeuOk()
{
    // The range step belongs to the calibration that is running now; a stop, or a fresh start, before the
    // timer fires makes it stale.
    const quint32 run = calibRun;
    // Half a second after the neutral point is confirmed the range step begins. Example: a run
    // numbered 1 is confirmed, then stopped (2) and started again (3) within that time; the timer
    // finds 3 instead of 1 and does nothing. Using this page as context cancels the call if the
    // page is destroyed first.
    QTimer::singleShot(500, this, [this, run] {
        if (run == calibRun)
            delayCalibRcScale();
    });
}

void ConfigureSettingPage::delayCalibRcScale()
{
    // The run number alone is not enough: a confirmation that arrives when nothing is being
    // calibrated captures the current number and would match it, so the state is tested as well.
    if (!rcCalibrating || !link)
        return;
    // The gate may have closed during the delay, so it is asked again just before the command goes
    // out.
    if (!EditGate::allowCommand(link))
        return;
    link->setCommand(LinkCommand::StartCalibRcScale);
}

// Sends the DSM binding command after the user confirms. It needs an open connection in addition
// to the gate, and the status notice is emitted only once the command has been handed to the link.
void ConfigureSettingPage::onDSMRCBinding()
{
    if (!link || !link->isConnected() || !EditGate::allowCommand(link))
        return;
    RcBoundingWarningDialog question(nullptr);
    // exec runs its own event loop, so link signals are still handled while the question is open
    // and the answers of the tests above can be out of date when it returns.
    if (question.exec() != QDialog::Accepted)
        return;
    // The link may have gone while the question was open: the command is refused, not kept for later.
    if (!EditGate::allowCommand(link) || !link->isConnected())
        return;
    link->setCommand(LinkCommand::BindDsm);
    Q_EMIT noticeStatusChanged(tr("Binding DSM Now..."));
}

// Opens the motor test after a warning, with the same tests before and after it as for binding.
// This page sends no motor command itself; the test dialog receives the link for that.
void ConfigureSettingPage::onMotorTest()
{
    if (!link || !link->isConnected() || !EditGate::allowCommand(link))
        return;
    MotorTestWarningDialog warning(nullptr);
    if (warning.exec() != QDialog::Accepted)
        return;
    // The link may have dropped while the warning was open.
    if (!EditGate::allowCommand(link) || !link->isConnected())
        return;
    MotorTestDialog test(link, nullptr);
    // Blocks here until the dialog is closed; it lives on the stack and is destroyed on return.
    test.exec();
}
