#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtGlobal>

// The longest time the GUI thread did not get round to its event loop while the probe lived, seen by a
// timer that should fire every few milliseconds. What a pause holds of the thread's own waiting for a CPU
// (other programs on a loaded machine had it) is no part of it: the verdict is on what the code does, not on
// how busy the machine is. The kernel counts that wait per thread (/proc/thread-self/schedstat, its second
// figure); where it does not, the whole pause counts.
class PauseProbe
{
public:
    PauseProbe()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { tick(); });
        waitedNs = runQueueNs();
        clock.start();
        timer.start();
    }

    // Up to now: a pause that has not yet ended in a tick counts as well.
    qint64 longestMs()
    {
        tick();
        return longest;
    }

private:
    // How long the calling thread has waited to be run, in nanoseconds; 0 where the kernel does not say.
    static qint64 runQueueNs()
    {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> figures = stat.readAll().simplified().split(' ');
        return figures.size() >= 2 ? figures.at(1).toLongLong() : 0;
    }

    void tick()
    {
        const qint64 pausedNs = clock.nsecsElapsed();
        clock.restart();
        const qint64 waited = runQueueNs();
        const qint64 queuedNs = qBound(qint64(0), waited - waitedNs, pausedNs);
        waitedNs = waited;
        longest = qMax(longest, (pausedNs - queuedNs) / 1000000);
    }

    QTimer timer;
    QElapsedTimer clock;
    qint64 waitedNs = 0;
    qint64 longest = 0;
};
