#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

// The longest time the GUI thread did not get round to its event loop while the probe lived, seen by a
// timer that should fire every few milliseconds.
class PauseProbe
{
public:
    PauseProbe()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { tick(); });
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
    void tick() { longest = qMax(longest, clock.restart()); }

    QTimer timer;
    QElapsedTimer clock;
    qint64 longest = 0;
};
