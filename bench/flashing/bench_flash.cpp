// Flashes a 128 KiB image into the simulated bootloader over a pseudo-terminal: as fast as the
// pseudo-terminal goes, with the device held to the timing of a 115200 baud line, and at line rate behind
// a USB serial adapter that adds 16 ms each way, with a quick erase, an erase of 500 ms and one of 2 s (the
// device erases again for every EraseFlash it gets, so each one the job sends costs a whole erase). The
// times are compared with the least the line needs for the job's frames, the LoadData requests sent with
// the number of blocks, and the EraseFlash requests with the one that is needed.

#include "BenchFigure.h"
#include "FlashwellLib.h"
#include "SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int ImageLength = 128 * 1024;
constexpr int Blocks = ImageLength / 128;
constexpr double LineBytesPerSecond = 11520.0;  // 115200 baud, 10 bits a byte
constexpr double UnpacedTargetSeconds = 3.0;
constexpr double PacedTargetRatio = 1.15;
// Behind the adapter: what the slow erase may cost beyond the quick one, and the LoadData requests the job
// may send per block.
constexpr double SlowEraseTargetRatio = 1.2;
constexpr double LoadRequestsTargetRatio = 1.1;
// A real erase of 2 s: done at most twice, and costing at most this much beyond the quick erase.
constexpr int RealEraseRequestsTarget = 2;
constexpr double RealEraseTargetExtraSeconds = 3.0;
const QString AdapterLatency = QStringLiteral("boot latency 32");  // 16 ms each way

// A flash behind the adapter takes most of a minute: its progress is shown every 10 s.
constexpr qint64 ProgressIntervalMs = 10000;

class Receiver : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() != UpgradeEvent::EventType)
            return QObject::event(e);
        const auto *upgrade = static_cast<UpgradeEvent *>(e);
        if (upgrade->code == UpgradeEventCode::Progress && clock.elapsed() >= nextProgressMs) {
            nextProgressMs += ProgressIntervalMs;
            std::printf("    %3d%% written after %4.1f s\n", upgrade->progress, clock.nsecsElapsed() / 1e9);
        }
        if (upgrade->code == UpgradeEventCode::GoToAppOk)
            succeeded = true;
        if (upgrade->code == UpgradeEventCode::Exit)
            exited = true;
        return true;
    }
    QElapsedTimer clock;
    qint64 nextProgressMs = ProgressIntervalMs;
    bool succeeded = false;
    bool exited = false;
};

// Bytes on the line for the job's requests and replies: Connect, Check, EraseFlash, the blocks, AppHead
// and GoToApp; each request has 6 bytes of frame around its payload, each reply is 11 bytes.
double wireMinimumSeconds()
{
    const int reply = 11;
    const qint64 bytes = (6 + 10 + reply) + (6 + 5 + 128 + reply) + (6 + 5 + reply)
        + qint64(Blocks) * (6 + 5 + 128 + reply) + (6 + 1 + reply) + (6 + 1 + reply);
    return double(bytes) / LineBytesPerSecond;
}

struct Run
{
    bool ok = false;
    double seconds = 0;
    int loadRequests = 0;
    int eraseRequests = 0;
};

// The requests of one command ("load", "erase") the device has received, from its "boot counts" line.
int requests(SimProcess &sim, const QString &command)
{
    const int from = sim.lineCount();
    if (!sim.send(QStringLiteral("boot counts")))
        return -1;
    const QRegularExpression counts(QStringLiteral("^COUNTS .*\\b%1=(\\d+)\\b").arg(command));
    const QStringList lines = sim.matchingLines(counts, from);
    return lines.isEmpty() ? -1 : counts.match(lines.constFirst()).captured(1).toInt();
}

Run flash(const char *what, bool paced, const QStringList &steering, const QString &file, const QByteArray &image,
          const QString &out)
{
    std::printf("%s:\n", what);
    QStringList args = {QStringLiteral("--quiet"), QStringLiteral("--image-out"), out};
    if (paced)
        args << QStringLiteral("--paced");
    SimProcess sim(args);
    if (!sim.isRunning()) {
        std::printf("  cannot start the simulator\n");
        return {};
    }
    for (const QString &command : steering) {
        if (!sim.send(command)) {
            std::printf("  the simulator refused \"%s\"\n", qPrintable(command));
            return {};
        }
    }
    Receiver receiver;
    FlashwellLib *lib = FlashwellLib::createClass();
    lib->init(&receiver);
    receiver.clock.start();
    lib->start(sim.ptyPath(), file);
    const bool ended = SimProcess::waitFor([&] { return receiver.exited; }, 120000);
    Run run;
    run.seconds = double(receiver.clock.nsecsElapsed()) / 1e9;
    FlashwellLib::destroyClass(lib);
    QFile flashed(out);
    const bool same = flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image;
    run.loadRequests = requests(sim, QStringLiteral("load"));
    run.eraseRequests = requests(sim, QStringLiteral("erase"));
    run.ok = ended && receiver.succeeded && same;
    if (!run.ok)
        std::printf("  the job did not flash the image (ended %d, succeeded %d, image equal %d)\n", ended,
                    receiver.succeeded, same);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchFigure::lineBuffered();
    QLoggingCategory::setFilterRules(QStringLiteral("quellan.*.debug=false"));
    QTemporaryDir dir;
    QByteArray bytes = QByteArray::fromHex("12345678");
    std::mt19937 random(1);
    QByteArray image;
    for (int i = 0; i < ImageLength; ++i)
        image.append(char(random() & 0xFF));
    bytes += image;
    const QString file = dir.filePath(QStringLiteral("bench.qfwb"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return 1;
    f.close();

    const double wire = wireMinimumSeconds();
    std::printf("flashing a %d KiB image (%d blocks of 128 bytes) into the simulated bootloader, five times "
                "(the last three take most of a minute each; their progress every 10 s)\n",
                ImageLength / 1024, Blocks);
    std::printf("wire minimum at 115200 baud: %.2f s (%.2f ms per block)\n", wire, wire * 1000 / Blocks);
    using BenchFigure::report;

    const Run unpaced = flash("unpaced", false, {}, file, image, dir.filePath(QStringLiteral("unpaced.bin")));
    bool allMet = report(unpaced.ok && unpaced.seconds < UnpacedTargetSeconds,
                         "  %.3f s, %.3f ms per block (target under %.1f s)", unpaced.seconds,
                         unpaced.seconds * 1000 / Blocks, UnpacedTargetSeconds);

    const Run paced = flash("paced", true, {}, file, image, dir.filePath(QStringLiteral("paced.bin")));
    const double ratio = paced.seconds / wire;
    allMet = report(paced.ok && ratio <= PacedTargetRatio,
                    "  %.3f s, %.3f ms per block, %.3fx the wire minimum (target within %.2fx)", paced.seconds,
                    paced.seconds * 1000 / Blocks, ratio, PacedTargetRatio)
        && allMet;

    // Behind the adapter every request waits for its answer a round trip longer: the time of the quick erase
    // is a figure to watch, and the measure of the slower erases.
    const int loadTarget = int(Blocks * LoadRequestsTargetRatio);
    auto loadsMet = [&](const Run &run) { return run.ok && run.loadRequests >= Blocks && run.loadRequests <= loadTarget; };
    const Run quick = flash("paced, adapter 16 ms each way, quick erase", true, {AdapterLatency}, file, image,
                            dir.filePath(QStringLiteral("adapter.bin")));
    std::printf("  %.3f s, %.2fx the wire minimum (no target: the measure of the slower erases below)\n",
                quick.seconds, quick.seconds / wire);
    allMet = report(loadsMet(quick), "  %d LoadData requests (target %d to %d)", quick.loadRequests, Blocks, loadTarget)
        && allMet;

    const Run slow = flash("paced, adapter 16 ms each way, 500 ms erase", true,
                           {AdapterLatency, QStringLiteral("boot erasetime 500")}, file, image,
                           dir.filePath(QStringLiteral("erase.bin")));
    const double slowRatio = slow.seconds / quick.seconds;
    allMet = report(slow.ok && quick.ok && slowRatio <= SlowEraseTargetRatio,
                    "  %.3f s, %.3fx the quick-erase figure (target at most %.2fx)", slow.seconds, slowRatio,
                    SlowEraseTargetRatio)
        && allMet;
    allMet = report(loadsMet(slow), "  %d LoadData requests (target %d to %d)", slow.loadRequests, Blocks, loadTarget)
        && allMet;

    const Run real = flash("paced, adapter 16 ms each way, 2 s erase", true,
                           {AdapterLatency, QStringLiteral("boot erasetime 2000")}, file, image,
                           dir.filePath(QStringLiteral("erase2s.bin")));
    const double realTarget = quick.seconds + RealEraseTargetExtraSeconds;
    allMet = report(real.ok && quick.ok && real.seconds <= realTarget,
                    "  %.3f s (target at most %.3f s, the quick-erase figure plus %.0f s)", real.seconds, realTarget,
                    RealEraseTargetExtraSeconds)
        && allMet;
    allMet = report(real.ok && real.eraseRequests >= 1 && real.eraseRequests <= RealEraseRequestsTarget,
                    "  %d EraseFlash requests (target 1 to %d)", real.eraseRequests, RealEraseRequestsTarget)
        && allMet;
    return allMet ? 0 : 1;
}
