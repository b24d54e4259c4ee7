// The engineering parameter page against the simulated controller on a pseudo-terminal: the boxes show
// what was downloaded, an edit reaches the controller byte for byte, and each button's command is sent.

#include "BlockTestHelpers.h"
#include "InternalSettingPage.h"
#include "SimProcess.h"
#include "Vexlink.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

constexpr int Patience = 15000;  // ms; generous for the sanitizer build on a busy machine

} // namespace

// The slots share one simulator, one link and one page, all made in initTestCase(), and Qt Test
// runs them in the order they are declared. showsDownloadedBlock() has to stay first because it
// expects the block as downloaded. The rows of editReachesController() each leave their edit in
// place, and later slots run on the changed block.
class tst_InternalSettingPageSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    // Obtained from Vexlink::createClass() and given back through destroyClass(), so no smart
    // pointer may delete it.
    Vexlink *link = nullptr;
    std::unique_ptr<InternalSettingPage> page;

    // Ends the whole run with the missing name instead of returning null, so callers use the
    // result unchecked.
    QSpinBox *box(const QString &name) const
    {
        auto *spinBox = page->findChild<QSpinBox *>(name);
        if (!spinBox)
            qFatal("no spin box %s", qPrintable(name));
        return spinBox;
    }
    bool controllerHolds(const QByteArray &block)
    {
        return SimProcess::waitFor([&] { return sim->image() == block; }, Patience);
    }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<SimProcess>();
        QVERIFY(sim->isRunning());
        // The poke comes before the connection so that the download already carries it. As a
        // signed byte 251 is 251 - 256 = -5, and showsDownloadedBlock() relies on that value.
        QVERIFY(sim->send(QStringLiteral("poke 137 251")));  // rpmKp -5, below its box
        link = Vexlink::createClass();
        page = std::make_unique<InternalSettingPage>(nullptr, link);
        page->show();

        // The spy exists before the link starts, so that it is listening when the download ends.
        QSignalSpy downloaded(link, &Vexlink::parametersChanged);
        link->setPortName(sim->ptyPath());
        link->start();
        link->connectCom();
        QVERIFY(downloaded.wait(Patience));
        QVERIFY(link->isConnected());
    }
    void cleanupTestCase()
    {
        // The page was built on the link and the link talks to the simulator's terminal, so they
        // go in the reverse order of their making.
        page.reset();
        Vexlink::destroyClass(link);
        sim.reset();
    }

    // After the download the boxes show the controller's values; filling them sends nothing back.
    void showsDownloadedBlock()
    {
        const QByteArray controller = sim->image();
        QCOMPARE(blockBytes().toHex(), controller.toHex());
        // Only frames logged after this point matter; the traffic of the download lies before it.
        const int mark = sim->lineCount();
        page->updateParameterInfo();
        QCOMPARE(box("spinBoxModelType")->value(), 12);
        QCOMPARE(box("spinBoxIMUDistY")->value(), -20);
        QCOMPARE(box("spinBoxLossVolt")->value(), 1260);
        QCOMPARE(box("spinBoxServoRev3")->value(), 1);
        QCOMPARE(box("spinBoxChannelMapR")->value(), 4);
        QCOMPARE(box("spinBoxPKtotal")->value(), 100);
        // The controller holds -5, but the box starts at 0 and shows that.
        QCOMPARE(box("spinBoxRpmKp")->value(), 0);

        // A few frames later nothing has been uploaded and the controller still holds its own block.
        QVERIFY(SimProcess::waitFor([&] { return sim->hostFrames(mark).size() >= 6; }, Patience));
        for (const SimProcess::HostFrame &frame : sim->hostFrames(mark))
            QVERIFY(!SubframeHead::isUpload(quint8(frame.head)));
        // If filling the boxes had sent the page's values back, the clamped 0 would have replaced
        // the poked 251 here.
        QCOMPARE(sim->image().toHex(), controller.toHex());
    }

    // An edit is uploaded at once; afterwards the controller holds the page's block byte for byte.
    void editReachesController_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        // Words are expected low byte first: 1234 is 0x04D2, so the bytes are d2 04, and -2 is
        // 0xFFFE, so they are fe ff. A trim of -100 is 256 - 100 = 156, or 9c.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("negative trim") << "spinBoxServoTrim3" << "-100" << 0x03 << QByteArray::fromHex("9c");
        QTest::newRow("signed word") << "spinBoxIMUDistX" << "-2" << 0x3A << QByteArray::fromHex("feff");
        QTest::newRow("unsigned word") << "spinBoxLossVolt" << "1234" << 0x4C << QByteArray::fromHex("d204");
        QTest::newRow("word above 32767") << "spinBoxLimitAlt" << "60000" << 0xCE << QByteArray::fromHex("60ea");
        QTest::newRow("intelligent gear") << "spinBoxReserve1" << "200" << 0xB1 << QByteArray::fromHex("c8");
        QTest::newRow("max phi by hand") << "spinBoxMaxPhiByhand" << "45" << 0xD1 << QByteArray::fromHex("2d");
        // The box takes 5 and 50 but refuses the third key, which would make 500; 50 is 0x32.
        QTest::newRow("500 into a signed byte stops at 50") << "spinBoxMotorIdel" << "500" << 0x2B
                                                             << QByteArray::fromHex("32");
        QTest::newRow("model type") << "spinBoxModelType" << "17" << 0x34 << QByteArray::fromHex("11");
    }
    void editReachesController()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);

        QSignalSpy uploaded(link, &Vexlink::parametersUploadedOk);
        QLineEdit *edit = box(control)->findChild<QLineEdit *>();
        // Without the selection the typed digits would be added to the old number instead of
        // replacing it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Enter);

        // Checked before any waiting: the host's own block must hold the edit as soon as the keys
        // are handled.
        QCOMPARE(blockBytes().mid(offset, bytes.size()).toHex(), bytes.toHex());
        // wait() only notices a signal emitted after it is called, so count() covers an upload
        // confirmed earlier.
        QVERIFY(uploaded.count() > 0 || uploaded.wait(Patience));
        // The whole block is compared, so an upload that disturbs a neighbouring byte fails too.
        QVERIFY(controllerHolds(blockBytes()));
        QCOMPARE(sim->image().mid(offset, bytes.size()).toHex(), bytes.toHex());
    }

    // Each button sends its command, with no upload before it.
    void buttonSendsCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("command");
        QTest::newRow("calib volt") << "pushButtonCalibVolt" << 6;
        QTest::newRow("test BEC") << "pushButtonTestBEC" << 7;
        QTest::newRow("calib RC neutral") << "pushButtonCalilbRCNeu" << 8;
        QTest::newRow("start RC scale") << "pushButtonStartCalibRCScale" << 9;
        QTest::newRow("stop RC scale") << "pushButtonStopCalibRCScale" << 10;
        QTest::newRow("bind DSM") << "pushButtonBindDSM" << 11;
    }
    void buttonSendsCommand()
    {
        QFETCH(QString, button);
        QFETCH(int, command);
        const int mark = sim->lineCount();
        QTest::mouseClick(page->findChild<QPushButton *>(button), Qt::LeftButton);
        // The lambda leaves the index of the first frame with the command here, for the check of
        // the frames before it.
        int sentAt = -1;
        QVERIFY(SimProcess::waitFor([&] {
            const QList<SimProcess::HostFrame> frames = sim->hostFrames(mark);
            for (int i = 0; i < frames.size(); ++i) {
                if (frames[i].command == command) {
                    sentAt = i;
                    return true;
                }
            }
            return false;
        }, Patience));
        const QList<SimProcess::HostFrame> frames = sim->hostFrames(mark);
        // The range includes the frame with the command itself, which must not be an upload
        // either.
        for (int i = 0; i <= sentAt; ++i)
            QVERIFY(!SubframeHead::isUpload(quint8(frames[i].head)));
        // The echo clears it; the link goes back to frames without a command.
        QVERIFY(SimProcess::waitFor([&] {
            const QList<SimProcess::HostFrame> later = sim->hostFrames(mark);
            // Waiting for the idle command also keeps one row's command from running into the next
            // row. The list may still be empty, and last() needs an element.
            return !later.isEmpty() && later.last().command == LinkCommand::Idle;
        }, Patience));
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_InternalSettingPageSim)
#include "tst_internalsettingpagesim.moc"
