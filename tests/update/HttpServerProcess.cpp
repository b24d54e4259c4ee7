#include "HttpServerProcess.h"

#include "SimProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

HttpServerProcess::HttpServerProcess() = default;

HttpServerProcess::~HttpServerProcess()
{
    stop();
}

bool HttpServerProcess::start(const QString &slowPrefix, int slowRate)
{
    QStringList args{QStringLiteral(QUELLAN_HTTP_SERVER_SCRIPT), QStringLiteral("--root"), dir.path()};
    if (!slowPrefix.isEmpty())
        args << QStringLiteral("--slow-prefix") << slowPrefix << QStringLiteral("--slow-rate") << QString::number(slowRate);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process.waitForStarted(20000)) {
        qWarning("cannot start /usr/bin/python3: %s", qPrintable(process.errorString()));
        return false;
    }
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        process.waitForReadyRead(100);
        readLines();
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("PORT "))) {
            serverPort = quint16(lines.takeFirst().mid(5).toUInt());
            return serverPort != 0;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    qWarning("the HTTP server did not start");
    return false;
}

void HttpServerProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void HttpServerProcess::put(const QString &path, const QByteArray &content)
{
    const QString file = dir.filePath(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        qWarning("cannot write %s", qPrintable(file));
}

void HttpServerProcess::remove(const QString &path)
{
    QFile::remove(dir.filePath(path));
}

void HttpServerProcess::readLines()
{
    partial += process.readAllStandardOutput();
    qsizetype end;
    while ((end = partial.indexOf('\n')) >= 0) {
        lines << QString::fromUtf8(partial.left(end));
        partial.remove(0, end + 1);
    }
}

QStringList HttpServerProcess::requests()
{
    readLines();
    QStringList gets;
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(QLatin1String("GET ")))
            gets << line;
    }
    return gets;
}

bool HttpServerProcess::waitForRequests(int count, int timeoutMs)
{
    return SimProcess::waitFor([&] { return requests().size() >= count; }, timeoutMs);
}

quint16 HttpServerProcess::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
