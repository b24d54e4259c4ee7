// The advanced settings page against the simulated controller: what each control sends, when spin-box
// values travel, and the battery-voltage calibration on the wire.

#include "AdvanceSettingPage.h"
#include "BlockTestHelpers.h"
#include "WidgetTestHelpers.h"
#include "SimProcess.h"
#include "Vexlink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
constexpr int Wait = 20000;  // generous: the sanitizer build on a busy machine is slow
}

class tst_AdvancedPageSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    Vexlink *link = nullptr;
    std::unique_ptr<AdvanceSettingPage> page;
    int downloads = 0, uploads = 0, telemetry = 0;
    QList<QPair<int, int>> statuses;

    template <typename T>
    T *w(const char *name) { return childNamed<T>(page.get(), name); }

    bool waitForUpload(int before) { return SimProcess::waitFor([&] { return uploads > before; }, Wait); }
    bool waitForTelemetry(int cycles)
    {
        const int target = telemetry + cycles;
        return SimProcess::waitFor([&] { return telemetry >= target; }, Wait);
    }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<SimProcess>();
        QVERIFY(sim->isRunning());
        link = Vexlink::createClass();
        connect(link, &Vexlink::parametersChanged, this, [this] { ++downloads; });
        connect(link, &Vexlink::parametersUploadedOk, this, [this] { ++uploads; });
        connect(link, &Vexlink::telemetryChanged, this, [this] { ++telemetry; });
        connect(link, &Vexlink::statusChangedText, this, [this](quint16 a, quint16 b) { statuses << qMakePair(int(a), int(b)); });
        link->start();
        link->setPortName(sim->ptyPath());
        link->connectCom();
        QVERIFY(SimProcess::waitFor([&] { return downloads > 0; }, Wait));
        page = std::make_unique<AdvanceSettingPage>(nullptr, link);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->updateParameterInfo();
    }
    void cleanupTestCase()
    {
        page.reset();
        Vexlink::destroyClass(link);
        link = nullptr;
        sim.reset();
    }

    void immediateControlsSendTheirField_data();
    void immediateControlsSendTheirField();
    void presetUploadsAtOnce();
    void spinBoxValueTravelsOnlyOnReturn();
    void calibrationFollowsItsUpload_data();
    void calibrationFollowsItsUpload();
};

void tst_AdvancedPageSim::immediateControlsSendTheirField_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("action");  // 1, 0: click a check box that was unchecked / checked; -1: click; >= 10: choose entry action - 10
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    const int motor = AdvanceSettingPage::MotorTab, failSafe = AdvanceSettingPage::FailSafeTab,
              ioc = AdvanceSettingPage::IocTab, voltage = AdvanceSettingPage::VoltageTab,
              limits = AdvanceSettingPage::LimitsTab, gear = AdvanceSettingPage::GearTab;
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("idle level %d", k) << motor << QStringLiteral("pushButtonMotorIdelSpeedLevel%1").arg(k) << -1 << "motorIdel" << k;
    QTest::newRow("hover") << failSafe << "radioButtonHover" << -1 << "failType" << 0;
    QTest::newRow("alt go-home") << failSafe << "radioButtonAltGoHome" << -1 << "failType" << 1;
    QTest::newRow("towards") << failSafe << "radioButtonTowards" << -1 << "goHomeHeading" << 1;
    QTest::newRow("towards again") << failSafe << "radioButtonTowards" << -1 << "goHomeHeading" << 1;
    QTest::newRow("backwards") << failSafe << "radioButtonBackwards" << -1 << "goHomeHeading" << 2;
    QTest::newRow("go-home on") << failSafe << "checkBoxGoHomeEnable" << 1 << "goHomeEnable" << 1;
    QTest::newRow("go-home off") << failSafe << "checkBoxGoHomeEnable" << 0 << "goHomeEnable" << 0;
    QTest::newRow("go-home reversed") << failSafe << "checkBoxRevGoHome" << 1 << "rcRev6" << -1;
    QTest::newRow("go-home normal") << failSafe << "checkBoxRevGoHome" << 0 << "rcRev6" << 1;
    QTest::newRow("ioc on") << ioc << "checkBoxIOCEnable" << 1 << "iocEnable" << 1;
    QTest::newRow("ioc off") << ioc << "checkBoxIOCEnable" << 0 << "iocEnable" << 0;
    QTest::newRow("middle course lock") << ioc << "comboBoxIOCMiddle" << 10 << "iocFunctionMiddle" << 1;
    QTest::newRow("middle point of interest") << ioc << "comboBoxIOCMiddle" << 11 << "iocFunctionMiddle" << 3;
    QTest::newRow("right point of interest") << ioc << "comboBoxIOCRight" << 10 << "iocFunctionRight" << 3;
    QTest::newRow("right home lock") << ioc << "comboBoxIOCRight" << 11 << "iocFunctionRight" << 2;
    QTest::newRow("ioc reversed") << ioc << "checkBoxRevIOC" << 1 << "rcRev7" << -1;
    QTest::newRow("ioc normal") << ioc << "checkBoxRevIOC" << 0 << "rcRev7" << 1;
    QTest::newRow("first level led") << voltage << "radioButtonSafeGuard1Function1" << -1 << "safeGard1" << 0;
    QTest::newRow("first level go home") << voltage << "radioButtonSafeGuard1Function2" << -1 << "safeGard1" << 2;
    QTest::newRow("second level led") << voltage << "radioButtonSafeGuard2Function1" << -1 << "safeGard2" << 0;
    QTest::newRow("second level descend") << voltage << "radioButtonSafeGuard2Function2" << -1 << "safeGard2" << 1;
    QTest::newRow("forbidden area on") << limits << "radioButtonForbidAreaOn" << -1 << "forbidAreaEnable" << 1;
    QTest::newRow("forbidden area off") << limits << "radioButtonForbidAreaOff" << -1 << "forbidAreaEnable" << 0;
    QTest::newRow("intelligent gear on") << gear << "radioButtonIntelligentGearOn" << -1 << "intelligentGear" << 1;
    QTest::newRow("intelligent gear off") << gear << "radioButtonIntelligentGearOff" << -1 << "intelligentGear" << 0;
    QTest::newRow("gear reversed") << gear << "checkBoxRevGear" << 1 << "rcRev8" << -1;
    QTest::newRow("gear normal") << gear << "checkBoxRevGear" << 0 << "rcRev8" << 1;
}

// The control writes its field, and nothing else, and the whole block reaches the controller at once.
void tst_AdvancedPageSim::immediateControlsSendTheirField()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(int, action);
    QFETCH(QString, field);
    QFETCH(int, value);
    const QByteArray name = field.toLatin1();

    page->setCurrentTab(tab);
    // Something else in the field first, so the control is seen writing it.
    setFieldValue(name.constData(), value + 1);
    const QByteArray before = blockBytes();
    const int uploadsBefore = uploads;

    if (action >= 10) {
        auto *box = w<QComboBox>(control.toLatin1().constData());
        {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(action == 10 ? 1 : 0);
        }
        box->setCurrentIndex(action - 10);
    } else {
        auto *button = w<QAbstractButton>(control.toLatin1().constData());
        if (action >= 0)
            button->setChecked(action == 0);
        userClick(button);
    }

    QCOMPARE(fieldValue(name.constData()), value);
    const UavParamField &f = ::field(name.constData());
    QByteArray expected = before;
    expected.replace(f.offset, f.size, blockBytes().mid(f.offset, f.size));
    QCOMPARE(blockBytes(), expected);

    QVERIFY(waitForUpload(uploadsBefore));
    const QByteArray image = sim->image();
    QCOMPARE(image, blockBytes());
    QCOMPARE(fieldValue(name.constData(), *reinterpret_cast<const UavParamBlock *>(image.constData())), value);
}

void tst_AdvancedPageSim::presetUploadsAtOnce()
{
    page->setCurrentTab(AdvanceSettingPage::VoltageTab);
    const int uploadsBefore = uploads;
    w<QComboBox>("comboBoxVoltageRecommandSettings")->setCurrentIndex(4);  // 5S
    QVERIFY(waitForUpload(uploadsBefore));
    const QByteArray image = sim->image();
    const auto *block = reinterpret_cast<const UavParamBlock *>(image.constData());
    QCOMPARE(int(block->protectVolt1), 1840);
    QCOMPARE(int(block->protectVolt2), 1750);
    QTRY_VERIFY(w<QWidget>("doubleSpinBoxFirstLevelVoltage")->styleSheet().contains(QLatin1String("#ffffff")));
}

// A typed value stays on the host, however many frames go by, until Return; then the block carries it.
void tst_AdvancedPageSim::spinBoxValueTravelsOnlyOnReturn()
{
    page->setCurrentTab(AdvanceSettingPage::LimitsTab);
    auto *box = w<QDoubleSpinBox>("doubleSpinBoxAltitudeLimit");
    const int onController = fieldValue("limitAlt", *reinterpret_cast<const UavParamBlock *>(sim->image().constData()));
    const int typed = onController == 4321 ? 4322 : 4321;
    const int from = sim->lineCount();

    typeInto(box, QString::number(typed));
    QCOMPARE(int(uavParam.limitAlt), typed);
    QVERIFY(waitForTelemetry(3));
    for (const SimProcess::HostFrame &f : sim->hostFrames(from))
        QVERIFY2(!SubframeHead::isUpload(quint8(f.head)), qPrintable(QString::number(f.head)));
    QCOMPARE(fieldValue("limitAlt", *reinterpret_cast<const UavParamBlock *>(sim->image().constData())), onController);
    QVERIFY(box->styleSheet().contains(QLatin1String("#fdff40")));

    const int uploadsBefore = uploads;
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitForUpload(uploadsBefore));
    QCOMPARE(fieldValue("limitAlt", *reinterpret_cast<const UavParamBlock *>(sim->image().constData())), typed);
    QTRY_VERIFY(box->styleSheet().contains(QLatin1String("#ffffff")));
}

void tst_AdvancedPageSim::calibrationFollowsItsUpload_data()
{
    QTest::addColumn<bool>("refreshMeanwhile");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("volts");
    QTest::newRow("plain") << false << 0 << 1234;
    // The user changes pages while the upload is under way: every page is refreshed.
    QTest::newRow("refresh while uploading") << true << 0 << 1187;
    // Another upload is finishing when the user clicks: its last piece is answered after the click.
    QTest::newRow("another upload, answers 12 ms late") << false << 12 << 1301;
    QTest::newRow("another upload, answers 45 ms late") << false << 45 << 1315;
}

// The calibration voltage goes up with the block, and the command follows only once the controller holds
// the new voltage; it is sent once and reported as accepted.
void tst_AdvancedPageSim::calibrationFollowsItsUpload()
{
    QFETCH(bool, refreshMeanwhile);
    QFETCH(int, lateMs);
    QFETCH(int, volts);

    auto *calibrate = w<QPushButton>("pushButtonCalibration");
    auto *voltage = w<QDoubleSpinBox>("doubleSpinBoxCalibVoltage");
    // The order on the wire is the point here, not how soon the upload ends: a busy machine gets the
    // time it needs instead of the users' 5 s after which the calibration is given up.
    w<QTimer>("calibVoltTimer")->setInterval(Wait);
    const int from = sim->lineCount();
    const int statusFrom = statuses.size();
    if (lateMs > 0) {
        QVERIFY(sim->send(QStringLiteral("late %1").arg(lateMs)));
        page->setCurrentTab(AdvanceSettingPage::LimitsTab);
        userClick(w<QWidget>(uavParam.forbidAreaEnable == 1 ? "radioButtonForbidAreaOff" : "radioButtonForbidAreaOn"));
        // The voltage is typed once the other upload has carried the voltage piece (piece 5), and the
        // button clicked while its last piece is on its way.
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST cmd=\\d+ head=6 ")), Wait, from) >= 0);
        page->setCurrentTab(AdvanceSettingPage::VoltageTab);
        typeInto(voltage, QString::number(volts / 100.0, 'f', 2));
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST cmd=\\d+ head=14 ")), Wait, from) >= 0);
    } else {
        page->setCurrentTab(AdvanceSettingPage::VoltageTab);
        typeInto(voltage, QString::number(volts / 100.0, 'f', 2));
    }
    userClick(calibrate);
    QVERIFY(!calibrate->isEnabled());
    if (refreshMeanwhile)
        page->updateParameterInfo();

    QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST cmd=6 ")), Wait, from) >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(calibrate->isEnabled(), Wait);
    QVERIFY(waitForTelemetry(3));
    QVERIFY(sim->send(QStringLiteral("late 2 32")));

    // The controller measures against the voltage it holds when the command arrives: the voltage piece with
    // the new value has come before.
    const QList<SimProcess::HostFrame> frames = sim->hostFrames(from);
    int voltagePiece = -1, firstCommand = -1, lastCommand = -1;
    for (int i = 0; i < frames.size(); ++i) {
        const QByteArray &payload = frames[i].payload;
        if (frames[i].head == SubframeHead::Upload5 && firstCommand < 0
            && (quint8(payload[12]) | quint8(payload[13]) << 8) == volts)
            voltagePiece = i;
        if (frames[i].command == LinkCommand::CalibVoltage) {
            if (firstCommand < 0)
                firstCommand = i;
            lastCommand = i;
            QVERIFY2(!SubframeHead::isUpload(quint8(frames[i].head)), "the command went with the upload");
        }
    }
    QVERIFY(voltagePiece >= 0);
    QVERIFY(firstCommand > voltagePiece);
    // Carried until the controller echoed it, then never again.
    for (int i = firstCommand; i <= lastCommand; ++i)
        QCOMPARE(frames[i].command, int(LinkCommand::CalibVoltage));
    QVERIFY(statuses.indexOf(qMakePair(int(StatusText::CalibVoltageOk), int(LinkState::Connected)), statusFrom) >= 0);
    QCOMPARE(int(reinterpret_cast<const UavParamBlock *>(sim->image().constData())->lossVolt), volts);
}

QTEST_MAIN(tst_AdvancedPageSim)
#include "tst_advancedpagesim.moc"
