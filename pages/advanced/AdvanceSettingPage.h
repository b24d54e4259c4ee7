#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractSpinBox;
class QComboBox;
class QPixmap;
class QTimer;
class BlockUpload;
class Vexlink;
class HelpPane;

namespace Ui {
class AdvanceSettingPageUi;
}

// The advanced settings page, row 2 of the page container: motor idle speed, fail-safe and go-home,
// intelligent orientation control, battery-voltage protection and calibration, flight limits and the
// intelligent gear. Every control edits a field of uavParam; buttons, radio buttons, check boxes and the
// IOC combo boxes upload the whole block at once, spin boxes turn yellow and upload on Return or Enter.
// Beside each tab's controls a help pane shows the help page of the group box under the mouse.
class AdvanceSettingPage : public QWidget
{
    Q_OBJECT

public:
    enum Tab { MotorTab = 0, FailSafeTab = 1, IocTab = 2, VoltageTab = 3, LimitsTab = 4, GearTab = 5 };

    AdvanceSettingPage(QWidget *parent, Vexlink *link);
    ~AdvanceSettingPage() override;

    // Refills every control from uavParam; the controls' own slots write nothing meanwhile.
    void updateParameterInfo();
    // Makes tab `index` current; an index outside 0..5 leaves the current tab.
    void setCurrentTab(int index);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    // Shows the live values of the tab on screen: switch positions and zones, battery voltage.
    void updateTelemetryInfo();

private Q_SLOTS:
    void motorIdelSpeedLevel1Clicked();
    void motorIdelSpeedLevel2Clicked();
    void motorIdelSpeedLevel3Clicked();
    void motorIdelSpeedLevel4Clicked();
    void motorIdelSpeedLevel5Clicked();
    void goHomeMethodHover();
    void goHomeMethodAltGoHome();
    void goHomeHeadingFowards();
    void goHomeHeadingBackwards();
    void goHomeAltChanged(int value);
    void goHomeEnableClicked(bool value);
    void iocEnableClicked(bool value);
    void iocFunctionMiddleChanged(int index);
    void iocFunctionRightChanged(int index);
    void calibVoltageValueChanged(double value);
    void voltCalibClicked();
    void recommandSettingsChanged(int index);
    void firstLevelVoltageChanged(double value);
    void secondLevelVoltageChanged(double value);
    void safeGuard1Function1Clicked();
    void safeGuard1Function2Clicked();
    void safeGuard2Function1Clicked();
    void safeGuard2Function2Clicked();
    void forbidAreaOn();
    void forbidAreaOff();
    void distanceLimit(double value);
    void altitudeLimit(double value);
    void intelligentGearOn();
    void intelligentGearOff();
    // A completed upload: every spin box white again, then a pending battery-voltage calibration is started.
    void clearSpinBoxStyle();
    void onCalibVoltTimer();
    void revGoHomeClicked(bool value);
    void revGearClicked(bool value);
    void revIOCClicked(bool value);

private:
    template <typename Field>
    void writeAndUpload(Field &field, int value);
    template <typename Field>
    void writeOnly(QAbstractSpinBox *box, Field &field, int value);
    // The six boxes that turn yellow when edited and upload on Return or Enter.
    QList<QAbstractSpinBox *> spinBoxes() const;
    void whitenSpinBoxes();
    void showFailSafePicture(bool altGoHome);
    void selectIocFunction(QComboBox *box, int value, int entry0Value, int entry1Value);
    void onIocFunctionChosen(QComboBox *box, quint8 &field, int index, int entry0Value, int entry1Value);
    void showHelpTopic(int tab, quint8 topic);
    void lightZone(int switchIndex, quint8 zone);

    Vexlink *link;
    // Uploads the block on request and on Return or Enter in the page's spin boxes.
    BlockUpload *blockUpload;
    std::unique_ptr<Ui::AdvanceSettingPageUi> ui;
    QMutex mutex;
    bool updating = false;
    std::unique_ptr<QPixmap> motorIdleSpeedPixmap;
    std::unique_ptr<QPixmap> motorIdleSpeedBgPixmap;
    std::unique_ptr<QPixmap> failSafePixmap;
    std::unique_ptr<QPixmap> firstLevelPixmap;
    std::unique_ptr<QPixmap> secondLevelPixmap;
    QString helpBaseUrl;
    quint8 motorHelpTopic = 0;
    quint8 failSafeHelpTopic = 0;
    quint8 iocHelpTopic = 0;
    quint8 voltageHelpTopic = 0;
    quint8 limitsHelpTopic = 0;
    quint8 goHomeZone = 0;
    quint8 iocZone = 0;
    quint8 gearZone = 0;
    // The zone whose indicator is lit at the moment, per switch (go-home, IOC, gear).
    quint8 litGoHomeZone = 0;
    quint8 litIocZone = 0;
    quint8 litGearZone = 0;
    QString comboActiveSheet;
    QString comboIdleSheet;
    QString spinBoxEditedSheet;
    QString spinBoxCleanSheet;
    QString doubleSpinBoxEditedSheet;
    QString doubleSpinBoxCleanSheet;
    bool voltCalibPending = false;
    // What the pending calibration stored in lossVolt, and the one deadline that gives it up.
    quint16 voltCalibValue = 0;
    QTimer *calibVoltTimer = nullptr;
};
