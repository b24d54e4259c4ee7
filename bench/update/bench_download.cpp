// Downloads a 16 MiB firmware file (the most a download may be) from the tests' HTTP server on 127.0.0.1,
// as the firmware dialog does: over http, and over https with the tests' certificate authority. For each it
// prints the time, the longest the GUI thread went without running its timers, and how much the process's
// peak memory grew, against their targets. A first download, not counted, starts libcurl and TLS.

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

// One download; false when it failed or missed a target.
bool run(const char *what, const QString &baseUrl)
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
        std::printf("%-7s refused: %s\n", what, qPrintable(download.failureReason()));
        return false;
    }
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const qint64 longestPause = probe.longestMs();
    const qint64 growth = ProcessMemory::statusKiB("VmHWM:") - memoryBefore;
    const bool ok = download.outcome() == FirmwareDownload::Outcome::Ok;
    const double speed = FileBytes / 1048576.0 / seconds;
    std::printf("%-7s %s in %.2f s (%.0f MiB/s, target >= %.0f), longest GUI pause %lld ms (target <= %lld), "
                "peak memory +%lld KiB (target <= %lld)\n",
                what, ok ? "downloaded" : qPrintable(QStringLiteral("FAILED: ") + download.failureReason()), seconds,
                speed, SpeedTargetMiBps, longestPause, PauseTargetMs, growth, MemoryTargetKiB);
    QDir::setCurrent(QDir::tempPath());
    return ok && speed >= SpeedTargetMiBps && longestPause <= PauseTargetMs && growth <= MemoryTargetKiB;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HttpServerProcess server;
    if (!server.start())
        return 1;
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("big.qfwb")), QByteArray());
    server.behave(HttpServerProcess::firmwarePath(QStringLiteral("big.qfwb")),
                  QByteArray(R"({"generate": )") + QByteArray::number(FileBytes) + "}");
    HttpGet::setCertificateAuthorityFile(HttpServerProcess::certificateAuthority());
    // The first download also starts libcurl and TLS, once in the process: not counted.
    run("warm-up", server.tlsBaseUrl(QStringLiteral("good")));
    bool ok = run("http", server.baseUrl());
    ok = run("https", server.tlsBaseUrl(QStringLiteral("good"))) && ok;
    QFile::remove(UpdateServer::settingsFile());
    return ok ? 0 : 1;
}
