#pragma once

#include "UavParamBlock.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QWidget>

class HelpPane;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPixmap;
class QPushButton;
class QSlider;
class QSpinBox;
class BlockUpload;
class Vexlink;

namespace Ui {
class ConfigureSettingPageUi;
}

// The basic configuration page: aircraft type, mounting, receiver and control-mode switch, gains, channel
// mapping and reversing, the live RC display, RC calibration, DSM binding and the motor test.
// Every control writes its field of uavParam under the page mutex; buttons, radio buttons, check boxes and
// combo boxes upload the whole block at once, spin boxes turn yellow and upload on Return or Enter.
class ConfigureSettingPage : public QWidget
{
    Q_OBJECT

public:
    ConfigureSettingPage(QWidget *parent, Vexlink *link);
    ~ConfigureSettingPage() override;

    // Refills every widget from uavParam; no slot writes or uploads meanwhile.
    void updateParameterInfo();
    // 0 Aircraft, 1 Mounting, 2 Receiver, 3 Gain, 4 CH Mapping.
    void setCurrentTab(int index);

Q_SIGNALS:
    void noticeStatusChanged(QString str);

public Q_SLOTS:
    void updateTelemetryInfo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void hexaRotorIClicked();
    void hexaRotorIYClicked();
    void hexaRotorVClicked();
    void hexaRotorYClicked();
    void quadRotorIClicked();
    void quadRotorXClicked();
    void octoRotorIClicked();
    void octoRotorVClicked();
    void octoRotorXClicked();

    void mountForwardClicked();
    void mountRightClicked();
    void mountBackClicked();
    void mountLeftClicked();

    void locationIMUXChanged(int value);
    void locationIMUYChanged(int value);
    void locationIMUZChanged(int value);
    void locationGPSXChanged(int value);
    void locationGPSYChanged(int value);
    void locationGPSZChanged(int value);

    void receiverTypeChanged(int index);
    void cutOffMotorImmediately();
    void cutOffMotorIntelligent();

    void revAClicked(bool value);
    void revEClicked(bool value);
    void revTClicked(bool value);
    void revRClicked(bool value);
    void revUClicked(bool value);
    void revGimbalTiltClicked(bool value);
    void revIOCClicked(bool value);
    void revCamSwitchClicked(bool value);
    void revOSDSwitchClicked(bool value);
    void revAUX1Clicked(bool value);
    void revAUX2Clicked(bool value);
    void revGoHomeClicked(bool value);
    void revGearClicked(bool value);

    void channelAIndexChanged(int index);
    void channelEIndexChanged(int index);
    void channelTIndexChanged(int index);
    void channelRIndexChanged(int index);
    void channelUIndexChanged(int index);
    void channelGimbalTiltIndexChanged(int index);
    void channelIOCIndexChanged(int index);
    void channelGoHomeIndexChanged(int index);
    void channelGearIndexChanged(int index);
    void channelCamSwitchIndexChanged(int index);
    void channelOSDSwitchIndexChanged(int index);
    void channelAUX1IndexChanged(int index);
    void channelAUX2IndexChanged(int index);

    void mappingClicked();
    void calibClicked();

    void basicPitchChanged(int value);
    void basicRollChanged(int value);
    void basicYawChanged(int value);
    void basicVerticalChanged(int value);
    void attitudePitchChanged(int value);
    void attitudeRollChanged(int value);
    void attitudeVerticalChanged(int value);
    void advancedYawIChanged(int value);

    void calibRcNeuOk();
    void delayCalibRcScale();
    void controlModeFunction1Changed(int index);
    void onMotorTest();
    void clearSpinBoxStyle();
    void controlModeRCRev(bool value);
    void onDSMRCBinding();

private:
    // One row of the CH Mapping tab: its widgets and the fields they show and edit.
    struct ChannelRow
    {
        QComboBox *combo;
        QCheckBox *reverse;
        QSlider *slider;
        QLineEdit *value;
        quint8 UavParamBlock::*mapField;
        qint8 UavParamBlock::*reverseField;
        int live;  // index of g_rc_channel
    };
    // A button that stands for one value of a field (airframes, mounting orientations).
    struct ValueButton
    {
        QPushButton *button;
        qint8 value;
        quint8 helpTopic;
    };
    // A spin box and the field it edits: a location in centimetres kept in millimetres, or a raw gain.
    struct SpinField
    {
        QSpinBox *box;
        qint16 UavParamBlock::*location;
        quint8 UavParamBlock::*gain;
    };

    void buildTables();
    void loadHelpPages();
    void styleWidgets();
    void connectWidgets();

    template <typename T>
    void storeAndUpload(T UavParamBlock::*field, int value);
    void spinBoxEdited(QSpinBox *box, int value);
    void channelEdited(QComboBox *combo, int index);
    void reverseEdited(QCheckBox *reverse, bool value);
    void controlModeReverseEdited(QCheckBox *mirror, bool value);

    void loadHelpTopic(HelpPane *pane, quint8 &topic, quint8 wanted, const char *const *files);
    void hoverGroupBox(QWidget *box, const QPoint &pos);
    void showControlModeZone(int v);

    Vexlink *link;
    // Uploads the block on request and on Return or Enter in the page's spin boxes.
    BlockUpload *blockUpload;
    Ui::ConfigureSettingPageUi *ui;
    QMutex mutex;
    bool updating;
    QPixmap *mountingLocationPixmap;
    int controlModeZone;
    QString helpBaseUrl;
    quint8 aircraftHelpTopic;
    quint8 mountingHelpTopic;
    quint8 receiverHelpTopic;
    quint8 gainHelpTopic;
    bool rcCalibrating;
    QString activeComboStyle;
    QString normalComboStyle;
    QString editedSpinBoxStyle;
    QString uploadedSpinBoxStyle;

    // A stop (or a new start) ends the range step that an earlier neutral-point answer scheduled.
    quint32 calibRun = 0;

    QList<QWidget *> helpGroupBoxes;      // the group boxes whose hover moves choose help pages
    QList<QWidget *> hoverTargets;        // their children whose hover moves choose help pages too
    QList<ChannelRow> channelRows;
    QList<ValueButton> aircraftButtons;   // hover order: QuadRotorI .. OctoRotorX, help topics 1..9
    QList<ValueButton> mountingButtons;   // Forward, Right, Back, Left
    QList<SpinField> spinFields;          // the order in which clearSpinBoxStyle() whitens them
};
