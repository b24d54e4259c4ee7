// Downloads a 16 MiB firmware file (the most a download may be) from the tests' HTTP server on 127.0.0.1,
// as the firmware dialog does: over http, and over https with the tests' certificate authority. For each it
// prints the time, the longest the GUI thread went without running its timers, and how much the process's
// peak memory grew, against their targets. A first download, not counted, starts libcurl and TLS.

#include "BenchFigure.h"
#include "FirmwareDownload.h"
#include "HttpGet.h"
#include "HttpServerProcess.h"
#include "PauseProbe.h"
#include "ProcessMemory.h"
#include "UpdateServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 FileBytes = FirmwareDownload::MaxFirmwareSize;
constexpr qint64 PauseTargetMs = 100;
constexpr qint64 MemoryTargetKiB = 4 * 1024;
constexpr double SpeedTargetMiBps = 10.0;

// One download; false when it failed or missed a target. A download that is not `judged` (the warm-up) prints
// its figures without targets.
bool run(const char *what, const QString &baseUrl, bool judged = true)
{
    QSettings(UpdateServer::settingsFile(), QSettings::IniFormat).setValue(UpdateServer::SettingsKey, baseUrl);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    const qint64 memoryBefore = ProcessMemory::statusKiB("VmRSS:");
    ProcessMemory::resetPeak();

    FirmwareDownload download;
    QEventLoop loop;
    QObject::connect(&download, &FirmwareDownload::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    PauseProbe probe;
    if (!download.start(QStringLiteral("big.qfwb"), FileBytes)) {
        std::printf("%-7s download refused: %s\n", what, qPrintable(download.failureReason()));
        return false;
    }
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const qint64 longestPause = probe.longestMs();
    const qint64 growth = ProcessMemory::statusKiB("VmHWM:") - memoryBefore;
    const bool ok = download.outcome() == FirmwareDownload::Outcome::Ok;
    const double speed = FileBytes / 1048576.0 / seconds;
    QDir::setCurrent(QDir::tempPath());
    if (!ok) {
        std::printf("%-7s download failed: %s\n", what, qPrintable(download.failureReason()));
        return false;
    }
    if (!judged) {
        std::printf("%-7s %lld MiB in %.2f s, longest GUI pause %lld ms, peak memory +%lld KiB (not judged: it starts "
                    "libcurl and TLS)\n",
                    what, FileBytes / 1048576, seconds, longestPause, growth);
        return true;
    }
    bool met = BenchFigure::report(speed >= SpeedTargetMiBps, "%-7s %-20s %6.0f MiB/s  (target >= %.0f MiB/s; %lld MiB in %.2f s)",
                                   what, "download speed", speed, SpeedTargetMiBps, FileBytes / 1048576, seconds);
    met = BenchFigure::report(longestPause <= PauseTargetMs, "%-7s %-20s %6lld ms     (target <= %lld ms)", what,
                              "longest GUI pause", longestPause, PauseTargetMs)
        && met;
    met = BenchFigure::report(growth <= MemoryTargetKiB, "%-7s %-20s %6lld KiB    (target <= %lld KiB)", what,
                              "peak memory growth", growth, MemoryTargetKiB)
        && met;
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchFigure::lineBuffered();
    HttpServerProcess server;
    if (!server.start()) {
        std::printf("the tests' HTTP server did not start\n");
        return 1;
    }
    std::printf("downloading a %lld MiB firmware file from the tests' HTTP server on 127.0.0.1, over http and https\n",
                FileBytes / 1048576);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("big.qfwb")), QByteArray());
    server.behave(HttpServerProcess::firmwarePath(QStringLiteral("big.qfwb")),
                  QByteArray(R"({"generate": )") + QByteArray::number(FileBytes) + "}");
    HttpGet::setCertificateAuthorityFile(HttpServerProcess::certificateAuthority());
    // The first download also starts libcurl and TLS, once in the process: not counted.
    run("warm-up", server.tlsBaseUrl(QStringLiteral("good")), false);
    bool ok = run("http", server.baseUrl());
    ok = run("https", server.tlsBaseUrl(QStringLiteral("good"))) && ok;
    QFile::remove(UpdateServer::settingsFile());
    return ok ? 0 : 1;
}
