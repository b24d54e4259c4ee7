// The whole main window against the simulated controller: connect, download, the summary page, Write
// Flash accepted and refused, link loss, and a shutdown that lets the port go.

#include "AssistantTestSupport.h"
#include "LogLines.h"
#include "SimProcess.h"
#include "SysIni.h"
#include "Vexlink.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

using namespace AssistantTest;

class tst_EndToEnd : public QObject
{
    Q_OBJECT

public:
    static void initMain() { LogLines::dropLoggingRules(); }

private Q_SLOTS:
    void wholeSession();
};

void tst_EndToEnd::wholeSession()
{
    LogLines log;
    SimProcess sim;
    QVERIFY(sim.isRunning());
    qputenv("QUELLAN_EXTRA_PORTS", sim.ptyPath().toLocal8Bit());
    writeSysIni({});
    QVERIFY(sim.send(QStringLiteral("rc 0 45")));
    QVERIFY(sim.send(QStringLiteral("rc 2 -100")));
    QVERIFY(sim.send(QStringLiteral("voltage 1187")));

    auto *w = new mainWidget(nullptr);
    w->show();
    toolWidget *bar = w->connectionBarWidget();
    statusWidget *status = w->statusBarWidget();
    ViewPage *summary = w->pageContainerWidget()->summaryPage();
    auto text = [&](const char *label) { return summary->findChild<QLabel *>(QLatin1String(label))->text(); };

    // Choose the simulator's port as a user does, and connect.
    bar->comboBoxPort->setCurrentText(sim.ptyPath());
    QCOMPARE(bar->comboBoxPort->currentText(), sim.ptyPath());
    QTRY_COMPARE(w->vexlink()->getPortName(), sim.ptyPath());
    QSignalSpy downloaded(w->vexlink(), &Vexlink::parametersChanged);
    QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);
    QCOMPARE(bar->pushButtonConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(!bar->comboBoxPort->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Connected"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.count() >= 1, 20000);

    // The summary page shows the controller's configuration and live values.
    QCOMPARE(text("labelTextModelType"), QStringLiteral("Quad-rotor X"));
    QCOMPARE(text("labelTextIMUOrientation"), QStringLiteral("Forward"));
    QCOMPARE(text("labelTextIMUX"), QStringLiteral("3"));
    QCOMPARE(text("labelTextIMUY"), QStringLiteral("-2"));
    QCOMPARE(text("labelTextGPSZ"), QStringLiteral("15"));
    QCOMPARE(text("labelTextReceiverType"), QStringLiteral("Convention"));
    QCOMPARE(text("labelTextMotorIdleSpeed"), QStringLiteral("Recommanded"));
    QCOMPARE(text("labelTextFailSafeMethods"), QStringLiteral("Go-Home"));
    QCOMPARE(text("labelTextGoHomeHeading"), QStringLiteral("Towards"));
    QCOMPARE(text("labelTextGoHomeSwitch"), QStringLiteral("ON"));
    QCOMPARE(text("labelTextIntelligentOrientationControl"), QStringLiteral("ON"));
    QCOMPARE(text("labelTextFirstLevelProtection"), QStringLiteral("11.1"));
    QCOMPARE(text("labelTextSecondLevelProtection"), QStringLiteral("10.5"));
    QCOMPARE(text("labelTextBasicPitch"), QStringLiteral("100"));
    QTRY_COMPARE_WITH_TIMEOUT(text("labelTextCurrentVoltage"), QStringLiteral("11.87"), 20000);
    QCOMPARE(summary->findChild<QSlider *>(QStringLiteral("horizontalSliderCHA"))->value(), 45);
    QCOMPARE(summary->findChild<QLineEdit *>(QStringLiteral("lineEditCHT"))->text(), QStringLiteral("-100"));

    // An upload of the whole block, as every edit makes one.
    QSignalSpy uploaded(w->vexlink(), &Vexlink::parametersUploadedOk);
    w->vexlink()->setSubframeHead(SubframeHead::Upload1);
    QTRY_VERIFY_WITH_TIMEOUT(uploaded.count() >= 1, 20000);

    // Write Flash: the notice at once, then the controller's answer; a refusal is shown as an error. The
    // answers come as late as through a busy adapter: the frame with the command goes out again before its
    // echo is back, and the earlier request's second echo must not stand for the next one.
    QVERIFY(sim.send(QStringLiteral("late 60 90")));
    int from = sim.lineCount();
    QTest::mouseClick(bar->pushButtonWriteFlash, Qt::LeftButton);
    QCOMPARE(status->messageText(), QStringLiteral("Write flash now..."));
    QTRY_COMPARE_WITH_TIMEOUT(status->messageText(), QStringLiteral("Save parameters to flash OK"), 20000);
    QVERIFY(sim.hostFrames(from).size() > 0);
    bool sent = false;
    for (const SimProcess::HostFrame &f : sim.hostFrames(from))
        sent = sent || f.command == LinkCommand::WriteFlash;
    QVERIFY(sent);

    QVERIFY(sim.send(QStringLiteral("policy 2 refuse")));
    QTest::mouseClick(bar->pushButtonWriteFlash, Qt::LeftButton);
    QCOMPARE(status->messageText(), QStringLiteral("Write flash now..."));
    QTRY_COMPARE_WITH_TIMEOUT(status->messageText(), QStringLiteral("Save parameters to flash error"), 20000);
    QCOMPARE(status->stateText(), QStringLiteral("Connected"));

    // The controller falls silent: the status bar says so; the connection bar keeps its state.
    QVERIFY(sim.send(QStringLiteral("silence on")));
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Unconnected"), 20000);
    QCOMPARE(bar->pushButtonConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(sim.send(QStringLiteral("silence off")));
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Connected"), 20000);

    // Shutdown: the port is saved and released, the link goes with the window.
    QVERIFY(hasOpenFile(sim.ptyPath()));
    delete w;
    QVERIFY(!hasOpenFile(sim.ptyPath()));
    QCOMPARE(readSysIni(SysIni::PortKey).toString(), sim.ptyPath());
    writeSysIni({});

    // Debug lines stay off unless they are turned on.
    QCOMPARE(log.belowWarning(), QStringList());
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
