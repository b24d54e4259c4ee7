// The whole window against the simulated controller, its answers 30 to 80 ms late: nothing changes the
// controller's parameters and no command goes out before its block has been read whole, from a connect and
// from every new read (link lost and found, port reopened); and a read that follows an upload cut off by a
// lost link says so.

#include "AdvanceSettingPage.h"
#include "AssistantTestSupport.h"
#include "BlockTestHelpers.h"
#include "ConfigureSettingPage.h"
#include "DefaultParameterSet.h"
#include "ParameterFile.h"
#include "SimProcess.h"
#include "ToolSettingPage.h"
#include "Vexlink.h"
#include "WidgetTestHelpers.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace AssistantTest;

namespace {

constexpr int Patience = 20000;  // ms; generous for the sanitizer build on a busy machine

const QString Reading = QStringLiteral("Reading parameters...");
const QString ChangeRefused =
    QStringLiteral("Change not made: the controller is not connected, or its parameters are still being read.");
const QString CommandRefused =
    QStringLiteral("Command not sent: the controller is not connected, or its parameters are still being read.");
const QString UploadCutOff =
    QStringLiteral("The last change may not have reached the controller: the pages show what it holds now.");

// Answers the next dialog of class `className` by `act` once it is open (a modal run waits for it).
void whenOpen(const char *className, const std::function<void(QWidget *)> &act)
{
    auto busy = std::make_shared<bool>(false);
    onModal([=](QWidget *dialog) {
        if (*busy || !dialog->inherits(className))
            return false;
        *busy = true;  // `act` may wait, and the check runs again meanwhile
        act(dialog);
        return true;
    }, Patience);
}

} // namespace

class tst_ReadBeforeEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString port;  // the simulator's port under a name that stays when the simulator is replaced
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<mainWidget> window;

    Vexlink *link() { return window->vexlink(); }
    toolWidget *bar() { return window->connectionBarWidget(); }
    QString message() { return window->statusBarWidget()->messageText(); }
    contentWidget *pages() { return window->pageContainerWidget(); }
    template <typename T = QWidget>
    T *control(QWidget *page, const char *name) { return childNamed<T>(page, name); }

    bool startSim()
    {
        sim.reset();  // an old simulator takes its port name with it when it ends
        sim = std::make_unique<SimProcess>(QStringList{QStringLiteral("--link"), port});
        return sim->isRunning() && sim->send(QStringLiteral("late 30 80"));
    }
    bool waitState(quint8 state) { return SimProcess::waitFor([&] { return link()->blockReadState() == state; }, Patience); }
    // Presses Connect (after Disconnect, when the bar shows it) and waits until the block is being read.
    bool connectAndWaitForTheRead()
    {
        if (bar()->isConnectRequested())
            QTest::mouseClick(bar()->pushButtonConnect, Qt::LeftButton);
        QTest::mouseClick(bar()->pushButtonConnect, Qt::LeftButton);
        return waitState(BlockRead::Reading);
    }
    // True when, over 30 frames since log line `mark` at least (long past the end of a read), the controller
    // got no upload piece and still holds `block`.
    bool keptItsBlock(int mark, const QByteArray &block)
    {
        if (!SimProcess::waitFor([&] { return sim->hostFrames(mark).size() >= 30; }, Patience))
            return false;
        for (const SimProcess::HostFrame &f : sim->hostFrames(mark)) {
            if (SubframeHead::isUpload(quint8(f.head)))
                return false;
        }
        return sim->image() == block;
    }
    bool uploadedPiece(int mark, int head)
    {
        for (const SimProcess::HostFrame &f : sim->hostFrames(mark)) {
            if (f.head == head)
                return true;
        }
        return false;
    }
    bool commandSentSince(int mark, int command)
    {
        for (const SimProcess::HostFrame &f : sim->hostFrames(mark)) {
            if (f.command == command)
                return true;
        }
        return false;
    }
    // The controller falls silent until the link is lost, then answers again.
    bool loseLink()
    {
        return sim->send(QStringLiteral("silence on"))
                && SimProcess::waitFor([&] { return link()->blockReadState() == BlockRead::Unread; }, Patience);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        port = dir.filePath(QStringLiteral("controller"));
        QVERIFY(startSim());
        qputenv("QUELLAN_EXTRA_PORTS", port.toLocal8Bit());
        writeSysIni({});
        window = std::make_unique<mainWidget>(nullptr);
        window->show();
        bar()->comboBoxPort->setCurrentText(port);
        QTRY_COMPARE(link()->getPortName(), port);
    }
    void cleanupTestCase()
    {
        window.reset();
        sim.reset();
        writeSysIni({});
    }
    void cleanup()
    {
        dropModalHandlers();
        if (sim)
            sim->send(QStringLiteral("silence off"));  // a failed test leaves the next one a controller
    }

    // A click on a control, or a request that still arrives from elsewhere, while the block is being read
    // after a connect: the controls are unavailable, the request is refused with a notice, and the
    // controller ends with its own block, which the pages then show.
    void writeDuringTheRead_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("slot");
        QTest::newRow("whole block: restore defaults") << 3 << "pushButtonRestoreDefaultSettings" << "restoreDefaultSettings";
        QTest::newRow("single edit: airframe") << 1 << "pushButtonOctoRotorV" << "octoRotorVClicked";
        QTest::newRow("single edit: motor idle speed") << 2 << "pushButtonMotorIdelSpeedLevel5" << "motorIdelSpeedLevel5Clicked";
    }
    void writeDuringTheRead()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, slot);
        QWidget *page = pages()->pageStack()->widget(row);
        const QByteArray controllerBlock = sim->image();
        const int mark = sim->lineCount();

        QVERIFY(connectAndWaitForTheRead());
        QTRY_COMPARE(message(), Reading);
        QCOMPARE(link()->blockReadState(), quint8(BlockRead::Reading));  // lasts 14 frames at least
        QPushButton *clicked = control<QPushButton>(page, button.toLatin1().constData());
        QVERIFY(!clicked->isEnabled());
        QVERIFY(!bar()->pushButtonWriteFlash->isEnabled());
        QVERIFY(control(pages()->toolsPage(), "pushButtonExportParameters")->isEnabled());
        QTest::mouseClick(clicked, Qt::LeftButton);
        const QByteArray partlyRead = blockBytes();
        QVERIFY(QMetaObject::invokeMethod(page, slot.toLatin1().constData()));
        QCOMPARE(blockBytes(), partlyRead);
        QCOMPARE(message(), ChangeRefused);

        QVERIFY(waitState(BlockRead::Whole));
        QVERIFY(clicked->isEnabled());
        QVERIFY(bar()->pushButtonWriteFlash->isEnabled());
        QCOMPARE(blockBytes(), controllerBlock);
        QVERIFY(control<QPushButton>(pages()->basicPage(), "pushButtonQuadRotorX")->isChecked());
        QVERIFY(control<QPushButton>(pages()->advancedPage(), "pushButtonMotorIdelSpeedLevel3")->isChecked());
        QVERIFY(keptItsBlock(mark, controllerBlock));
    }

    // A parameter file chosen in a dialog that was opened before the link was lost, and accepted while the
    // block is read again, is not loaded: the controller keeps its block and the pages show it.
    void fileChosenDuringANewRead()
    {
        QVERIFY(connectAndWaitForTheRead());
        QVERIFY(waitState(BlockRead::Whole));
        const QByteArray controllerBlock = sim->image();
        UavParamBlock defaults;
        DefaultParameterSet::fill(defaults);
        QVERIFY(blockBytes(defaults) != controllerBlock);
        const QString file = dir.filePath(QStringLiteral("defaults.conf"));
        QVERIFY(ParameterFile::write(file, defaults).ok());
        const int mark = sim->lineCount();

        bool chosen = false;
        whenOpen("QFileDialog", [&](QWidget *dialog) {
            // While the dialog is open the link is lost and found again; the user picks the file while the
            // block is read anew.
            if (loseLink() && sim->send(QStringLiteral("silence off")) && waitState(BlockRead::Reading)) {
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->setText(file);
                QTest::keyClick(edit, Qt::Key_Return);
                chosen = true;
            }
        });
        QTest::mouseClick(control(pages()->toolsPage(), "pushButtonImportParameters"), Qt::LeftButton);
        QVERIFY(chosen);
        QCOMPARE(message(), ChangeRefused);
        QVERIFY(blockBytes() != blockBytes(defaults));

        QVERIFY(waitState(BlockRead::Whole));
        QCOMPARE(blockBytes(), controllerBlock);
        QVERIFY(keptItsBlock(mark, controllerBlock));
    }

    // While the link is lost no command is offered, and one that still arrives (Write Flash, or "Yes" in a
    // question that was open when the link went) is refused with a notice, not announced and dropped.
    void commandWhileTheLinkIsLost()
    {
        QVERIFY(connectAndWaitForTheRead());
        QVERIFY(waitState(BlockRead::Whole));
        const int mark = sim->lineCount();

        bool answered = false;
        whenOpen("CalibWarningDialog", [&](QWidget *dialog) {
            if (loseLink()) {
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonYes")), Qt::LeftButton);
                answered = true;
            }
        });
        QTest::mouseClick(control(pages()->toolsPage(), "pushButtonCalibGyro"), Qt::LeftButton);
        QVERIFY(answered);
        QCOMPARE(message(), CommandRefused);
        QVERIFY(link()->polling().pendingCommand != LinkCommand::CalibGyroscope);

        QVERIFY(!bar()->pushButtonWriteFlash->isEnabled());
        for (const char *name : {"pushButtonCalib", "pushButtonMotorTest", "pushButtonRCBinding"})
            QVERIFY2(!control(pages()->basicPage(), name)->isEnabled(), name);
        QVERIFY(!control(pages()->advancedPage(), "pushButtonCalibration")->isEnabled());
        QVERIFY(!control(pages()->toolsPage(), "pushButtonCalibSensor")->isEnabled());
        window->statusBarWidget()->setMessageText(QString());
        Q_EMIT bar()->writeFlash();
        QCOMPARE(message(), CommandRefused);
        QVERIFY(link()->polling().pendingCommand != LinkCommand::WriteFlash);

        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(waitState(BlockRead::Whole));
        QVERIFY(bar()->pushButtonWriteFlash->isEnabled());
        QVERIFY(SimProcess::waitFor([&] { return sim->hostFrames(mark).size() >= 40; }, Patience));
        QVERIFY(!commandSentSince(mark, LinkCommand::CalibGyroscope));
        QVERIFY(!commandSentSince(mark, LinkCommand::WriteFlash));
    }

    // Two gains are entered and go up; the upload is cut off (the adapter hangs up, or the controller falls
    // silent until the link is lost). After the next read the pages show what the controller holds, and
    // the status bar says that the change may not have arrived. A completed upload says nothing of the kind.
    void uploadCutOff_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::newRow("hang-up, port reopened") << "hangup";
        QTest::newRow("link lost and found") << "silence";
        QTest::newRow("not cut off") << "";
    }
    void uploadCutOff()
    {
        QFETCH(QString, cut);
        QVERIFY(connectAndWaitForTheRead());
        QVERIFY(waitState(BlockRead::Whole));
        ConfigureSettingPage *basic = pages()->basicPage();
        pages()->pageStack()->setCurrentWidget(basic);
        basic->setCurrentTab(3);
        auto *pitch = control<QSpinBox>(basic, "spinBoxBasicPitch");
        auto *vertical = control<QSpinBox>(basic, "spinBoxBasicVertical");
        const int newPitch = pitch->value() == 77 ? 78 : 77;
        const int newVertical = vertical->value() == 66 ? 67 : 66;
        QSignalSpy uploaded(link(), &Vexlink::parametersUploadedOk);
        const int mark = sim->lineCount();
        typeInto(pitch, QString::number(newPitch));
        typeInto(vertical, QString::number(newVertical));
        QTest::keyClick(vertical, Qt::Key_Return);
        QCOMPARE(fieldValue("pKtotal"), newPitch);
        QCOMPARE(fieldValue("vuKtotal"), newVertical);

        if (cut.isEmpty()) {
            QVERIFY(uploaded.wait(Patience));
            QCOMPARE(sim->image(), blockBytes());
            QVERIFY(connectAndWaitForTheRead());
        } else {
            // Cut off once piece 8 has gone up: the pitch gain (piece 7) is on the controller, and six more
            // answers would be needed to finish.
            QVERIFY(SimProcess::waitFor([&] { return uploadedPiece(mark, SubframeHead::Upload8); }, Patience));
            if (cut == QLatin1String("hangup")) {
                QVERIFY(sim->send(QStringLiteral("hangup")));
                QVERIFY(!uploadedPiece(mark, SubframeHead::Upload14));
                QTRY_COMPARE_WITH_TIMEOUT(window->statusBarWidget()->stateText(), QStringLiteral("Unconnected"), Patience);
                // The adapter is plugged in again: the same port, the controller with what it received.
                const QByteArray received = sim->image();
                QVERIFY(startSim());
                QVERIFY(sim->send(QStringLiteral("setimage %1").arg(QString::fromLatin1(received.toHex()))));
                QVERIFY(connectAndWaitForTheRead());
            } else {
                QVERIFY(loseLink());
                QVERIFY(!uploadedPiece(mark, SubframeHead::Upload14));
                QVERIFY(sim->send(QStringLiteral("silence off")));
            }
            QCOMPARE(uploaded.count(), 0);
        }
        QVERIFY(waitState(BlockRead::Whole));
        const QByteArray held = sim->image();
        QCOMPARE(blockBytes(), held);
        QCOMPARE(pitch->value(), fieldValue("pKtotal"));
        QCOMPARE(vertical->value(), fieldValue("vuKtotal"));
        QCOMPARE(pitch->value(), newPitch);
        if (cut.isEmpty())
            QTRY_COMPARE(message().trimmed(), QString());
        else
            QTRY_COMPARE(message(), UploadCutOff);
    }
};

QTEST_MAIN(tst_ReadBeforeEdit)
#include "tst_readbeforeedit.moc"
