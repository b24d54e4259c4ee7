#include "SimDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// One byte on a 115200 baud line with 8 data bits, no parity and one stop bit: 10 bit times.
constexpr qint64 BytesPerSecond = 11520;

// The last stretch before a paced event that is spun through instead of slept.
constexpr qint64 SpinNs = 150000;

qint64 lineNs(qsizetype bytes)
{
    return qint64(bytes) * 1000000000 / BytesPerSecond;
}
}

SimDevice::SimDevice(QObject *parent)
    : QObject(parent)
{
    clock.start();
    dueTimer = new QTimer(this);
    dueTimer->setSingleShot(true);
    dueTimer->setTimerType(Qt::PreciseTimer);
    connect(dueTimer, &QTimer::timeout, this, &SimDevice::runDue);
}

SimDevice::~SimDevice()
{
    if (master >= 0)
        ::close(master);
    if (slaveKeeper >= 0)
        ::close(slaveKeeper);
}

bool SimDevice::openPty(QString *error)
{
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char *name = ::ptsname(master);
    if (!name) {
        *error = QStringLiteral("ptsname failed");
        return false;
    }
    slave = QString::fromLocal8Bit(name);
    // Hold the slave open ourselves: the program may close and reopen its side at will without the
    // master seeing a hang-up in between. Raw mode, so nothing is echoed or translated.
    slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeeper < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios tio;
    if (::tcgetattr(slaveKeeper, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slaveKeeper, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    masterNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(masterNotifier, &QSocketNotifier::activated, this, &SimDevice::onMasterReadable);
    return true;
}

void SimDevice::startControl()
{
    stdinNotifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(stdinNotifier, &QSocketNotifier::activated, this, &SimDevice::onStdinReadable);
}

void SimDevice::print(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void SimDevice::onMasterReadable()
{
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0)
        return;  // nothing now (EAGAIN, EINTR) or the far side is closed
    const QByteArray bytes(buf, int(n));
    ++hostReads;
    if (bootMode) {
        receiveBootloader(bytes);
        return;
    }
    const QByteArray scan = connectScan + bytes;
    const int at = BootloaderSim::findConnect(scan);
    if (at < 0) {
        connectScan = scan.right(BootloaderSim::ConnectFrameSize - 1);
        receiveController(bytes);
        return;
    }
    const int before = at - int(connectScan.size());
    if (before > 0)
        receiveController(bytes.left(before));
    enterBootloader();
    receiveBootloader(scan.mid(at));
}

void SimDevice::receiveController(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    QStringList log;
    controller.receive(bytes, answers, log);
    if (frameLog) {
        const QString stamp = stamps ? QStringLiteral(" t=%1").arg(clock.nsecsElapsed() / 1e6, 0, 'f', 3) : QString();
        for (const QString &line : std::as_const(log))
            print(line + stamp);
    }
    sendAnswers(answers);
}

void SimDevice::sendAnswers(const QList<QByteArray> &answers)
{
    for (QByteArray a : answers) {
        if (silent)
            continue;
        if (badCrcCount > 0) {
            --badCrcCount;
            a[a.size() - 1] = char(a[a.size() - 1] ^ 0x5A);
        }
        if (dropCount > 0) {
            --dropCount;
            a.remove(20, 1);
        }
        if (noiseBytes > 0) {
            QByteArray noise;
            std::uniform_int_distribution<int> byte(0, 255);
            while (noise.size() < noiseBytes) {
                const int b = byte(random);
                if (!noiseWithSync && b == 0xBE)
                    continue;
                noise.append(char(b));
            }
            noiseBytes = 0;
            a.prepend(noise);
        }
        if (coalesceCount > 0) {
            --coalesceCount;
            coalesced += a;
            if (coalesceCount > 0)
                continue;
            a = coalesced;
            coalesced.clear();
        }
        const int delayMs = lateMaxMs > lateMs ? std::uniform_int_distribution<int>(lateMs, lateMaxMs)(random) : lateMs;
        const qint64 at = clock.nsecsElapsed() + qint64(delayMs) * 1000000;
        if (splitAt > 0 && splitAt < a.size()) {
            queueAnswer(at, a.left(splitAt));
            queueAnswer(at + qint64(splitDelayMs) * 1000000, a.mid(splitAt));
            splitAt = 0;
        } else {
            queueAnswer(at, a);
        }
    }
}

void SimDevice::queueAnswer(qint64 atNs, const QByteArray &bytes)
{
    // One line to the host: an answer never overtakes the one before it, however their delays fall.
    atNs = std::max(atNs, answerFreeNs);
    answerFreeNs = atNs;
    if (answersQueued == 0 && atNs <= clock.nsecsElapsed()) {
        writeNow(bytes);
        return;
    }
    ++answersQueued;
    schedule(atNs, [this, bytes] {
        --answersQueued;
        writeNow(bytes);
    });
}

void SimDevice::setPaced(bool on)
{
    paced = on;
    // Paced events are timed to microseconds; the default timer slack of 50 us would blur them.
    if (on)
        ::prctl(PR_SET_TIMERSLACK, 1000UL);
}

void SimDevice::enterBootloader()
{
    bootMode = true;
    connectScan.clear();
    bootloader.resetInput();
    print(QStringLiteral("MODE bootloader"));
}

void SimDevice::leaveBootloader()
{
    bootMode = false;
    connectScan.clear();
    bootloader.resetInput();
    print(QStringLiteral("MODE controller"));
}

void SimDevice::receiveBootloader(const QByteArray &bytes)
{
    const quint64 readNumber = hostReads;
    if (!paced) {
        processBootloader(bytes, readNumber);
        return;
    }
    // The bytes count as received when the last of them would have come down the line.
    const qint64 at = std::max(clock.nsecsElapsed(), inputFreeNs) + lineNs(bytes.size());
    inputFreeNs = at;
    schedule(at, [this, bytes, readNumber] { processBootloader(bytes, readNumber); });
}

void SimDevice::processBootloader(const QByteArray &bytes, quint64 readNumber)
{
    if (!bootMode)
        return;
    QList<BootloaderSim::Answer> answers;
    QStringList log;
    bootloader.receive(bytes, answers, log);
    if (frameLog) {
        for (const QString &line : std::as_const(log))
            print(line);
    }
    if (answerLastOnly && !answers.isEmpty()) {
        // The fault mode of a device that takes requests queued up in one read as given up but the last.
        const BootloaderSim::Answer last = answers.constLast();
        answers = {last};
    }
    for (const BootloaderSim::Answer &a : std::as_const(answers))
        sendBootloaderAnswer(a, readNumber);
    if (bootloader.takeLeave())
        leaveBootloader();
}

void SimDevice::sendBootloaderAnswer(const BootloaderSim::Answer &answer, quint64 readNumber)
{
    // One request after the other: a request waits until the device is done with the one before.
    const qint64 now = clock.nsecsElapsed();
    const qint64 done = std::max(now, busyUntilNs) + qint64(answer.busyMs) * 1000000;
    busyUntilNs = done;
    if (silent || answer.bytes.isEmpty())
        return;
    // Then the answer goes down the line, and the adapter holds it a while; answers never overtake.
    const qint64 sent = std::max(done, outputFreeNs) + (paced ? lineNs(answer.bytes.size()) : 0);
    outputFreeNs = sent;
    qint64 adapterNs = qint64(latencyMs) * 1000000;
    if (jitterMs > 0)
        adapterNs += std::uniform_int_distribution<qint64>(0, qint64(jitterMs) * 1000000)(random);
    const qint64 at = std::max(sent + adapterNs, deliveredNs);
    deliveredNs = at;
    if (answer.splitAt > 0 && answer.splitAt < answer.bytes.size()) {
        // The reply comes in two parts with a pause between them; later answers wait behind the rest.
        const qint64 restAt = at + qint64(answer.splitMs) * 1000000;
        deliveredNs = restAt;
        outputFreeNs = std::max(outputFreeNs, restAt);
        deliverBootloaderAnswer(at, answer.bytes.left(answer.splitAt), readNumber);
        deliverBootloaderAnswer(restAt, answer.bytes.mid(answer.splitAt), readNumber);
        return;
    }
    deliverBootloaderAnswer(at, answer.bytes, readNumber);
}

void SimDevice::deliverBootloaderAnswer(qint64 atNs, const QByteArray &bytes, quint64 readNumber)
{
    if (atNs <= clock.nsecsElapsed()) {
        writeBootloaderAnswer(bytes, readNumber);
        return;
    }
    schedule(atNs, [this, bytes, readNumber] { writeBootloaderAnswer(bytes, readNumber); });
}

bool SimDevice::hostHasSentMore(quint64 readNumber) const
{
    if (hostReads != readNumber)
        return true;
    pollfd p {master, POLLIN, 0};
    return master >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void SimDevice::writeBootloaderAnswer(const QByteArray &bytes, quint64 readNumber)
{
    // Fault mode: an answer due after the host has sent something newer is dropped, as if the device
    // took the newer request as the host giving up on this one.
    if (answerLastOnly && hostHasSentMore(readNumber)) {
        if (frameLog)
            print(QStringLiteral("STALE %1").arg(QString::fromLatin1(bytes.toHex())));
        return;
    }
    writeNow(bytes);
}

bool SimDevice::bootTiming(const QStringList &w, QStringList &replies)
{
    auto num = [&](int i, bool *ok) { return w.value(i).toInt(ok, 0); };
    bool ok = true;
    if (w.size() == 2 && w[0] == QLatin1String("pace")) {
        setPaced(w[1] != QLatin1String("off"));
    } else if (w.size() == 2 && w[0] == QLatin1String("answer")
               && (w[1] == QLatin1String("all") || w[1] == QLatin1String("last"))) {
        answerLastOnly = w[1] == QLatin1String("last");
    } else if ((w.size() == 2 || (w.size() == 4 && w[2] == QLatin1String("jitter"))) && w[0] == QLatin1String("latency")) {
        bool jitterOk = true;
        const int latency = num(1, &ok);
        const int jitter = w.size() == 4 ? num(3, &jitterOk) : 0;
        if (!ok || !jitterOk || latency < 0 || jitter < 0)
            return false;
        latencyMs = latency;
        jitterMs = jitter;
    } else {
        return false;
    }
    replies << QStringLiteral("OK boot");
    return true;
}

void SimDevice::schedule(qint64 atNs, std::function<void()> action)
{
    due.emplace(atNs, std::move(action));
    const qint64 wait = due.begin()->first - clock.nsecsElapsed();
    dueTimer->start(wait > 3000000 ? int(wait / 1000000) - 2 : 0);
}

void SimDevice::runDue()
{
    // Timers count whole milliseconds: wake a little early and sleep the rest, so that paced timing
    // holds to a few microseconds.
    while (!due.empty()) {
        const auto first = due.begin();
        const qint64 wait = first->first - clock.nsecsElapsed();
        if (wait > 3000000) {
            dueTimer->start(int(wait / 1000000) - 2);
            return;
        }
        if (wait > 0) {
            // A sleeping thread wakes up late by its timer slack and the scheduler's delay: sleep all but
            // the last moment and spin through that.
            if (wait > SpinNs) {
                const timespec ts {0, long(wait - SpinNs)};
                ::nanosleep(&ts, nullptr);
            }
            while (clock.nsecsElapsed() < first->first) {
            }
        }
        const std::function<void()> action = std::move(first->second);
        due.erase(first);
        action();
    }
    dueTimer->stop();
}

void SimDevice::writeNow(const QByteArray &bytes)
{
    if (master < 0)
        return;
    qsizetype done = 0;
    int waits = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN && ++waits < 2000) {
                ::usleep(1000);  // the host is slow to read; give up after about two seconds
                continue;
            }
            return;
        }
        done += n;
    }
}

void SimDevice::hangUp()
{
    delete masterNotifier;
    masterNotifier = nullptr;
    if (master >= 0)
        ::close(master);
    if (slaveKeeper >= 0)
        ::close(slaveKeeper);
    master = slaveKeeper = -1;
}

void SimDevice::onStdinReadable()
{
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
        // Nobody steers us any more; keep serving the port.
        stdinNotifier->setEnabled(false);
        return;
    }
    stdinBuffer.append(buf, int(n));
    int nl;
    while ((nl = stdinBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(stdinBuffer.left(nl)).trimmed();
        stdinBuffer.remove(0, nl + 1);
        if (!line.isEmpty())
            execute(line);
    }
}

void SimDevice::execute(const QString &line)
{
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = w.value(0);
    auto num = [&](int i, int def) { return w.size() > i ? w[i].toInt(nullptr, 0) : def; };
    QStringList replies;
    bool ok = true;
    if (verb == QLatin1String("silence")) {
        silent = w.value(1) != QLatin1String("off");
    } else if (verb == QLatin1String("noise")) {
        noiseBytes = num(1, 8);
        noiseWithSync = w.value(2) == QLatin1String("any");
    } else if (verb == QLatin1String("badcrc")) {
        badCrcCount = num(1, 1);
    } else if (verb == QLatin1String("split")) {
        splitAt = num(1, 10);
        splitDelayMs = num(2, 20);
    } else if (verb == QLatin1String("drop")) {
        dropCount = num(1, 1);
    } else if (verb == QLatin1String("coalesce")) {
        coalesceCount = num(1, 2);
    } else if (verb == QLatin1String("late")) {
        lateMs = num(1, 0);
        lateMaxMs = num(2, lateMs);
    } else if (verb == QLatin1String("log")) {
        frameLog = w.value(1) != QLatin1String("off");
    } else if (verb == QLatin1String("stamp")) {
        stamps = w.value(1) != QLatin1String("off");
    } else if (verb == QLatin1String("hangup")) {
        hangUp();
    } else if (verb == QLatin1String("ping")) {
        replies << QStringLiteral("PONG %1").arg(w.value(1));
        ok = false;
    } else if (verb == QLatin1String("quit")) {
        QCoreApplication::quit();
    } else if (verb == QLatin1String("boot")) {
        const QStringList rest = w.mid(1);
        if (rest == QStringList {QStringLiteral("clear")}) {
            latencyMs = jitterMs = 0;
            answerLastOnly = false;
        }
        if (!bootTiming(rest, replies) && !bootloader.command(rest, replies))
            replies << QStringLiteral("ERR %1").arg(line);
        for (const QString &r : std::as_const(replies))
            print(r);
        return;
    } else {
        ok = controller.command(w, replies);
        if (!ok) {
            replies << QStringLiteral("ERR %1").arg(line);
        }
        for (const QString &r : std::as_const(replies))
            print(r);
        return;
    }
    if (ok)
        replies << QStringLiteral("OK %1").arg(verb);
    for (const QString &r : std::as_const(replies))
        print(r);
}
