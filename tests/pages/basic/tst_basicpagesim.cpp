// The basic configuration page against the simulated controller on a pseudo-terminal: what reaches the
// controller byte for byte, when it is sent, and the command sequences of RC calibration, DSM binding and
// the motor test.

#include "BlockTestHelpers.h"
#include "ConfigureSettingPage.h"
#include "Language.h"
#include "ModalDriver.h"
#include "MotorTestDialog.h"
#include "SimProcess.h"
#include "BlockTestHelpers.h"
#include "WidgetTestHelpers.h"
#include "Vexlink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

constexpr int Patience = 15000;  // ms; generous for the sanitizer build on a busy machine

} // namespace

// The tests share one simulated controller, one link and one page, built in initTestCase, so a
// test starts from the block, receiver type and tab that earlier ones left. A test notes the
// length of the simulator's log, acts on the page, then polls the frames logged after that mark.
// Controller memory is read back with sim->image(). To show that something is not sent, a test
// first waits for a number of later frames, because an empty log would prove nothing.
class tst_BasicPageSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    // Created by createClass() and given back through destroyClass() in cleanupTestCase, so it is
    // kept as a plain pointer, unlike the two members around it.
    Vexlink *link = nullptr;
    std::unique_ptr<ConfigureSettingPage> page;

    template <typename T>
    T *w(const char *name)
    {
        return childNamed<T>(page.get(), name);
    }
    // The tab is brought to the front first, because the click is made as a user would make it, on
    // a widget that is showing.
    void click(int tab, const char *name)
    {
        page->setCurrentTab(tab);
        userClick(w<QWidget>(name));
    }
    // Waits until the controller has received `count` frames after log line `mark`.
    bool waitFrames(int mark, int count)
    {
        // The frames are fetched again on every poll, since the log grows while the wait runs. A
        // mark taken before the action keeps older frames out of the count.
        return SimProcess::waitFor([&] { return sim->hostFrames(mark).size() >= count; }, Patience);
    }
    bool waitCommand(int mark, int command)
    {
        return SimProcess::waitFor([&] {
            for (const SimProcess::HostFrame &f : sim->hostFrames(mark)) {
                if (f.command == command)
                    return true;
            }
            return false;
        }, Patience);
    }
    static QList<int> commands(const QList<SimProcess::HostFrame> &frames)
    {
        QList<int> out;
        for (const SimProcess::HostFrame &f : frames)
            out << f.command;
        return out;
    }
    // The signal may already have been recorded while the click was handled. QSignalSpy::wait()
    // counts just the emissions that come during the wait, so calling it alone would then time
    // out.
    bool waitUploaded(QSignalSpy &spy) { return spy.count() > 0 || spy.wait(Patience); }
    // True when, after the frames of `command` that were already on their way at `mark`, the controller
    // received only other commands, at least `count` frames of them.
    bool stoppedSending(int mark, int command, int count)
    {
        // Drops the leading run of `command`. With command 7, the frames 7 7 0 0 0 become 0 0 0
        // and count as three others, while 7 0 7 0 becomes 0 7 0 and still contains the command.
        auto rest = [&] {
            QList<int> after = commands(sim->hostFrames(mark));
            while (!after.isEmpty() && after.first() == command)
                after.removeFirst();
            return after;
        };
        // The wait must come first: until enough other frames have arrived, the remainder could be
        // empty and would trivially not contain the command.
        return SimProcess::waitFor([&] { return rest().size() >= count; }, Patience) && !rest().contains(command);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the page is built, since later tests compare its notices and the calibration
        // button's caption with the English texts.
        g_language = Language::English;
        sim = std::make_unique<SimProcess>();
        QVERIFY(sim->isRunning());
        link = Vexlink::createClass();
        page = std::make_unique<ConfigureSettingPage>(nullptr, link);
        // This connection is what fills the form after a download; the airframe check at the end
        // of this method relies on it.
        connect(link, &Vexlink::parametersChanged, page.get(), &ConfigureSettingPage::updateParameterInfo);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        // The spy has to exist before the connection is opened, or a quick download could finish
        // unrecorded.
        QSignalSpy downloaded(link, &Vexlink::parametersChanged);
        link->setPortName(sim->ptyPath());
        link->start();
        link->connectCom();
        QVERIFY(downloaded.wait(Patience));
        QVERIFY(link->isConnected());
        QCOMPARE(w<QPushButton>("pushButtonQuadRotorX")->isChecked(), true);  // the simulator's airframe
    }
    void cleanupTestCase()
    {
        // Teardown runs from user to used: the page holds the link's pointer, and the link talks
        // to the simulator's port.
        page.reset();
        Vexlink::destroyClass(link);
        sim.reset();
    }

    // An immediate control uploads the whole block; afterwards the controller holds it byte for byte.
    void immediateControlReachesController_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("byte");
        // An index of -1 means that the widget is clicked; any other value is chosen in a combo
        // box. The offset is the byte's place in the controller's image.
        QTest::newRow("octo-rotor V") << 0 << "pushButtonOctoRotorV" << -1 << 0x34 << 19;
        QTest::newRow("gear on channel 7") << 4 << "comboBoxGear" << 7 << 0x5A << 7;
        // Reversed is stored as -1, which reads as 0xFF when the signed byte is compared as
        // quint8.
        QTest::newRow("control-mode switch reversed") << 2 << "checkBoxRevControlMode" << -1 << 0x1C << 0xFF;
        QTest::newRow("mounted left") << 1 << "pushButtonMountingLeft" << -1 << 0x37 << 1;
    }
    void immediateControlReachesController()
    {
        QFETCH(int, tab);
        QFETCH(QString, widget);
        QFETCH(int, index);
        QFETCH(int, offset);
        QFETCH(int, byte);

        QSignalSpy uploaded(link, &Vexlink::parametersUploadedOk);
        if (index < 0) {
            click(tab, widget.toLatin1().constData());
        } else {
            page->setCurrentTab(tab);
            w<QComboBox>(widget.toLatin1().constData())->setCurrentIndex(index);
        }
        QVERIFY(waitUploaded(uploaded));
        const QByteArray image = sim->image();
        // The single byte pins the edit to a fixed place in the image. The comparison of the whole
        // image then shows that the program's block and the controller's copy agree everywhere
        // else too.
        QCOMPARE(quint8(image.at(offset)), quint8(byte));
        QCOMPARE(image, blockBytes());
    }

    // Typing changes the program's block at once, but the controller's image must stay as it was
    // until Return is pressed.
    void spinBoxWaitsForReturn()
    {
        QSpinBox *gpsZ = w<QSpinBox>("spinBoxGPSZ");
        page->setCurrentTab(1);
        const QByteArray before = sim->image();
        QSignalSpy uploaded(link, &Vexlink::parametersUploadedOk);
        const int mark = sim->lineCount();
        gpsZ->setFocus();
        // With the old text selected, the typed digits replace it instead of being added to it.
        gpsZ->selectAll();
        QTest::keyClicks(gpsZ, QStringLiteral("150"));
        // The box shows centimetres and the field holds millimetres, so 150 is stored as 1500.
        QCOMPARE(uavParam.gpsDistZ, qint16(1500));

        // Ten frames give an unwanted upload time to appear; without them the loop below could
        // pass over an empty list.
        QVERIFY(waitFrames(mark, 10));
        for (const SimProcess::HostFrame &f : sim->hostFrames(mark))
            QVERIFY(!SubframeHead::isUpload(quint8(f.head)));
        QCOMPARE(sim->image(), before);

        QTest::keyClick(gpsZ, Qt::Key_Return);
        QVERIFY(waitUploaded(uploaded));
        const QByteArray image = sim->image();
        // 1500 is 0x05DC, so the low byte 0xDC lies at 0x44 and the high byte 0x05 follows at
        // 0x45.
        QCOMPARE(quint8(image.at(0x44)), quint8(1500 & 0xFF));
        QCOMPARE(quint8(image.at(0x45)), quint8(1500 >> 8));
        // The colour changes some time after the upload signal, so it is polled instead of read
        // once.
        QTRY_VERIFY(gpsZ->styleSheet().contains(QLatin1String("#ffffff")));
    }

    void rcCalibrationSequence()
    {
        QSignalSpy notices(page.get(), &ConfigureSettingPage::noticeStatusChanged);
        QSignalSpy neutralOk(link, &Vexlink::calibRcNeuOk);
        const int mark = sim->lineCount();
        {
            // The answer must be registered before the click, because the notice opens and closes
            // within it; allHandled() is checked as soon as the click returns.
            ModalDriver driver;
            driver.expect(QStringLiteral("DialogCalibRcNotice"), [](QDialog *d) { ModalDriver::click(d, "pushButtonOK"); });
            click(4, "pushButtonCalib");
            QVERIFY(driver.allHandled());
        }
        QVERIFY(waitCommand(mark, LinkCommand::StartCalibRcScale));
        QCOMPARE(neutralOk.count(), 1);
        const QList<int> started = commands(sim->hostFrames(mark));
        QVERIFY(started.indexOf(LinkCommand::CalibRcNeutral) >= 0);
        // A command can appear in several frames, so the last neutral-point frame is compared with
        // the first range frame: the two steps may not overlap.
        QVERIFY(started.lastIndexOf(LinkCommand::CalibRcNeutral) < started.indexOf(LinkCommand::StartCalibRcScale));

        const int stopMark = sim->lineCount();
        click(4, "pushButtonCalib");
        QVERIFY(waitCommand(stopMark, LinkCommand::StopCalibRcScale));
        QVERIFY(stoppedSending(stopMark, LinkCommand::StopCalibRcScale, 3));  // answered
        // Two notices come from the page itself, one for the neutral point and one for the stop.
        // The start of the range step adds none here.
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Calibrate RC neu. point..."));
        QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Stop calibrate RC scale"));
        QCOMPARE(w<QPushButton>("pushButtonCalib")->text(), QStringLiteral("Calib"));
    }

    // The user stops right after the controller has taken the neutral point: no range step follows, and
    // the controller is left out of calibration.
    void rcCalibrationStoppedEarly()
    {
        bool stopped = false;
        QMetaObject::Connection stopOnAnswer = connect(link, &Vexlink::calibRcNeuOk, this, [&] {
            // The flag lets just the first answer press the button. A press on a later answer
            // would act on a calibration that has already been stopped.
            if (!stopped) {
                stopped = true;
                QTest::mouseClick(w<QPushButton>("pushButtonCalib"), Qt::LeftButton);
            }
        });
        const int mark = sim->lineCount();
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("DialogCalibRcNotice"), [](QDialog *d) { ModalDriver::click(d, "pushButtonOK"); });
            click(4, "pushButtonCalib");
            QVERIFY(driver.allHandled());
        }
        QVERIFY(SimProcess::waitFor([&] { return stopped; }, Patience));
        disconnect(stopOnAnswer);
        QVERIFY(waitCommand(mark, LinkCommand::StopCalibRcScale));
        // The mark is taken afresh here, so thirty further frames must arrive and a late range
        // step would be among them.
        QVERIFY(waitFrames(sim->lineCount(), 30));  // well past 500 ms
        const QList<int> sent = commands(sim->hostFrames(mark));
        QVERIFY(!sent.contains(LinkCommand::StartCalibRcScale));
        // The newest frame carries command 0, so the stop command is no longer being repeated
        // either.
        QCOMPARE(sent.last(), 0);
    }

    void dsmBinding_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("binds");
        QTest::newRow("no") << "pushButtonNo" << false;
        QTest::newRow("yes") << "pushButtonYes" << true;
    }
    void dsmBinding()
    {
        QFETCH(QString, answer);
        QFETCH(bool, binds);
        page->setCurrentTab(2);
        // The binding button is hidden for some receiver types, so a DSM type is chosen before it
        // is clicked.
        w<QComboBox>("comboBoxReceiver")->setCurrentIndex(ReceiverType::DsmJ);
        QVERIFY(!w<QWidget>("pushButtonRCBinding")->isHidden());
        QSignalSpy notices(page.get(), &ConfigureSettingPage::noticeStatusChanged);
        const int mark = sim->lineCount();
        ModalDriver driver;
        driver.expect(QStringLiteral("RcBoundingWarningDialog"), [&](QDialog *d) {
            ModalDriver::click(d, answer.toLatin1().constData());
        });
        click(2, "pushButtonRCBinding");
        QVERIFY(driver.allHandled());
        if (binds) {
            QVERIFY(waitCommand(mark, LinkCommand::BindDsm));
            QCOMPARE(notices.count(), 1);
        } else {
            // Refusing the warning produces no signal to wait for, so ten frames must pass before
            // the missing command means anything.
            QVERIFY(waitFrames(mark, 10));
            QVERIFY(!commands(sim->hostFrames(mark)).contains(LinkCommand::BindDsm));
            QCOMPARE(notices.count(), 0);
        }
    }

    // A motor command is repeated until the controller answers it, and withdrawn when the dialog closes.
    void motorTestCommands()
    {
        // With its answer withheld, the command stays pending and its repeats can be counted. The
        // policy is put back to ok below, as the simulator is shared.
        QVERIFY(sim->send(QStringLiteral("policy %1 never").arg(LinkCommand::MotorTest3)));
        uavParam.modelType = ModelType::QuadRotorI;
        const int mark = sim->lineCount();
        bool repeated = false;
        ModalDriver driver;
        driver.expect(QStringLiteral("MotorTestWarningDialog"), [](QDialog *d) { ModalDriver::click(d, "pushButtonAgree"); });
        driver.expect(QStringLiteral("MotorTestDialog"), [&](QDialog *d) {
            ModalDriver::click(d, "pushButtonMotorTest3");
            // The count is awaited inside the handler, while the dialog is still open, because
            // closing it withdraws the command.
            repeated = SimProcess::waitFor([&] {
                return commands(sim->hostFrames(mark)).count(LinkCommand::MotorTest3) >= 3;
            }, Patience);
            ModalDriver::click(d, "pushButtonClose");
        });
        click(0, "pushButtonMotorTest");
        QVERIFY(driver.allHandled());
        QVERIFY(repeated);
        // The mark is taken after the dialog has closed. Repeats already on their way are
        // tolerated at the front, then ten frames must come without the command.
        QVERIFY(stoppedSending(sim->lineCount(), LinkCommand::MotorTest3, 10));
        QVERIFY(sim->send(QStringLiteral("policy %1 ok").arg(LinkCommand::MotorTest3)));

        // An answered command is sent no more.
        MotorTestDialog dialog(link);
        // Opened with show() and not as a modal dialog, so the test carries on and can click and
        // watch the frames itself.
        dialog.show();
        const int answeredMark = sim->lineCount();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest2")), Qt::LeftButton);
        QVERIFY(waitCommand(answeredMark, LinkCommand::MotorTest2));
        QVERIFY(stoppedSending(sim->lineCount(), LinkCommand::MotorTest2, 10));
        dialog.accept();
    }

    void motorIgnoredWhileLinkDown()
    {
        uavParam.modelType = ModelType::QuadRotorI;
        MotorTestDialog dialog(link);
        dialog.show();
        QVERIFY(sim->send(QStringLiteral("silence on")));
        // The link notices the silence after a while, so the click must wait until it reports
        // itself disconnected.
        QVERIFY(SimProcess::waitFor([&] { return !link->isConnected(); }, Patience));
        const int mark = sim->lineCount();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest1")), Qt::LeftButton);
        // The press must not even be queued; otherwise it would go out once the link is back,
        // which the frame check after the new download also rules out.
        QVERIFY(link->polling().pendingCommand != LinkCommand::MotorTest1);

        QSignalSpy downloaded(link, &Vexlink::parametersChanged);
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(downloaded.wait(Patience));
        QVERIFY(!commands(sim->hostFrames(mark)).contains(LinkCommand::MotorTest1));
        dialog.accept();
    }
};

QTEST_MAIN(tst_BasicPageSim)
#include "tst_basicpagesim.moc"
