// Start-up and footprint of the main program, run the way a user starts it (single-instance check, splash
// screen, main window, event loop), then connected to the simulated controller:
//   - time from process start to the main window shown (the splash screen's pauses included);
//   - resident memory after a complete parameter download and some telemetry;
//   - time from the controller falling silent to "Unconnected" in the status bar.

#include "AssistantMain.h"
#include "BenchFigure.h"
#include "SimProcess.h"
#include "Vexlink.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process was started, from the kernel's record of its start.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (start time in clock ticks since boot) counts from the field after the command name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

bool report(const char *what, double value, const char *unit, double target)
{
    return BenchFigure::report(value >= 0 && value < target, "%-48s %8.1f %s   (target < %.0f %s)", what, value, unit,
                               target, unit);
}

class ShowWatcher : public QObject
{
public:
    mainWidget *window = nullptr;
    double shownMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !window) {
            if (auto *w = qobject_cast<mainWidget *>(watched)) {
                shownMs = msSinceProcessStart();
                window = w;
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchFigure::lineBuffered();
    ShowWatcher watcher;
    app.installEventFilter(&watcher);

    double rssMb = -1;
    QList<double> lossMs;
    bool scenarioOk = false;

    QTimer scenario;
    QObject::connect(&scenario, &QTimer::timeout, [&] {
        // Runs once the event loop runs, as a user's clicks do.
        if (!watcher.window || QThread::currentThread()->loopLevel() == 0)
            return;
        scenario.stop();
        mainWidget *w = watcher.window;
        SimProcess sim({QStringLiteral("--quiet")});
        if (sim.isRunning()) {
            bool downloaded = false;
            QObject::connect(w->vexlink(), &Vexlink::parametersChanged, [&] { downloaded = true; });
            w->vexlink()->setPortName(sim.ptyPath());
            w->connectionBarWidget()->pushButtonConnect->click();
            statusWidget *status = w->statusBarWidget();
            if (SimProcess::waitFor([&] { return downloaded; }, 20000)) {
                SimProcess::waitFor([] { return false; }, 1000);  // a second of telemetry
                rssMb = residentMegabytes();
                scenarioOk = true;
                for (int round = 0; round < 3 && scenarioOk; ++round) {
                    scenarioOk = SimProcess::waitFor(
                        [&] { return status->stateText() == QLatin1String("Connected"); }, 20000);
                    QElapsedTimer silent;
                    sim.send(QStringLiteral("silence on"));
                    silent.start();
                    scenarioOk = scenarioOk && SimProcess::waitFor(
                        [&] { return status->stateText() == QLatin1String("Unconnected"); }, 20000);
                    lossMs << double(silent.elapsed());
                    sim.send(QStringLiteral("silence off"));
                }
            }
        }
        QCoreApplication::quit();
    });
    scenario.start(10);

    const QString key = QStringLiteral("QuellanAssistantBench-%1").arg(QCoreApplication::applicationPid());
    runAssistant(app, key);

    std::printf("Main program start-up and footprint (simulated controller)\n");
    bool ok = report("process start to main window shown", watcher.shownMs, "ms", 1500);
    ok = report("resident memory after a download", rssMb, "MB", 120) && ok;
    const double worstLoss = lossMs.isEmpty() ? -1 : *std::max_element(lossMs.cbegin(), lossMs.cend());
    // The link declares the controller lost on the 52nd frame without an answer: 51 frame periods of 52 ms
    // (2652 ms) after the first unanswered frame, which goes out up to a period after the silence began. The
    // frames keep their deadlines, so a late pass does not add up; the target leaves some 300 ms for the
    // frame that reports the loss to wait in a busy GUI thread.
    ok = report("controller silent to \"Unconnected\" (worst of 3)", worstLoss, "ms", 3000) && ok;
    if (!scenarioOk)
        std::printf("the session with the simulated controller did not complete\n");
    return ok && scenarioOk ? 0 : 1;
}
