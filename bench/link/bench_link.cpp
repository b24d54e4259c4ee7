// Link benchmark against the simulated controller on a pseudo-terminal:
//   - connect to parametersChanged() and upload to parametersUploadedOk(), in ms and frame periods
//   - the interval between the frames the controller receives: mean and 99th percentile
//   - the processor time of the link while connected and idle, over 10 s

#include "BenchFigure.h"
#include "SimProcess.h"
#include "Vexlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr double FramePeriodMs = 52.0;
constexpr int Rounds = 10;

// Runs the event loop as the program does (QTest::qWait sleeps in between, which would delay frames).
void runEventLoop(int ms)
{
    QEventLoop loop;
    // A coarse timer, Qt's default, may be 5 % off, which is half a second on the 10 s runs.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// User plus system time of the whole process so far, all threads included; child processes are not
// counted. Only the difference of two calls is meaningful.
double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Stats
{
    double mean = 0, p99 = 0, max = 0;
};

// Works on its own copy, so the caller's list keeps its order. An empty list gives zeros.
Stats stats(QList<double> v)
{
    Stats s;
    if (v.isEmpty())
        return s;
    std::sort(v.begin(), v.end());
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    // With 10 values the index is int(9.9) = 9, the largest value; with 190 it is 188, the last
    // but one.
    s.p99 = v[qMin(v.size() - 1, int(v.size() * 0.99))];
    s.max = v.last();
    return s;
}

// Judges the 99th percentile alone; the mean is only printed. A target of 16 periods allows 16 *
// 52 = 832 ms.
bool report(const char *what, const Stats &s, double targetPeriods)
{
    return BenchFigure::report(s.p99 / FramePeriodMs <= targetPeriods,
                               "%-32s mean %7.1f ms (%4.1f frames)  p99 %7.1f ms (%4.1f frames)  target p99 <= %.0f frames",
                               what, s.mean, s.mean / FramePeriodMs, s.p99, s.p99 / FramePeriodMs, targetPeriods);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchFigure::lineBuffered();
    QLoggingCategory::setFilterRules(QStringLiteral("quellan.*.debug=false"));
    SimProcess sim({QStringLiteral("--quiet")});
    if (!sim.isRunning()) {
        std::printf("the simulator did not start\n");
        return 1;
    }
    std::printf("link benchmark against the simulated controller on %s: %d connects and uploads, 10 s connected "
                "and idle, 10 s of frames\n",
                qPrintable(sim.ptyPath()), Rounds);
    Vexlink *link = Vexlink::createClass();
    int downloads = 0, uploads = 0;
    QObject::connect(link, &Vexlink::parametersChanged, [&] { ++downloads; });
    QObject::connect(link, &Vexlink::parametersUploadedOk, [&] { ++uploads; });
    link->setPortName(sim.ptyPath());
    link->start();

    QList<double> connectMs, uploadMs;
    QElapsedTimer t;
    for (int i = 0; i < Rounds; ++i) {
        // The count is taken before the request, so the wait ends only on a signal that comes
        // after it.
        const int before = downloads;
        t.start();
        link->connectCom();
        if (!SimProcess::waitFor([&] { return downloads > before; }, 10000)) {
            std::printf("no download after connect %d\n", i + 1);
            return 1;
        }
        connectMs << t.nsecsElapsed() / 1e6;

        const int up = uploads;
        // Each round uploads a different value, 100 to 109.
        uavParam.limitAlt = quint16(100 + i);
        t.start();
        link->setSubframeHead(SubframeHead::Upload1);
        if (!SimProcess::waitFor([&] { return uploads > up; }, 10000)) {
            std::printf("no upload after upload %d\n", i + 1);
            return 1;
        }
        uploadMs << t.nsecsElapsed() / 1e6;
        link->disconnectCom();
        // Keeps events running between disconnecting and the next connect; neither measured time
        // includes this pause.
        runEventLoop(100);
    }

    link->connectCom();
    SimProcess::waitFor([&] { return downloads > Rounds; }, 10000);

    // Processor time while connected and idle: the simulator logs nothing, so only the link works here.
    std::printf("  connected; 10 s idle, then 10 s of frames...\n");
    // Taken once the wait for the download is over, so that connecting is not charged to the idle
    // figure.
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(10000);
    const double cpu = cpuSeconds() - cpuStart;
    // The measured time is the divisor below, as the loop may run a little longer than asked.
    const double wallS = wall.nsecsElapsed() / 1e9;

    // Frame rhythm, as the controller sees the frames arrive.
    sim.send(QStringLiteral("log on"));
    sim.send(QStringLiteral("stamp on"));
    // Lines logged before this point are skipped when the arrivals are read.
    const int firstLine = sim.lineCount();
    runEventLoop(10000);

    // A line that starts with HOST and ends in "t=1234.5" yields 1234.5; the differences are
    // reported as milliseconds.
    static const QRegularExpression stamp(QStringLiteral("^HOST .* t=([0-9.]+)$"));
    QList<double> arrivals, intervals;
    const QStringList lines = sim.lines();
    for (int i = firstLine; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = stamp.match(lines[i]);
        if (m.hasMatch())
            arrivals << m.captured(1).toDouble();
    }
    // n arrivals give n - 1 intervals; fewer than two leave the list empty.
    for (int i = 1; i < arrivals.size(); ++i)
        intervals << arrivals[i] - arrivals[i - 1];

    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
        for (double v : intervals)
            std::printf("%.2f ", v);
        std::printf("\n");
    }
    bool met = report("connect -> parametersChanged", stats(connectMs), 16);
    // The report stands left of && so that it is printed even after an earlier miss.
    met = report("upload -> parametersUploadedOk", stats(uploadMs), 16) && met;
    const Stats fi = stats(intervals);
    // The mean may lie 0.05 ms under the 52 ms period. Without intervals it is 0, which misses the
    // target.
    met = BenchFigure::report(fi.mean >= 51.95 && fi.mean <= 55 && fi.p99 < 60,
                              "%-32s mean %7.2f ms  p99 %7.2f ms  max %7.2f ms over %d frames  targets mean 52-55, "
                              "p99 < 60",
                              "frame interval", fi.mean, fi.p99, fi.max, int(intervals.size()))
        && met;
    // For example, 0.05 s of processor time over 10 s is 0.5 %, which meets the target.
    met = BenchFigure::report(100.0 * cpu / wallS < 1.0, "%-32s %.2f%% of one core over %.1f s (process total)  target < 1%%",
                              "cpu while connected, idle", 100.0 * cpu / wallS, wallS)
        && met;

    // The link goes while the simulator and the counters its lambdas hold by reference still
    // exist.
    Vexlink::destroyClass(link);
    return met ? 0 : 1;
}
