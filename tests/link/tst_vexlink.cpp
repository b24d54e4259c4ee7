// The link object against the simulated controller on a real pseudo-terminal.

#include "BlockTestHelpers.h"
#include "SimProcess.h"
#include "Vexlink.h"

#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int Wait = 15000;  // generous: the sanitizer build on a busy machine is slow

double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

class tst_Vexlink : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    Vexlink *link = nullptr;
    QList<QPair<int, int>> statuses;
    int downloads = 0, uploads = 0, telemetry = 0, calibRc = 0;
    int offThreadSignals = 0;

    bool waitFor(const std::function<bool()> &done, int ms = Wait) { return SimProcess::waitFor(done, ms); }
    bool sawStatus(int t1, int t2, int from = 0) { return statuses.indexOf(qMakePair(t1, t2), from) >= 0; }

    void makeLink()
    {
        link = Vexlink::createClass();
        connect(link, &Vexlink::statusChangedText, this, [this](quint16 a, quint16 b) { statuses << qMakePair(int(a), int(b)); });
        connect(link, &Vexlink::parametersChanged, this, [this] { ++downloads; });
        connect(link, &Vexlink::parametersUploadedOk, this, [this] { ++uploads; });
        connect(link, &Vexlink::telemetryChanged, this, [this] { ++telemetry; });
        connect(link, &Vexlink::calibRcNeuOk, this, [this] { ++calibRc; });
        // Every signal, the link-loss report included, comes from the GUI thread.
        auto onGuiThread = [this] { offThreadSignals += QThread::currentThread() != qApp->thread(); };
        connect(link, &Vexlink::statusChangedText, link, onGuiThread, Qt::DirectConnection);
        connect(link, &Vexlink::parametersChanged, link, onGuiThread, Qt::DirectConnection);
        connect(link, &Vexlink::parametersUploadedOk, link, onGuiThread, Qt::DirectConnection);
        connect(link, &Vexlink::telemetryChanged, link, onGuiThread, Qt::DirectConnection);
        connect(link, &Vexlink::calibRcNeuOk, link, onGuiThread, Qt::DirectConnection);
        link->start();
    }

    // Opens the simulator's port and waits for the first complete download.
    void connectAndDownload()
    {
        link->setPortName(sim->ptyPath());
        const int before = downloads;
        link->connectCom();
        QVERIFY(waitFor([&] { return downloads > before; }));
    }

private Q_SLOTS:
    void init()
    {
        sim = std::make_unique<SimProcess>();
        QVERIFY(sim->isRunning());
        statuses.clear();
        downloads = uploads = telemetry = calibRc = 0;
        makeLink();
    }
    void cleanup()
    {
        Vexlink::destroyClass(link);
        link = nullptr;
        QCOMPARE(offThreadSignals, 0);
        // Every frame the controller got was whole and well formed.
        for (const QString &line : sim->lines()) {
            QVERIFY2(!line.startsWith(QLatin1String("BADFRAME")) && !line.startsWith(QLatin1String("JUNK")), qPrintable(line));
        }
        for (const SimProcess::HostFrame &f : sim->hostFrames()) {
            if (f.head == SubframeHead::Upload14)
                QCOMPARE(f.payload.mid(2), QByteArray(14, '\0'));
            if (!SubframeHead::isUpload(quint8(f.head)))
                QCOMPARE(f.payload, QByteArray(16, '\0'));
        }
        sim.reset();
    }

    // The frames the controller received from line `from` on, once no more arrive.
    QList<SimProcess::HostFrame> settledFrames(int from)
    {
        int count = -1;
        waitFor([&] {
            const int now = sim->hostFrames(from).size();
            if (now == count)
                return true;
            count = now;
            QTest::qWait(300);
            return false;
        }, 10000);
        return sim->hostFrames(from);
    }

    void downloadMirrorsTheControllerImage()
    {
        QByteArray image(210, '\0');
        for (int i = 0; i < 210; ++i)
            image[i] = char((i * 37 + 11) & 0xFF);
        QVERIFY(sim->send(QStringLiteral("setimage ") + QString::fromLatin1(image.toHex())));
        connectAndDownload();
        QCOMPARE(blockBytes(), image);
        QCOMPARE(statuses.value(0), qMakePair(2, 1));
        QCOMPARE(statuses.value(1), qMakePair(5, 6));
        QVERIFY(link->isConnected());
        QCOMPARE(int(link->getDeviceId()), 19);
        QCOMPARE(int(link->getFirmwareVersion()), 105);

        // A frame whose answer lags is written again with the same head; past those, the reads come in order.
        QList<SimProcess::HostFrame> frames;
        for (const SimProcess::HostFrame &f : sim->hostFrames()) {
            if (frames.isEmpty() || frames.last().head != f.head)
                frames << f;
            QCOMPARE(f.command, f.head == SubframeHead::Read1 ? 3 : 0);
        }
        QVERIFY(frames.size() >= 14);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(frames[i].head, 0x81 + i);
    }

    void telemetryReachesTheObjects()
    {
        QVERIFY(sim->send(QStringLiteral("rc 0 -100")));
        QVERIFY(sim->send(QStringLiteral("rc 4 55")));
        QVERIFY(sim->send(QStringLiteral("voltage 1187")));
        QVERIFY(sim->send(QStringLiteral("attitude 900 -900 1234")));
        QVERIFY(sim->send(QStringLiteral("diag -10 20 30 981 -981 5 -15 7")));
        connectAndDownload();
        const int before = telemetry;
        QVERIFY(waitFor([&] { return telemetry >= before + 2; }));
        QCOMPARE(int(g_rc_channel[RcFunction::A]), -100);
        QCOMPARE(int(g_rc_channel[RcFunction::U]), 55);
        QCOMPARE(g_voltage, qint16(1187));
        QCOMPARE(g_attitude_roll, 90.0);
        QCOMPARE(g_attitude_pitch, -90.0);
        QCOMPARE(g_attitude_heading, 123.4);
        QCOMPARE(g_diagnosisInfo.gyroX, -1.0f);
        QCOMPARE(g_diagnosisInfo.accY, -9.81f);
        QCOMPARE(g_diagnosisInfo.altitude, -1.5f);
        QCOMPARE(int(g_diagnosisInfo.compassError), 7);
    }

    void uploadWritesEditedFields()
    {
        connectAndDownload();
        uavParam.modelType = ModelType::OctoRotorV;
        uavParam.channelMapU = 7;
        uavParam.rcRev4 = -1;
        uavParam.protectVolt1 = 1234;
        const int from = statuses.size();
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return uploads >= 1; }));
        QCOMPARE(sim->image(), blockBytes());
        const QList<QPair<int, int>> reported = statuses.mid(from);
        QCOMPARE(reported.value(0), qMakePair(9, 6));
        QVERIFY(reported.indexOf(qMakePair(8, 6)) > 0);
    }

    // The user edits again while the upload is under way: the second edit reaches the controller too.
    void editDuringUploadReachesTheController()
    {
        connectAndDownload();
        bool edited = false;
        connect(link, &Vexlink::statusChangedText, this, [&](quint16 t1, quint16) {
            if (t1 == StatusText::Uploading && !edited) {
                edited = true;
                QTimer::singleShot(60, this, [this] {   // lands while later pieces are in flight
                    uavParam.limitAlt = 321;
                    link->setSubframeHead(SubframeHead::Upload1);
                });
            }
        });
        uavParam.goHomeEnable = 0;
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return edited && uploads >= 1 && sim->image() == blockBytes(); }));
        QCOMPARE(quint16(uchar(sim->image()[0xCE]) | uchar(sim->image()[0xCF]) << 8), quint16(321));
    }

    // The same piece edited again while its frame is on its way: the newer contents reach the controller.
    void editOfThePieceInFlightReachesTheController()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("late 30")));
        uavParam.servoTrim0 = 5;
        const int line = sim->lineCount();
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST cmd=\\d+ head=1 ")), Wait, line) >= 0);
        uavParam.servoTrim0 = 9;                               // before the answer to that frame comes back
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return uploads >= 1 && sim->image() == blockBytes(); }));
        QCOMPARE(int(sim->image()[0]), 9);
    }

    void uploadBeforeDownloadIsIgnored()
    {
        QVERIFY(sim->send(QStringLiteral("silence on")));
        link->setPortName(sim->ptyPath());
        link->connectCom();
        std::memset(&uavParam, 0, sizeof uavParam);
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return sim->hostFrames().size() >= 5; }));
        for (const SimProcess::HostFrame &f : sim->hostFrames())
            QCOMPARE(f.head, 0x81);
        const QByteArray controller = sim->image();
        QVERIFY(controller != blockBytes());                  // the sim's defaults are not all zero
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(waitFor([&] { return downloads == 1; }));
        QCOMPARE(blockBytes(), controller);                    // nothing was overwritten
        QCOMPARE(uploads, 0);
    }

    void commandEchoes_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << "ok" << 10;
        QTest::newRow("refused") << "refuse" << 17;
    }
    void commandEchoes()
    {
        QFETCH(QString, policy);
        QFETCH(int, status);
        QVERIFY(sim->send(QStringLiteral("policy 2 ") + policy));
        connectAndDownload();
        const int line = sim->lineCount();
        link->setCommand(LinkCommand::WriteFlash);
        QVERIFY(waitFor([&] { return sawStatus(status, 6); }));
        QVERIFY(waitFor([&] { return sim->hostFrames(line).size() >= 8; }));
        // Cleared by its echo: sent until answered, then no more.
        const QList<SimProcess::HostFrame> frames = sim->hostFrames(line);
        QVERIFY(std::any_of(frames.begin(), frames.end(), [](const auto &f) { return f.command == LinkCommand::WriteFlash; }));
        for (int i = frames.size() - 4; i < frames.size(); ++i)
            QCOMPARE(frames[i].command, 0);
    }

    void unansweredCommandIsRepeated()
    {
        QVERIFY(sim->send(QStringLiteral("policy 12 never")));
        connectAndDownload();
        const int line = sim->lineCount();
        link->setCommand(LinkCommand::CalibAccelerometer);
        QVERIFY(waitFor([&] { return sim->hostFrames(line).size() >= 8; }));
        QList<SimProcess::HostFrame> frames = sim->hostFrames(line);
        while (!frames.isEmpty() && frames.first().command == 0)
            frames.removeFirst();                              // written before the command was set
        QVERIFY(frames.size() >= 5);
        for (const SimProcess::HostFrame &f : frames)
            QCOMPARE(f.command, 12);
        QVERIFY(!sawStatus(14, 6) && !sawStatus(21, 6));
        link->setCommand(LinkCommand::Idle);
    }

    void rcNeutralCalibrationIsAnnounced()
    {
        connectAndDownload();
        link->setCommand(LinkCommand::CalibRcNeutral);
        QVERIFY(waitFor([&] { return calibRc == 1; }));
        QVERIFY(sawStatus(11, 6));
    }

    void linkLossAndRecovery()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("silence on")));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(waitFor([&] { return sawStatus(0, 1); }, 20000));
        QVERIFY(timer.elapsed() > 2000);                      // about 51 frame periods of silence
        QVERIFY(!link->isConnected());
        const int line = sim->lineCount();
        QVERIFY(waitFor([&] { return sim->hostFrames(line).size() >= 10; }));
        // Past the frames that were on their way when the loss was declared, every frame asks to connect.
        QList<SimProcess::HostFrame> frames = sim->hostFrames(line);
        while (!frames.isEmpty() && frames.first().head != SubframeHead::Read1)
            frames.removeFirst();
        QVERIFY(frames.size() >= 5);
        for (const SimProcess::HostFrame &f : std::as_const(frames)) {
            QCOMPARE(f.head, 0x81);
            QCOMPARE(f.command, 3);
        }
        QCOMPARE(statuses.count(qMakePair(0, 1)), 1);
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(waitFor([&] { return downloads == 2; }, 15000));
        QVERIFY(link->isConnected());
        QCOMPARE(statuses.last(), qMakePair(5, 6));
    }

    void framingFaultsDoNotBreakTheLink_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("noise") << "noise 23";
        QTest::newRow("noise with headers") << "noise 40 any";
        QTest::newRow("bad crc") << "badcrc 3";
        QTest::newRow("split frame") << "split 10";
        QTest::newRow("coalesced frames") << "coalesce 3";
        QTest::newRow("lost byte") << "drop 2";
        QTest::newRow("late answers") << "late 30";
    }
    void framingFaultsDoNotBreakTheLink()
    {
        QFETCH(QString, fault);
        connectAndDownload();
        QVERIFY(sim->send(fault));
        const int before = telemetry;
        QVERIFY(waitFor([&] { return telemetry >= before + 3; }));
        QVERIFY(link->isConnected());
        QVERIFY(!sawStatus(0, 1));
        // The link still does its work: an upload goes through whole.
        uavParam.maxPhiByhand = 42;
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return uploads >= 1; }));
        QCOMPARE(sim->image(), blockBytes());
    }

    void portLifecycle()
    {
        // A path that does not exist, and a regular file: refused, and the file is left as it was.
        link->setPortName(QStringLiteral("/nonexistent/ttyQuellan"));
        link->connectCom();
        QCOMPARE(statuses.last(), qMakePair(3, 1));
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("keep");
        file.flush();
        link->setPortName(file.fileName());
        link->connectCom();
        QCOMPARE(statuses.last(), qMakePair(3, 1));
        link->disconnectCom();
        QCOMPARE(statuses.last(), qMakePair(7, 1));
        QTest::qWait(200);
        QFile check(file.fileName());
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("keep"));

        // A name that is no port name opens nothing and reports nothing.
        const int count = statuses.size();
        link->setPortName(QStringLiteral("../tty"));
        link->connectCom();
        QCOMPARE(statuses.size(), count);

        connectAndDownload();
        link->disconnectCom();
        QCOMPARE(statuses.last(), qMakePair(7, 1));
        QVERIFY(!link->isConnected());
        int line = sim->lineCount();
        settledFrames(line);
        line = sim->lineCount();
        QTest::qWait(300);
        QCOMPARE(sim->hostFrames(line).size(), 0);

        // Hand-over for flashing: closed without a report, reopened with a new download.
        link->connectCom();
        QVERIFY(waitFor([&] { return downloads == 2; }));
        const int reports = statuses.size();
        link->closePortForUpgrade();
        QCOMPARE(statuses.size(), reports);
        QVERIFY(!link->isPortOpen());
        settledFrames(sim->lineCount());
        line = sim->lineCount();
        QTest::qWait(300);
        QCOMPARE(sim->hostFrames(line).size(), 0);
        link->openPortForCommunication();
        QCOMPARE(statuses.last(), qMakePair(2, 1));
        QVERIFY(waitFor([&] { return downloads == 3; }));
    }

    void connectingTwiceReopens()
    {
        connectAndDownload();
        link->connectCom();
        QCOMPARE(statuses.last(), qMakePair(2, 1));
        QVERIFY(waitFor([&] { return downloads == 2; }));
    }

    void hangUpReleasesThePort()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("hangup")));
        QVERIFY(waitFor([&] { return sawStatus(0, 1); }));
        QVERIFY(waitFor([&] { return !link->isPortOpen(); }));
        QVERIFY(!link->isConnected());
        // Nothing spins afterwards.
        const double cpu = cpuSeconds();
        QTest::qWait(1000);
        QVERIFY2(cpuSeconds() - cpu < 0.5, "the link keeps the processor busy after a hang-up");
        QCOMPARE(statuses.count(qMakePair(0, 1)), 1);
    }

    void destroyReleasesThePort()
    {
        connectAndDownload();
        Vexlink::destroyClass(link);
        link = nullptr;
        settledFrames(sim->lineCount());
        const int line = sim->lineCount();
        QTest::qWait(300);
        QCOMPARE(sim->hostFrames(line).size(), 0);
        // The port is free again for the next owner.
        makeLink();
        connectAndDownload();
    }

    void portListing()
    {
        QVERIFY(Vexlink::sortPorts(PortInfo{"COM1", {}, {}}, PortInfo{"COM10", {}, {}}));
        QVERIFY(Vexlink::sortPorts(PortInfo{"COM10", {}, {}}, PortInfo{"COM2", {}, {}}));

        const QByteArray saved = qgetenv("QUELLAN_EXTRA_PORTS");
        qputenv("QUELLAN_EXTRA_PORTS", "/tmp/quellan-b:/tmp/quellan-a");
        QStringList names = link->getPortList();
        QVERIFY(names.indexOf("/tmp/quellan-a") >= 0);
        QVERIFY(names.indexOf("/tmp/quellan-a") < names.indexOf("/tmp/quellan-b"));
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);

        QSignalSpy spy(link, &Vexlink::updatePortNames);
        link->refreshDevices();
        QCOMPARE(spy.count(), 0);                              // nothing changed
        qputenv("QUELLAN_EXTRA_PORTS", "/tmp/quellan-b:/tmp/quellan-c");
        link->refreshDevices();                                // same number, other names
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).value<StringList>().contains("/tmp/quellan-c"));
        link->init();
        QCOMPARE(spy.count(), 2);                              // init always announces
        qputenv("QUELLAN_EXTRA_PORTS", saved);
    }
};

QTEST_GUILESS_MAIN(tst_Vexlink)
#include "tst_vexlink.moc"
