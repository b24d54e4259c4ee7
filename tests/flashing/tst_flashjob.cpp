// Flashing jobs against the simulated bootloader on a pseudo-terminal: the events a receiver sees, the
// requests that reach the device and the image it ends up with.

#include "FlashwellLib.h"
#include "SimProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// Reply waits of the commands that have a setter: long enough that a loaded machine seldom answers late,
// short enough that the cases without an answer stay quick. Connect keeps its fixed 20 ms. An answer that
// comes late anyway makes the job send its request again; nothing below depends on that not happening.
constexpr unsigned long long TestWaitMs = 300;
constexpr int JobTimeoutMs = 60000;

struct Seen
{
    int code;
    int portNumber;
    int expectedVersion;
    int deviceValue;
    int imageLength;
    int imageHeader;
    int progress;
    QString portName;
};

// The receiver of the jobs' events.
class EventLog : public QObject
{
public:
    QList<Seen> events;

    bool event(QEvent *e) override
    {
        if (e->type() != UpgradeEvent::EventType)
            return QObject::event(e);
        const auto *u = static_cast<UpgradeEvent *>(e);
        events.append({u->code, u->portNumber, u->expectedVersion, u->deviceValue, u->imageLength, u->imageHeader,
                       u->progress, u->portName});
        return true;
    }

    QList<int> codes() const
    {
        QList<int> c;
        for (const Seen &s : events)
            c << s.code;
        return c;
    }

    QList<int> progress() const
    {
        QList<int> p;
        for (const Seen &s : events) {
            if (s.code == UpgradeEventCode::Progress)
                p << s.progress;
        }
        return p;
    }

    const Seen *first(int code) const
    {
        for (const Seen &s : events) {
            if (s.code == code)
                return &s;
        }
        return nullptr;
    }

    int exits() const { return int(codes().count(UpgradeEventCode::Exit)); }
};

QByteArray firmware(int imageLength, quint32 seed = 7)
{
    QByteArray bytes = QByteArray::fromHex("12345678");
    std::mt19937 random(seed);
    for (int i = 0; i < imageLength; ++i)
        bytes.append(char(random() & 0xFF));
    return bytes;
}

// Whether this process holds a file descriptor on `path`.
bool isOpenHere(const QString &path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            return true;
    }
    return false;
}

// A flashing object that is destroyed, its job stopped and waited for, however the test ends.
using OwnedLib = std::unique_ptr<FlashwellLib, void (*)(FlashwellLib *)>;
OwnedLib ownedLib()
{
    return OwnedLib(FlashwellLib::createClass(), &FlashwellLib::destroyClass);  // the waits the program uses
}

// The job's events when a one-block image goes through without a hitch.
const QList<int> OneBlockRun = {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 22, 25, 27, 1};
// The same for an image of 304 bytes: blocks of 128, 128 and 48 bytes.
const QList<int> ThreeBlockRun = {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 11, 11, 22, 25, 27, 1};
// The events of a job that goes through, for an image of `blocks` LoadData blocks.
QList<int> successfulRun(int blocks)
{
    QList<int> codes = {3, 13, 15, 5, 6, 29, 30, 16, 17, 21};
    for (int i = 0; i <= blocks; ++i)
        codes << UpgradeEventCode::Progress;
    return codes << 22 << 25 << 27 << 1;
}

// "offset/length" of the blocks of an image of `imageLength` bytes, in order.
QStringList blocksOf(int imageLength)
{
    QStringList blocks;
    for (int at = 0; at < imageLength; at += 128)
        blocks << QStringLiteral("%1/%2").arg(at).arg(qMin(128, imageLength - at));
    return blocks;
}

// How many of OneBlockRun are posted before the first request of each step.
constexpr int EventsBeforeStep[] = {4, 6, 8, 10, 13, 14};
const QStringList StepNames = {QStringLiteral("connect"), QStringLiteral("check"), QStringLiteral("erase"),
                               QStringLiteral("load"), QStringLiteral("apphead"), QStringLiteral("gotoapp")};

// The requests a job sent, with each run of one command taken as one: a request may be sent again
// whenever its answer is late, so only the order of the steps holds whatever the timing.
QStringList stepsOf(const QStringList &requests)
{
    QStringList steps;
    for (const QString &r : requests) {
        if (steps.isEmpty() || steps.constLast() != r)
            steps << r;
    }
    return steps;
}

QString stepMismatch(const QStringList &requests, const QStringList &expectedSteps)
{
    if (stepsOf(requests) == expectedSteps)
        return QString();
    return QStringLiteral("requests %1, expected the steps %2")
        .arg(requests.join(QLatin1Char(' ')), expectedSteps.join(QLatin1Char(' ')));
}

} // namespace

class tst_FlashJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void happyPath_data();
    void happyPath();
    void statusByStep_data();
    void statusByStep();
    void versionError();
    void startedInBootloader();
    void lineSequenceBeforeTheFirstRequest();
    void staleInputIsNoAnswer();
    void slowAdapterAndDevice_data();
    void slowAdapterAndDevice();
    void lateAnswerOfThePreviousBlockIsNotResent();
    void imageIsReadOnce();
    void staleLoadValueSendsBlockAgain();
    void slowEraseWithinItsWait();
    void strayByteDoesNotDesynchronise();
    void splitReplyStraddlesTheWait_data();
    void splitReplyStraddlesTheWait();
    void jobRightAfterACancel_data();
    void jobRightAfterACancel();
    void silentDeviceEndsTheJob_data();
    void silentDeviceEndsTheJob();
    void slowEraseIsDoneOnce();
    void cancelDuringLoadData();
    void stopRightAfterStart();
    void destroyDuringJob();
    void secondJobRefused();
    void noPort_data();
    void noPort();
    void badFile_data();
    void badFile();

private:
    FlashwellLib *newLib();
    QString writeFile(const QString &name, const QByteArray &bytes);
    bool runJob(FlashwellLib *lib, EventLog &log, const QString &file);
    // A new object's job on `file`, on the simulator's port unless `port` is given.
    FlashwellLib *startJob(EventLog &log, const QString &file, const QString &port = QString());
    // Waits until the device holds LoadData block `block` ("boot hold").
    bool held(int block);
    bool runFreshJob(EventLog &log, const QString &file);
    QString unexpectedSteps(const QStringList &expectedSteps);
    QStringList requestsSince(int mark);
    QStringList loadsSince(int mark);
    QByteArray flashed();

    QTemporaryDir dir;
    SimProcess *sim = nullptr;
    QString imageOut;
    int mark = 0;
};

void tst_FlashJob::initTestCase()
{
    QVERIFY(dir.isValid());
    imageOut = dir.filePath(QStringLiteral("flashed.bin"));
    sim = new SimProcess({QStringLiteral("--image-out"), imageOut});
    QVERIFY(sim->isRunning());
}

void tst_FlashJob::cleanupTestCase()
{
    delete sim;
    sim = nullptr;
}

void tst_FlashJob::init()
{
    QVERIFY(sim->send(QStringLiteral("silence off")));
    QVERIFY(sim->send(QStringLiteral("boot clear")));
    QVERIFY(sim->send(QStringLiteral("boot pace off")));
    QFile::remove(imageOut);
    mark = sim->lineCount();
}

void tst_FlashJob::cleanup()
{
    // The device compares the Check request's block with the image it then received.
    sim->send(QStringLiteral("log on"));
    const QStringList mismatches = sim->matchingLines(QRegularExpression(QStringLiteral("^CHECKMISMATCH ")), mark);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

FlashwellLib *tst_FlashJob::newLib()
{
    FlashwellLib *lib = FlashwellLib::createClass();
    lib->setCheckTimeout(TestWaitMs);
    lib->setEraseFlashTimeout(TestWaitMs);
    lib->setLoadDataTimeout(TestWaitMs);
    lib->setAppHeadTimeout(TestWaitMs);
    lib->setGoToAppTimeout(TestWaitMs);
    return lib;
}

QString tst_FlashJob::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

bool tst_FlashJob::runJob(FlashwellLib *lib, EventLog &log, const QString &file)
{
    lib->init(&log);
    lib->start(sim->ptyPath(), file);
    return SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs);
}

FlashwellLib *tst_FlashJob::startJob(EventLog &log, const QString &file, const QString &port)
{
    FlashwellLib *lib = newLib();
    lib->init(&log);
    lib->start(port.isEmpty() ? sim->ptyPath() : port, file);
    return lib;
}

bool tst_FlashJob::held(int block)
{
    return sim->waitForLine(QRegularExpression(QStringLiteral("^HOLD %1$").arg(block)), JobTimeoutMs, mark) >= 0;
}

bool tst_FlashJob::runFreshJob(EventLog &log, const QString &file)
{
    FlashwellLib *lib = newLib();
    const bool ended = runJob(lib, log, file);
    FlashwellLib::destroyClass(lib);
    return ended;
}

QString tst_FlashJob::unexpectedSteps(const QStringList &expectedSteps)
{
    return stepMismatch(requestsSince(mark), expectedSteps);
}

QStringList tst_FlashJob::requestsSince(int from)
{
    // A steering command round trip: every line the device printed before it has arrived.
    sim->send(QStringLiteral("log on"));
    static const QRegularExpression request(QStringLiteral("^BOOT (\\w+) "));
    QStringList names;
    for (const QString &line : sim->matchingLines(request, from))
        names << request.match(line).captured(1);
    return names;
}

// "offset/length" of each LoadData request the device received since `from`.
QStringList tst_FlashJob::loadsSince(int from)
{
    sim->send(QStringLiteral("log on"));
    const QRegularExpression load(QStringLiteral("^BOOT load n=\\d+ offset=(\\d+) len=(\\d+)$"));
    QStringList sent;
    for (const QString &line : sim->matchingLines(load, from)) {
        const auto m = load.match(line);
        sent << m.captured(1) + QLatin1Char('/') + m.captured(2);
    }
    return sent;
}

QByteArray tst_FlashJob::flashed()
{
    QFile f(imageOut);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nothing flashed)");
}

void tst_FlashJob::happyPath_data()
{
    QTest::addColumn<int>("imageLength");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<QStringList>("loads");  // offset/length of each LoadData request

    QTest::newRow("three blocks") << 304 << ThreeBlockRun << QList<int> {42, 84, 100, 100}
                                  << QStringList {"0/128", "128/128", "256/48"};
    QTest::newRow("one short block") << 16 << OneBlockRun << QList<int> {100, 100} << QStringList {"0/16"};
    // No Check and no block: erase length 0, then straight to AppHead.
    QTest::newRow("empty image") << 0 << QList<int> {3, 13, 15, 5, 6, 29, 16, 17, 21, 11, 22, 25, 27, 1}
                                 << QList<int> {100} << QStringList {};
}

void tst_FlashJob::happyPath()
{
    QFETCH(int, imageLength);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, progress);
    QFETCH(QStringList, loads);

    const QByteArray bytes = firmware(imageLength);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog log;
    QVERIFY(runFreshJob(log, file));

    QCOMPARE(log.codes(), codes);
    QCOMPARE(log.progress(), progress);
    const Seen *opened = log.first(UpgradeEventCode::PortOpenOk);
    QCOMPARE(opened->portName, sim->ptyPath());
    QCOMPARE(opened->portNumber, 0);
    const Seen *info = log.first(UpgradeEventCode::FileInfo);
    QCOMPARE(info->imageLength, imageLength);
    QCOMPARE(info->imageHeader, qint32(0x78563412));
    const Seen *version = log.first(UpgradeEventCode::VersionOk);
    QCOMPARE(version->expectedVersion, 11);
    QCOMPARE(version->deviceValue, 11);

    QStringList expectedSteps = {QStringLiteral("connect")};
    if (imageLength > 0)
        expectedSteps << QStringLiteral("check");
    expectedSteps << QStringLiteral("erase");
    if (!loads.isEmpty())
        expectedSteps << QStringLiteral("load");
    expectedSteps << QStringLiteral("apphead") << QStringLiteral("gotoapp");
    const QString unexpected = unexpectedSteps(expectedSteps);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));

    QCOMPARE(stepsOf(loadsSince(mark)), loads);
    QCOMPARE(sim->countLines(QRegularExpression(QStringLiteral("^BOOT connect n=\\d+ header=12345678$")), mark),
             sim->countLines(QRegularExpression(QStringLiteral("^BOOT connect ")), mark));
    QCOMPARE(sim->countLines(QRegularExpression(QStringLiteral("^BOOT erase n=\\d+ length=%1$").arg(imageLength)), mark),
             sim->countLines(QRegularExpression(QStringLiteral("^BOOT erase ")), mark));

    QCOMPARE(flashed(), bytes.mid(4));
    // The application runs: the device is the controller again.
    QCOMPARE(sim->countLines(QRegularExpression(QStringLiteral("^MODE controller$")), mark), 1);
}

void tst_FlashJob::statusByStep_data()
{
    // What the device answers to the first request of a step (a status, or a damaged or missing reply),
    // and what the job must do: "R" send the request again, "8R" post 8 and send again, a number post
    // that code and end, "-" go on as if nothing had happened. Columns: Connect, Check, EraseFlash,
    // LoadData, AppHead, GoToApp.
    struct Case
    {
        const char *name;
        const char *fault;
        const char *actions;
    };
    static const Case cases[] = {
        {"SendCheckError", "status 0x16", "R R R R R 8R"},
        {"RecvCheckError", "status 0x17", "R R R R R 9R"},
        {"Timeout", "status 0x1A", "R R R R R R"},
        {"EraseError", "status 0x11", "R 2 18 2 2 2"},
        {"CheckError", "status 0x12", "R 31 2 2 2 2"},
        {"FileSizeError", "status 0x13", "R 2 19 2 2 2"},
        {"LengthError", "status 0x14", "R 20 20 20 2 2"},
        {"FlashError", "status 0x15", "R 2 2 24 2 2"},
        {"HeadError", "status 0x18", "R 2 2 2 26 2"},
        {"AddressError", "status 0x19", "R 23 2 23 2 2"},
        {"GoToAppError", "status 0x1B", "R 2 2 2 2 28"},
        {"StateError", "status 0x1C", "R 32 32 32 32 32"},
        {"status 0", "status 0", "R 2 2 2 2 2"},
        {"status 0x7F", "status 0x7F", "R 2 2 2 2 2"},
        // An acknowledge that cannot be a late answer to the step before. At Connect, the first request of
        // a job, no answer but Connect's can be this job's: Connect passes over every other one.
        {"another command's ack", nullptr, "R 2 2 2 2 2"},
        {"no reply", "silent", "R R R R R R"},
        // A reply cut short is completed by the start of the next answer: a damaged reply, which GoToApp
        // reports; the next answer is still found behind it.
        {"truncated reply", "truncate 10", "R R R R R 9R"},
        {"corrupted reply", "corrupt", "R R R R R 9R"},
        // Replies are found by their header: a byte before one is passed over.
        {"stray byte", "stray 0x55", "- - - - - -"},
    };

    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("action");
    for (const Case &c : cases) {
        const QStringList actions = QString::fromLatin1(c.actions).split(QLatin1Char(' '));
        for (int step = 0; step < 6; ++step) {
            const QString fault = c.fault ? QString::fromLatin1(c.fault)
                                          : QStringLiteral("status %1").arg(step == 0 ? 2 : step == 1 ? 3 : 1);
            QTest::addRow("%s %s", qPrintable(StepNames[step]), c.name) << step << fault << actions[step];
        }
    }
}

void tst_FlashJob::statusByStep()
{
    QFETCH(int, step);
    QFETCH(QString, fault);
    QFETCH(QString, action);

    // The device answers in order, so the first answer the job reads in a step is the one to its first
    // request, however often a late answer made it send the request again.
    QVERIFY(sim->send(QStringLiteral("boot fault %1 1 %2").arg(StepNames[step], fault)));
    const QString file = writeFile(QStringLiteral("fw.qfwb"), firmware(32));
    EventLog log;
    QVERIFY(runFreshJob(log, file));

    QList<int> codes = OneBlockRun.mid(0, EventsBeforeStep[step]);
    const bool repeated = action.endsWith(QLatin1Char('R'));
    if (action == QLatin1String("-")) {
        QCOMPARE(log.codes(), OneBlockRun);
        const QString unexpected = unexpectedSteps(StepNames);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        return;
    }
    if (repeated) {
        if (action.size() > 1)
            codes << action.chopped(1).toInt();
        codes << OneBlockRun.mid(EventsBeforeStep[step]);
    } else {
        codes << action.toInt() << UpgradeEventCode::Exit;
    }
    QCOMPARE(log.codes(), codes);
    const QString unexpected = unexpectedSteps(repeated ? StepNames : StepNames.mid(0, step + 1));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    if (repeated)
        QVERIFY(requestsSince(mark).count(StepNames[step]) >= 2);
}

void tst_FlashJob::versionError()
{
    QVERIFY(sim->send(QStringLiteral("boot version 10")));
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), firmware(32))));
    QCOMPARE(log.codes(), (QList<int> {3, 13, 15, 5, UpgradeEventCode::VersionError, UpgradeEventCode::Exit}));
    const Seen *error = log.first(UpgradeEventCode::VersionError);
    QCOMPARE(error->expectedVersion, 11);
    QCOMPARE(error->deviceValue, 10);
    const QString unexpected = unexpectedSteps({QStringLiteral("connect")});
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void tst_FlashJob::startedInBootloader()
{
    // A device that is already in its bootloader (started so) takes the job the same way.
    const QString out = dir.filePath(QStringLiteral("second.bin"));
    SimProcess device({QStringLiteral("--bootloader"), QStringLiteral("--image-out"), out});
    QVERIFY(device.isRunning());
    QVERIFY(device.waitForLine(QRegularExpression(QStringLiteral("^MODE bootloader$"))) >= 0);
    const QByteArray bytes = firmware(304);
    EventLog log;
    FlashwellLib *lib = startJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes), device.ptyPath());
    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    FlashwellLib::destroyClass(lib);
    QCOMPARE(log.codes(), ThreeBlockRun);
    QFile flashedHere(out);
    QVERIFY(flashedHere.open(QIODevice::ReadOnly));
    QCOMPARE(flashedHere.readAll(), bytes.mid(4));
    QVERIFY(device.waitForLine(QRegularExpression(QStringLiteral("^MODE controller$"))) >= 0);
}

// The lines that reset the controller into its bootloader, seen through the job's port observer: RTS and
// DTR cleared, 20 ms, DTR set, 20 ms, then the first request.
void tst_FlashJob::lineSequenceBeforeTheFirstRequest()
{
    struct Action
    {
        FlashwellLib::PortAction::Kind kind;
        bool level;
        qint64 atNs;
        QByteArray frame;
    };
    QMutex mutex;
    QList<Action> actions;
    QElapsedTimer clock;
    clock.start();
    const QByteArray bytes = firmware(32);
    FlashwellLib *lib = newLib();
    lib->setPortObserver([&](const FlashwellLib::PortAction &a) {
        QMutexLocker lock(&mutex);
        actions.append({a.kind, a.level, clock.nsecsElapsed(), a.frame});
    });
    EventLog log;
    QVERIFY(runJob(lib, log, writeFile(QStringLiteral("fw.qfwb"), bytes)));
    FlashwellLib::destroyClass(lib);
    QCOMPARE(log.codes(), OneBlockRun);

    QMutexLocker lock(&mutex);
    using Kind = FlashwellLib::PortAction::Kind;
    QVERIFY(actions.size() >= 4);
    QCOMPARE(actions[0].kind, Kind::SetRts);
    QCOMPARE(actions[0].level, false);
    QCOMPARE(actions[1].kind, Kind::SetDtr);
    QCOMPARE(actions[1].level, false);
    QCOMPARE(actions[2].kind, Kind::SetDtr);
    QCOMPARE(actions[2].level, true);
    QVERIFY(actions[2].atNs - actions[1].atNs >= 20000000);
    QCOMPARE(actions[3].kind, Kind::WriteRequest);
    QVERIFY(actions[3].atNs - actions[2].atNs >= 20000000);
    QCOMPARE(actions[3].frame, BootloaderCodec::requestFrame(BootloaderCodec::connectPayload(bytes.left(4))));
    // Nothing but requests after that, each one the device received.
    int requests = 0;
    for (const Action &a : std::as_const(actions)) {
        QVERIFY(a.kind == Kind::WriteRequest || &a < &actions[3]);
        requests += a.kind == Kind::WriteRequest;
    }
    QCOMPARE(requests, int(requestsSince(mark).size()));
}

// An answer waiting on the port from before the job (here a Connect reply with the wrong version, left by
// someone else's request) is not taken for the answer to the job's Connect.
void tst_FlashJob::staleInputIsNoAnswer()
{
    QVERIFY(sim->send(QStringLiteral("boot version 10")));
    {
        const int fd = ::open(QFile::encodeName(sim->ptyPath()).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        const QByteArray connect = BootloaderCodec::requestFrame(BootloaderCodec::connectPayload("abcd"));
        QCOMPARE(::write(fd, connect.constData(), size_t(connect.size())), ssize_t(connect.size()));
        ::close(fd);
    }
    QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^REPLY 01 value=10$")), JobTimeoutMs, mark) >= 0);
    // The answer is written before the device takes its next steering command.
    QVERIFY(sim->send(QStringLiteral("boot version 11")));
    const QByteArray bytes = firmware(32);
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes)));
    QCOMPARE(log.codes(), OneBlockRun);
    QCOMPARE(log.first(UpgradeEventCode::VersionOk)->deviceValue, 11);
    QCOMPARE(flashed(), bytes.mid(4));
}

// A USB serial adapter delays every answer (1-16 ms each way is common), a real flash erase takes half a
// second, and the device answers every request it receives, in order. Answers then come after the job's
// waits, and a request sent again is answered twice: the job must go through all the same.
void tst_FlashJob::slowAdapterAndDevice_data()
{
    QTest::addColumn<QString>("setting");  // steering commands, separated by ";"
    QTest::addColumn<int>("runs");
    QTest::newRow("answers after the Connect wait") << "boot latency 25 jitter 10" << 4;
    QTest::newRow("answers after the 50 ms waits") << "boot latency 60 jitter 20" << 3;
    QTest::newRow("answers after the LoadData wait") << "boot latency 120 jitter 40" << 3;
    QTest::newRow("erase of 500 ms") << "boot erasetime 500;boot latency 16 jitter 16" << 2;
    QTest::newRow("erase of 500 ms at line rate") << "boot erasetime 500;boot latency 32;boot pace on" << 1;
}

void tst_FlashJob::slowAdapterAndDevice()
{
    QFETCH(QString, setting);
    QFETCH(int, runs);
    for (const QString &command : setting.split(QLatin1Char(';')))
        QVERIFY(sim->send(command));
    const QByteArray bytes = firmware(1024 + 48);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    for (int run = 0; run < runs; ++run) {
        QFile::remove(imageOut);
        const int from = sim->lineCount();
        EventLog log;
        FlashwellLib *lib = FlashwellLib::createClass();  // the waits the program uses
        const bool ended = runJob(lib, log, file);
        FlashwellLib::destroyClass(lib);
        QVERIFY2(ended, qPrintable(QStringLiteral("run %1").arg(run)));
        QCOMPARE(log.codes(), successfulRun(9));
        QCOMPARE(flashed(), bytes.mid(4));
        QCOMPARE(stepsOf(loadsSince(from)), blocksOf(1024 + 48));
    }
}

// The first block's answer comes after its wait, so the job sends the block again and the device answers
// both. The second answer arrives while the job waits for the next block: it is passed over, not taken as
// a reason to send that block again (a job that did so would send every later block twice).
void tst_FlashJob::lateAnswerOfThePreviousBlockIsNotResent()
{
    QVERIFY(sim->send(QStringLiteral("boot fault load 1 delay 450")));
    const QByteArray bytes = firmware(16 * 128);
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes)));
    QCOMPARE(log.codes(), successfulRun(16));
    QCOMPARE(flashed(), bytes.mid(4));
    const QStringList loads = loadsSince(mark);
    QCOMPARE(stepsOf(loads), blocksOf(16 * 128));
    QVERIFY(loads.count(QStringLiteral("0/128")) >= 2);
    const int later = int(loads.size() - loads.count(QStringLiteral("0/128")));
    QVERIFY2(later < 15 + 15 / 2, qPrintable(loads.join(QLatin1Char(' '))));
}

// The job reads the image once: a file cut short while the device holds a block changes nothing of what
// is sent, and even a device that does not check the image it got ends up with the whole file. (The
// image is larger than what a file object buffers at its first read.)
void tst_FlashJob::imageIsReadOnce()
{
    QVERIFY(sim->send(QStringLiteral("boot lax on")));
    QVERIFY(sim->send(QStringLiteral("boot hold 2")));
    const QByteArray bytes = firmware(40 * 1024);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog log;
    FlashwellLib *lib = startJob(log, file);
    QVERIFY(held(2));
    QVERIFY(QFile::resize(file, 4 + 128));
    QVERIFY(sim->send(QStringLiteral("boot release")));
    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    FlashwellLib::destroyClass(lib);

    QCOMPARE(log.codes(), successfulRun(320));
    QCOMPARE(stepsOf(loadsSince(mark)), blocksOf(40 * 1024));
    QCOMPARE(flashed(), bytes.mid(4));
}

void tst_FlashJob::staleLoadValueSendsBlockAgain()
{
    // The block at 128 acknowledged with 128 is not written yet: it is sent again without an event.
    QVERIFY(sim->send(QStringLiteral("boot fault load 2 status 4 value 128")));
    const QByteArray bytes = firmware(304);
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes)));

    QCOMPARE(log.codes(), ThreeBlockRun);
    QCOMPARE(log.progress(), (QList<int> {42, 84, 100, 100}));
    const QStringList loads = loadsSince(mark);
    QCOMPARE(stepsOf(loads), (QStringList {"0/128", "128/128", "256/48"}));
    QVERIFY(loads.size() >= 4);
    QCOMPARE(flashed(), bytes.mid(4));
}

void tst_FlashJob::slowEraseWithinItsWait()
{
    // The erase wait is the one set, not the default 50 ms: a slow erase inside it is just slow.
    QVERIFY(sim->send(QStringLiteral("boot fault erase 1 delay 150")));
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), firmware(32))));
    QCOMPARE(log.codes(), OneBlockRun);
    const QString unexpected = unexpectedSteps(StepNames);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void tst_FlashJob::strayByteDoesNotDesynchronise()
{
    // One byte too many before a reply: the reply is found behind it, and every later reply too.
    QVERIFY(sim->send(QStringLiteral("boot fault load 3 stray 0x00")));
    const QByteArray bytes = firmware(1024);
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes)));

    QCOMPARE(log.codes(), successfulRun(8));
    QCOMPARE(log.progress(), (QList<int> {12, 25, 37, 50, 62, 75, 87, 100, 100}));
    QCOMPARE(stepsOf(loadsSince(mark)), blocksOf(1024));
    QCOMPARE(flashed(), bytes.mid(4));
}

// A reply that comes in two parts with a pause between them longer than the step's wait: the wait ends
// with part of it, the request goes again, and the rest of the reply arrives during the next wait. It
// completes its own reply there and shifts nothing after it. At GoToApp this is all the job gets: the
// device has already started the new firmware and will not answer again.
void tst_FlashJob::splitReplyStraddlesTheWait_data()
{
    QTest::addColumn<QString>("fault");
    const int pause = int(TestWaitMs) + 250;
    QTest::newRow("connect") << QStringLiteral("boot fault connect 1 split 5 %1").arg(BootloaderFrame::ConnectWaitMs + 80);
    for (const char *step : {"check 1", "erase 1", "load 2", "apphead 1", "gotoapp 1"})
        QTest::newRow(step) << QStringLiteral("boot fault %1 split 5 %2").arg(QLatin1String(step)).arg(pause);
}

void tst_FlashJob::splitReplyStraddlesTheWait()
{
    QFETCH(QString, fault);
    QVERIFY(sim->send(fault));
    const QByteArray bytes = firmware(304);
    EventLog log;
    QVERIFY(runFreshJob(log, writeFile(QStringLiteral("fw.qfwb"), bytes)));
    QCOMPARE(log.codes(), ThreeBlockRun);
    QCOMPARE(flashed(), bytes.mid(4));
    QCOMPARE(stepsOf(loadsSince(mark)), blocksOf(304));
}

// A job started at once after another was cancelled meets that job's answers still on their way: the
// device finishing the erase it was asked for, or an adapter that delays every answer. The first step of
// a job cannot have caused any answer but Connect's, so it passes over the others.
void tst_FlashJob::jobRightAfterACancel_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("cancelAt");  // the device's line after which the first job is cancelled
    QTest::newRow("during a 500 ms erase") << "boot erasetime 500" << "^BOOT erase n=1 ";
    QTest::newRow("during a 2 s erase") << "boot erasetime 2000" << "^BOOT erase n=1 ";
    QTest::newRow("during Connect behind an adapter 150 ms late") << "boot latency 150" << "^BOOT connect n=3 ";
}

void tst_FlashJob::jobRightAfterACancel()
{
    QFETCH(QString, setting);
    QFETCH(QString, cancelAt);
    QVERIFY(sim->send(setting));
    const QByteArray bytes = firmware(1024);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog first;
    EventLog next;  // the receivers outlive the object, whose end waits for its job
    const OwnedLib lib = ownedLib();
    lib->init(&first);
    lib->start(sim->ptyPath(), file);
    QVERIFY(sim->waitForLine(QRegularExpression(cancelAt), JobTimeoutMs, mark) >= 0);
    // stop() is called on the GUI thread: it returns at once, even within the 3 s EraseFlash wait.
    QElapsedTimer stopping;
    stopping.start();
    lib->stop();
    QVERIFY2(stopping.elapsed() < 1000, qPrintable(QStringLiteral("stop() took %1 ms").arg(stopping.elapsed())));
    QVERIFY(!isOpenHere(sim->ptyPath()));
    QVERIFY(SimProcess::waitFor([&] { return first.exits() > 0; }, JobTimeoutMs));
    QVERIFY(!first.codes().contains(UpgradeEventCode::GoToAppOk));

    const int from = sim->lineCount();
    QVERIFY(runJob(lib.get(), next, file));
    QCOMPARE(next.codes(), successfulRun(8));
    QCOMPARE(flashed(), bytes.mid(4));
    QCOMPARE(stepsOf(loadsSince(from)), blocksOf(1024));
}

// A device that stops answering ends the job within its step's bound, with a red line and never as a
// success: before the first block, during LoadData, and after AppHead, when the device has started the
// new firmware but its answer to GoToApp was lost (it then never answers the bootloader again).
void tst_FlashJob::silentDeviceEndsTheJob_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("Connect never answered") << "silence on" << QList<int> {3, 13, 15, 5, UpgradeEventCode::TimeoutError, 1};
    QTest::newRow("LoadData never answered")
        << "boot hold 2" << QList<int> {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, UpgradeEventCode::TimeoutError, 1};
    QTest::newRow("GoToApp never answered")
        << "boot fault gotoapp 1 lost"
        << (successfulRun(8).mid(0, 21) << UpgradeEventCode::GoToAppUnconfirmed << UpgradeEventCode::Exit);
}

void tst_FlashJob::silentDeviceEndsTheJob()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, codes);
    QVERIFY(sim->send(fault));
    const QByteArray bytes = firmware(1024);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog log;
    const OwnedLib lib = ownedLib();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(runJob(lib.get(), log, file));
    const qint64 took = clock.elapsed();
    QCOMPARE(log.codes(), codes);
    QVERIFY2(took < 20000, qPrintable(QStringLiteral("the job took %1 ms").arg(took)));
    QVERIFY(!isOpenHere(sim->ptyPath()));
}

// A real flash erase takes up to 2 s. The job waits for it rather than asking again and again, and a
// device that erases again for every EraseFlash it gets erases once or twice.
void tst_FlashJob::slowEraseIsDoneOnce()
{
    QVERIFY(sim->send(QStringLiteral("boot erasetime 2000")));
    QVERIFY(sim->send(QStringLiteral("boot latency 16 jitter 16")));
    const QByteArray bytes = firmware(1024);
    EventLog log;
    QVERIFY(runJob(ownedLib().get(), log, writeFile(QStringLiteral("fw.qfwb"), bytes)));
    QCOMPARE(log.codes(), successfulRun(8));
    QCOMPARE(flashed(), bytes.mid(4));
    const int erases = int(requestsSince(mark).count(QStringLiteral("erase")));
    QVERIFY2(erases >= 1 && erases <= 2, qPrintable(QStringLiteral("%1 EraseFlash requests").arg(erases)));
}

void tst_FlashJob::cancelDuringLoadData()
{
    QVERIFY(sim->send(QStringLiteral("boot hold 2")));
    const QByteArray bytes = firmware(1024);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog log;
    FlashwellLib *lib = startJob(log, file);
    QVERIFY(held(2));
    QVERIFY(isOpenHere(sim->ptyPath()));

    lib->stop();
    QVERIFY2(!isOpenHere(sim->ptyPath()), "the port is still open after stop()");
    const int loadsAtStop = sim->countLines(QRegularExpression(QStringLiteral("^BOOT load ")), mark);

    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    // Two blocks went through; the held one posts nothing, and no error code is posted: only Exit follows.
    QCOMPARE(log.codes(), (QList<int> {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 1}));
    QCOMPARE(log.progress(), (QList<int> {12, 25}));
    QCOMPARE(requestsSince(mark).count(QStringLiteral("load")), loadsAtStop);

    // The same object runs the next job to its end.
    QVERIFY(sim->send(QStringLiteral("boot release")));
    EventLog next;
    const int before = sim->lineCount();
    QVERIFY(runJob(lib, next, file));
    FlashwellLib::destroyClass(lib);
    QCOMPARE(next.codes().last(), int(UpgradeEventCode::Exit));
    QVERIFY(next.codes().contains(UpgradeEventCode::GoToAppOk));
    QCOMPARE(next.exits(), 1);
    QCOMPARE(stepsOf(loadsSince(before)).size(), 8);
    QCOMPARE(flashed(), bytes.mid(4));
}

void tst_FlashJob::stopRightAfterStart()
{
    const QString file = writeFile(QStringLiteral("fw.qfwb"), firmware(32));
    EventLog log;
    FlashwellLib *lib = startJob(log, file);
    lib->stop();
    QVERIFY(!isOpenHere(sim->ptyPath()));
    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    FlashwellLib::destroyClass(lib);

    // However far the job got, it reports no error and ends with its one Exit.
    const QList<int> codes = log.codes();
    QCOMPARE(codes.first(), int(UpgradeEventCode::PortOpenOk));
    QCOMPARE(codes.last(), int(UpgradeEventCode::Exit));
    QCOMPARE(log.exits(), 1);
    QCOMPARE(codes, OneBlockRun.mid(0, codes.size() - 1) << 1);
}

void tst_FlashJob::destroyDuringJob()
{
    QVERIFY(sim->send(QStringLiteral("boot hold 0")));
    const QString file = writeFile(QStringLiteral("fw.qfwb"), firmware(256));
    EventLog log;
    FlashwellLib *lib = startJob(log, file);
    QVERIFY(held(0));

    // Stops the job and waits for it: nothing uses the object after this returns.
    FlashwellLib::destroyClass(lib);
    QVERIFY(!isOpenHere(sim->ptyPath()));
    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    QCOMPARE(log.codes(), (QList<int> {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 1}));
}

void tst_FlashJob::secondJobRefused()
{
    QVERIFY(sim->send(QStringLiteral("boot hold 1")));
    const QByteArray bytes = firmware(256);
    const QString file = writeFile(QStringLiteral("fw.qfwb"), bytes);
    EventLog first;
    FlashwellLib *running = startJob(first, file);
    QVERIFY(held(1));

    // Another object may not start a job while one runs: it reports a port it cannot open, then Exit.
    EventLog second;
    FlashwellLib *other = startJob(second, file);
    QVERIFY(SimProcess::waitFor([&] { return second.exits() > 0; }, JobTimeoutMs));
    QCOMPARE(second.codes(), (QList<int> {UpgradeEventCode::PortOpenError, UpgradeEventCode::Exit}));
    QCOMPARE(second.events.first().portName, sim->ptyPath());
    // The running job goes on undisturbed.
    QCOMPARE(first.exits(), 0);
    QVERIFY(isOpenHere(sim->ptyPath()));

    running->stop();
    QVERIFY(SimProcess::waitFor([&] { return first.exits() > 0; }, JobTimeoutMs));
    FlashwellLib::destroyClass(running);
    QCOMPARE(first.codes(), (QList<int> {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 1}));

    // Once it has ended, the other object's job runs.
    QVERIFY(sim->send(QStringLiteral("boot release")));
    EventLog third;
    QVERIFY(runJob(other, third, file));
    FlashwellLib::destroyClass(other);
    QVERIFY(third.codes().contains(UpgradeEventCode::GoToAppOk));
    QCOMPARE(flashed(), bytes.mid(4));
}

void tst_FlashJob::noPort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("number");  // -1: started by name
    QTest::addColumn<int>("reportedNumber");
    QTest::newRow("missing device") << QStringLiteral("/dev/quellan-no-such-port") << -1 << 0;
    QTest::newRow("regular file") << QStringLiteral("regular") << -1 << 0;
    QTest::newRow("parent step") << QStringLiteral("../tty0") << -1 << 0;
    QTest::newRow("empty name") << QString() << -1 << 0;
    QTest::newRow("COM number") << QStringLiteral("COM7") << 7 << 7;
}

void tst_FlashJob::noPort()
{
    QFETCH(QString, port);
    QFETCH(int, number);
    QFETCH(int, reportedNumber);
    if (port == QLatin1String("regular"))
        port = writeFile(QStringLiteral("not-a-port"), QByteArray(64, 'x'));
    const QString file = writeFile(QStringLiteral("fw.qfwb"), firmware(32));
    EventLog log;
    FlashwellLib *lib = newLib();
    lib->init(&log);
    if (number >= 0)
        lib->start(number, file);
    else
        lib->start(port, file);
    QVERIFY(SimProcess::waitFor([&] { return log.exits() > 0; }, JobTimeoutMs));
    FlashwellLib::destroyClass(lib);
    QCOMPARE(log.codes(), (QList<int> {UpgradeEventCode::PortOpenError, UpgradeEventCode::Exit}));
    QCOMPARE(log.events.first().portNumber, reportedNumber);
    QCOMPARE(log.events.first().portName, port);
    QVERIFY(requestsSince(mark).isEmpty());
}

void tst_FlashJob::badFile_data()
{
    QTest::addColumn<int>("size");  // -1: no such file, -2: a directory
    QTest::addColumn<int>("code");
    QTest::newRow("missing") << -1 << int(UpgradeEventCode::FileOpenError);
    QTest::newRow("directory") << -2 << int(UpgradeEventCode::FileOpenError);
    for (int size = 0; size < 4; ++size)
        QTest::addRow("%d bytes", size) << size << int(UpgradeEventCode::FileError);
    QTest::newRow("4 + 20") << 24 << int(UpgradeEventCode::FileError);
    QTest::newRow("4 + 300") << 304 << int(UpgradeEventCode::FileError);
}

void tst_FlashJob::badFile()
{
    QFETCH(int, size);
    QFETCH(int, code);
    QString file = dir.filePath(QStringLiteral("no-such.qfwb"));
    if (size == -2)
        file = dir.path();
    else if (size >= 0)
        file = writeFile(QStringLiteral("bad.qfwb"), firmware(size).left(size));
    EventLog log;
    QVERIFY(runFreshJob(log, file));
    // The port is opened and its lines pulsed before the file is looked at; nothing is sent.
    QCOMPARE(log.codes(), (QList<int> {UpgradeEventCode::PortOpenOk, code, UpgradeEventCode::Exit}));
    QVERIFY(requestsSince(mark).isEmpty());
    QVERIFY(!isOpenHere(sim->ptyPath()));
}

QTEST_GUILESS_MAIN(tst_FlashJob)
#include "tst_flashjob.moc"
