// The link object against the simulated controller on a real pseudo-terminal.

#include "BlockTestHelpers.h"
#include "NodeGroup.h"
#include "SimProcess.h"
#include "ThreadCapabilities.h"
#include "Vexlink.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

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

// True while this process holds `device` open: a port the link has let go of is closed at once, so nothing
// can be written to it any more.
bool heldOpen(const QString &device)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    const QFileInfoList fds = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(fds.begin(), fds.end(), [&](const QFileInfo &fd) { return fd.symLinkTarget() == target; });
}

QRegularExpression hostFrameWithHead(int head)
{
    return QRegularExpression(QStringLiteral("^HOST cmd=\\d+ head=%1 ").arg(head));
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

    // Opens the port again and returns the roll of the first frame the link takes afterwards. The tests
    // give the device one roll before the opening and another after it.
    double rollAtFirstFrameAfter(const std::function<void()> &reopen)
    {
        QObject context;
        double roll = 0;
        connect(link, &Vexlink::statusChangedText, &context, [&](quint16 t1, quint16) {
            if (t1 == StatusText::LinkEstablished && roll == 0)
                roll = g_attitude_roll;
        });
        reopen();
        waitFor([&] { return roll != 0; });
        return roll;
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

    // The user edits a piece that has already gone up while the upload is under way: the upload starts
    // again, so the edit reaches the controller.
    void editDuringUploadReachesTheController()
    {
        connectAndDownload();
        uavParam.goHomeEnable = 0;
        const int line = sim->lineCount();
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(sim->waitForLine(hostFrameWithHead(SubframeHead::Upload6), Wait, line) >= 0);  // pieces 1-5 are in
        uavParam.modelType = ModelType::OctoRotorV;           // piece 4
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return uploads >= 1 && sim->image() == blockBytes(); }));
        QCOMPARE(int(sim->image()[0x34]), int(ModelType::OctoRotorV));
    }

    // The same piece edited again while its frame is on its way: the newer contents reach the controller.
    void editOfThePieceInFlightReachesTheController()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("late 30")));
        uavParam.servoTrim0 = 5;
        const int line = sim->lineCount();
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(sim->waitForLine(hostFrameWithHead(SubframeHead::Upload1), Wait, line) >= 0);
        uavParam.servoTrim0 = 9;                               // before the answer to that frame comes back
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return uploads >= 1 && sim->image() == blockBytes(); }));
        QCOMPARE(int(sim->image()[0]), 9);
    }

    // An upload asked for before the controller's block has been read waits for the download: the zero
    // block never reaches the controller, and what goes up afterwards is the block as read.
    void uploadBeforeDownloadFollowsIt()
    {
        QVERIFY(sim->send(QStringLiteral("silence on")));
        link->setPortName(sim->ptyPath());
        link->connectCom();
        std::memset(&uavParam, 0, sizeof uavParam);
        link->setSubframeHead(SubframeHead::Upload1);
        QVERIFY(waitFor([&] { return sim->hostFrames().size() >= 5; }));
        const QByteArray controller = sim->image();
        QVERIFY(controller != blockBytes());                  // the sim's defaults are not all zero
        // A last piece asked for again before its answer came back (on a busy machine) is answered twice:
        // each read answer shows the block again, the upload is reported once. The controller answers in
        // order and the telemetry cycle follows the upload, so a telemetry report after the first upload
        // report comes after the answers to every upload frame: a second report would have come by then.
        QObject context;
        int telemetryAtUpload = -1;
        connect(link, &Vexlink::parametersUploadedOk, &context, [&] {
            if (telemetryAtUpload < 0)
                telemetryAtUpload = telemetry;
        });
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(waitFor([&] { return telemetryAtUpload >= 0 && telemetry > telemetryAtUpload; }));
        QVERIFY(downloads >= 1);
        QCOMPARE(uploads, 1);
        QCOMPARE(blockBytes(), controller);
        QCOMPARE(sim->image(), controller);
        const QList<SimProcess::HostFrame> frames = sim->hostFrames();
        const auto firstUpload = std::find_if(frames.begin(), frames.end(), [](const auto &f) { return SubframeHead::isUpload(quint8(f.head)); });
        QVERIFY(std::any_of(frames.begin(), firstUpload, [](const auto &f) { return f.head == SubframeHead::Read14; }));
    }

    // A confused device answers read requests with upload heads: the link neither sends a block it has not
    // read yet nor takes such an answer for a finished upload.
    void uploadAnswersDuringDownloadAreNotFollowed()
    {
        QByteArray image(210, '\0');
        for (int i = 0; i < 210; ++i)
            image[i] = char((i * 53 + 7) & 0xFF);
        QVERIFY(sim->send(QStringLiteral("setimage ") + QString::fromLatin1(image.toHex())));
        QVERIFY(sim->send(QStringLiteral("relabel 0x83 5")));   // the answer to Read3 says "upload piece 5"
        QVERIFY(sim->send(QStringLiteral("relabel 0x87 14")));  // the answer to Read7 says "upload piece 14"
        std::memset(&uavParam, 0, sizeof uavParam);
        connectAndDownload();
        QCOMPARE(blockBytes(), image);
        QCOMPARE(uploads, 0);
        QVERIFY(!sawStatus(StatusText::ParametersUploaded, LinkState::Connected));
        for (const SimProcess::HostFrame &f : sim->hostFrames())
            QVERIFY2(!SubframeHead::isUpload(quint8(f.head)), qPrintable(QString::number(f.head)));
        QCOMPARE(sim->image(), image);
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
        // Cleared by its echo: sent in one run of frames until answered, and not in the frames after it.
        QList<int> commands;
        QVERIFY(waitFor([&] {
            commands.clear();
            for (const SimProcess::HostFrame &f : sim->hostFrames(line))
                commands << f.command;
            return commands.lastIndexOf(LinkCommand::WriteFlash) >= 0 && commands.size() - commands.lastIndexOf(LinkCommand::WriteFlash) > 4;
        }));
        const qsizetype first = commands.indexOf(LinkCommand::WriteFlash), last = commands.lastIndexOf(LinkCommand::WriteFlash);
        QCOMPARE(commands.mid(first, last - first + 1).count(LinkCommand::WriteFlash), last - first + 1);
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
        // The block's state follows each read; the pages hear of the block before they take edits again.
        QStringList seen;
        connect(link->blockReadNotifier(), &BlockReadNotifier::blockReadChanged, this,
                [&](quint8 state) { seen << QString::number(state); });
        connect(link, &Vexlink::parametersChanged, this, [&] { seen << QStringLiteral("read"); });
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
        const int readBefore = downloads;
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QVERIFY(waitFor([&] { return downloads > readBefore; }, 15000));
        QVERIFY(link->isConnected());
        QCOMPARE(statuses.last(), qMakePair(5, 6));
        // A last piece asked for again before its answer came back (on a busy machine) is answered twice,
        // and each answer shows the block again: only the first of a read counts here.
        QStringList reads;
        for (const QString &step : std::as_const(seen)) {
            if (step != QLatin1String("read") || reads.isEmpty() || (reads.last() != QLatin1String("read")
                                                                     && reads.last() != QLatin1String("2")))
                reads << step;
        }
        QCOMPARE(reads, QStringList({"1", "read", "2", "0", "1", "read", "2"}));
        QCOMPARE(link->blockReadState(), quint8(BlockRead::Whole));
        link->disconnectCom();
        QCOMPARE(seen.last(), QStringLiteral("0"));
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

    // A byte lost from one answer costs that answer only. The broken frame takes the first byte of the next
    // answer to make up its length; that answer is still found and taken. Every answer to a frame carrying a
    // command reports its echo, so the echoes reported count the answers the link took.
    void lostByteCostsOneAnswer()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("silence on")));
        int line = sim->lineCount();
        link->setCommand(LinkCommand::WriteFlash);
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST cmd=2 ")), Wait, line) >= 0);
        // The first answer after the silence, to a frame carrying the command, loses a byte. No echo has been
        // taken before it, so the frame after it carries the command too.
        QVERIFY(sim->send(QStringLiteral("drop 1")));
        line = sim->lineCount();
        QVERIFY(sim->send(QStringLiteral("silence off")));
        const int answered = sim->waitForLine(QRegularExpression(QStringLiteral("^OK silence$")), Wait, line);
        QVERIFY(answered >= 0);
        // Every frame the device got from here on was answered, and each answer echoes the command the frame
        // carried, until the link has taken an echo and stops sending the command.
        auto commandsAnswered = [&] {
            int n = 0;
            for (const SimProcess::HostFrame &f : sim->hostFrames(answered))
                n += f.command == LinkCommand::WriteFlash;
            return n;
        };
        auto runEnded = [&] {
            const QList<SimProcess::HostFrame> frames = sim->hostFrames(answered);
            return !frames.isEmpty() && frames.last().command == LinkCommand::Idle;
        };
        auto echoesTaken = [&] { return int(statuses.count(qMakePair(int(StatusText::WriteFlashOk), int(LinkState::Connected)))); };
        waitFor([&] { return runEnded() && echoesTaken() == commandsAnswered() - 1; });
        QVERIFY(runEnded());
        QVERIFY(commandsAnswered() >= 2);                     // the broken answer and the one after it
        QCOMPARE(echoesTaken(), commandsAnswered() - 1);
        QVERIFY(link->isConnected());
    }

    // A port that cannot be opened: the status bar says so, the log says why, and a path that is no terminal
    // device is refused before anything opens it.
    // A port that does not open says why, in the log and to a listener, which learns what kind of failure it
    // is: the status bar tells the user what to do about the common ones. Only a refusal by the node's rights
    // names its owner, group and mode.
    void openFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << "missing" << "^cannot open /nonexistent/ttyQuellan: No such file or directory$"
                                 << int(PortNames::OpenFailure::NotFound);
        QTest::newRow("regular file") << "file" << "^refusing to open .+: not a serial device$"
                                      << int(PortNames::OpenFailure::NotSerialDevice);
        // The system refuses: opening a pseudo-terminal that has not been unlocked fails.
        QTest::newRow("refused by the system") << "locked" << "^cannot open /dev/pts/\\d+: Input/output error$"
                                               << int(PortNames::OpenFailure::OtherFailure);
        // Another program holds the port: opened for exclusive use (as ModemManager does), or locked.
        QTest::newRow("busy, exclusive") << "exclusive" << "^cannot open /dev/pts/\\d+: Device or resource busy$"
                                         << int(PortNames::OpenFailure::Busy);
        QTest::newRow("busy, locked") << "locked by another" << "^cannot open /dev/pts/\\d+: Device or resource busy \\((?!owner).+\\)$"
                                      << int(PortNames::OpenFailure::Busy);
        // The group is named only where its members may read and write the node, and never root's own.
        QTest::newRow("permission denied, group access")
                << "group access" << "^cannot open /dev/pts/\\d+: Permission denied \\(owner \\S+, group \\S+, mode 0060\\)$"
                << int(PortNames::OpenFailure::PermissionDenied);
        QTest::newRow("permission denied, no access")
                << "no access" << "^cannot open /dev/pts/\\d+: Permission denied \\(owner \\S+, group \\S+, mode 0000\\)$"
                << int(PortNames::OpenFailure::PermissionDenied);
        QTest::newRow("permission denied, root's group")
                << "root's group" << "^cannot open /dev/pts/\\d+: Permission denied \\(owner \\S+, group root, mode 0060\\)$"
                << int(PortNames::OpenFailure::PermissionDenied);
    }
    void openFailuresSayWhy()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QFETCH(int, kind);
        QTemporaryFile file;
        int master = -1, holder = -1;
        QSerialPort otherProgram;
        const auto closeFds = qScopeGuard([&] {
            if (holder >= 0)
                ::close(holder);
            if (master >= 0)
                ::close(master);
        });
        // What a user without the rights of root meets: the test may run as root, whom the kernel lets open a
        // node without rights or a port held for exclusive use.
        QList<int> withoutCapabilities;
        QString path = QStringLiteral("/nonexistent/ttyQuellan");
        if (setup == QLatin1String("file")) {
            QVERIFY(file.open());
            path = file.fileName();
        } else if (setup != QLatin1String("missing")) {
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            QVERIFY(master >= 0 && ::grantpt(master) == 0);
            path = QString::fromLocal8Bit(::ptsname(master));
            if (setup != QLatin1String("locked"))
                QCOMPARE(::unlockpt(master), 0);
        }
        if (setup == QLatin1String("exclusive")) {
            holder = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
            QVERIFY(holder >= 0);
            QCOMPARE(::ioctl(holder, TIOCEXCL), 0);
            withoutCapabilities << CAP_SYS_ADMIN;
        } else if (setup == QLatin1String("locked by another")) {
            otherProgram.setPortName(path);
            QVERIFY(otherProgram.open(QIODevice::ReadWrite));
        } else if (setup == QLatin1String("no access") || setup == QLatin1String("group access")
                   || setup == QLatin1String("root's group")) {
            const bool groupMay = setup != QLatin1String("no access");
            // A group users join (dialout), or root's, which nobody is told to join.
            if (setup == QLatin1String("group access") && QFileInfo(path).groupId() == 0)
                QVERIFY(setNodeGroup(path, serialPortGroup()));
            if (setup == QLatin1String("root's group") && !setNodeGroup(path, 0))
                QSKIP("the node cannot be given root's group without root's rights");
            QVERIFY(QFile::setPermissions(path, groupMay ? QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                         : QFileDevice::Permissions()));
            withoutCapabilities << CAP_DAC_OVERRIDE << CAP_DAC_READ_SEARCH;
        }
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        if (setup != QLatin1String("missing"))
            QVERIFY(::inotify_add_watch(watch, path.toLocal8Bit().constData(), IN_OPEN) >= 0);

        QList<PortNames::OpenFailure> failures;
        connect(link, &Vexlink::portOpenFailed, this, [&](const PortNames::OpenFailure &f) {
            QVERIFY(statuses.isEmpty() || statuses.last() != qMakePair(3, 1));  // the reason comes first
            failures << f;
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        link->setPortName(path);
        {
            ThreadCapabilities lowered(withoutCapabilities);
            link->connectCom();
        }
        QCOMPARE(statuses.last(), qMakePair(3, 1));
        QCOMPARE(failures.size(), 1);
        QCOMPARE(int(failures[0].kind), kind);
        QCOMPARE(failures[0].device, path);
        QVERIFY(QRegularExpression(reason).match(failures[0].logLine()).hasMatch());
        if (setup == QLatin1String("group access"))
            QCOMPARE(failures[0].group, QFileInfo(path).group());
        else
            QVERIFY(failures[0].group.isEmpty());
        char events[4096];
        QCOMPARE(::read(watch, events, sizeof events), ssize_t(-1));  // nothing got it open
        link->disconnectCom();
        QCOMPARE(statuses.last(), qMakePair(7, 1));
    }

    void portLifecycle()
    {
        // A name that is no port name opens nothing and reports nothing.
        link->setPortName(QStringLiteral("../tty"));
        link->connectCom();
        QVERIFY(statuses.isEmpty());

        connectAndDownload();
        QVERIFY(heldOpen(sim->ptyPath()));
        link->disconnectCom();
        QCOMPARE(statuses.last(), qMakePair(7, 1));
        QVERIFY(!link->isConnected());
        QVERIFY(!heldOpen(sim->ptyPath()));

        // Hand-over for flashing: closed without a report, reopened with a new download.
        int readBefore = downloads;
        link->connectCom();
        QVERIFY(waitFor([&] { return downloads > readBefore; }));
        const int reports = statuses.size();
        link->closePortForUpgrade();
        QCOMPARE(statuses.size(), reports);
        QVERIFY(!link->isPortOpen());
        QVERIFY(!heldOpen(sim->ptyPath()));
        readBefore = downloads;
        link->openPortForCommunication();
        QCOMPARE(statuses.last(), qMakePair(2, 1));
        QVERIFY(waitFor([&] { return downloads > readBefore; }));
    }

    // A frame cut in two by the port being opened again: its rest, coming after the opening, is no answer.
    void frameCutByAReopeningIsDropped()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("attitude 222 0 0")));
        QVERIFY(sim->send(QStringLiteral("split 30 1000")));   // the next answer: 30 bytes, the rest a second later
        int line = sim->lineCount();
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST ")), Wait, line) >= 0);
        QVERIFY(sim->send(QStringLiteral("attitude 333 0 0")));  // the answers queued behind it
        line = sim->lineCount();
        QVERIFY(waitFor([&] { return sim->hostFrames(line).size() >= 2; }));  // the link has taken the first part
        QCOMPARE(rollAtFirstFrameAfter([this] { link->connectCom(); }), 33.3);
    }

    // What the device sent while the port was closed is not taken for an answer once it is open again.
    void inputWhileClosedIsDropped()
    {
        connectAndDownload();
        QVERIFY(sim->send(QStringLiteral("attitude 444 0 0")));
        QVERIFY(sim->send(QStringLiteral("late 300")));
        const int from = sim->lineCount();
        QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOST ")), Wait, from) >= 0);
        QVERIFY(sim->send(QStringLiteral("silence on")));
        link->closePortForUpgrade();
        // The answers to the frames before the silence land in the terminal's input while nobody reads it.
        const QStringList lines = sim->lines();
        int delayed = 0;
        for (int i = from; i < lines.size() && lines[i] != QLatin1String("OK silence"); ++i)
            delayed += lines[i].startsWith(QLatin1String("HOST "));
        const int peek = ::open(sim->ptyPath().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(peek >= 0);
        const auto closePeek = qScopeGuard([peek] { ::close(peek); });
        QVERIFY(waitFor([&] {
            int pending = 0;
            return ::ioctl(peek, FIONREAD, &pending) == 0 && pending >= 64 * delayed;
        }));
        QVERIFY(sim->send(QStringLiteral("late 2 32")));
        QVERIFY(sim->send(QStringLiteral("attitude 555 0 0")));
        QVERIFY(sim->send(QStringLiteral("silence off")));
        QCOMPARE(rollAtFirstFrameAfter([this] { link->openPortForCommunication(); }), 55.5);
    }

    // Another reader of the same terminal takes an answer from under the link: the port reports an error
    // while the device is still there. Reception goes on.
    void passingPortErrorDoesNotStopReception()
    {
        // Opened and watched before the link's port, this reader is served first in each pass of the event
        // loop: when it takes the bytes, the link's port finds nothing to read. QSerialPort then reports the
        // error the thread's last failed call left behind; after a read that found nothing (the event loop's
        // own wake-up reads leave the same) that is a resource error, and Qt stops watching the port.
        const int thief = ::open(sim->ptyPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(thief >= 0);
        const auto closeThief = qScopeGuard([thief] { ::close(thief); });
        QSocketNotifier notifier(thief, QSocketNotifier::Read);
        bool armed = false, stolen = false;
        connect(&notifier, &QSocketNotifier::activated, this, [&] {
            char bytes[1024];
            if (armed && ::read(thief, bytes, sizeof bytes) > 0) {
                armed = false;
                stolen = true;
                errno = EAGAIN;
            }
        });
        connectAndDownload();
        armed = true;
        QVERIFY(waitFor([&] { return stolen; }));
        const int before = telemetry;
        QVERIFY(waitFor([&] { return telemetry >= before + 3 || sawStatus(0, 1); }));
        QVERIFY(!sawStatus(0, 1));
        QVERIFY(link->isConnected());
    }

    void connectingTwiceReopens()
    {
        connectAndDownload();
        const int readBefore = downloads;
        link->connectCom();
        QCOMPARE(statuses.last(), qMakePair(2, 1));
        QVERIFY(waitFor([&] { return downloads > readBefore; }));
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
        QVERIFY(!heldOpen(sim->ptyPath()));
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
