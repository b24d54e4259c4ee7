/*
 * Runs the test server as a child process and talks to it in two ways: files in the temporary
 * directory it serves, and the lines it logs. Ports, requests and aborted transfers are all found
 * by searching those lines by their first word, so start() must have succeeded before a lookup can
 * find anything. Lookups that find nothing return an empty string or 0 instead of waiting.
 */
#include "HttpServerProcess.h"

#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

bool HttpServerProcess::start(const QString &slowPrefix, int slowRate)
{
    QStringList args{QStringLiteral("--root"), dir.path()};
    if (!slowPrefix.isEmpty())
        args << QStringLiteral("--slow-prefix") << slowPrefix << QStringLiteral("--slow-rate") << QString::number(slowRate);
    args << QStringLiteral("--certs") << QStringLiteral(QUELLAN_TEST_CERTS);
    return server.start("HTTP", QStringLiteral(QUELLAN_HTTP_SERVER_SCRIPT), args);
}

QString HttpServerProcess::tlsBaseUrl(const QString &name)
{
    // The trailing space ends the name, so one certificate name cannot match a longer one that
    // begins with it.
    const QString prefix = QStringLiteral("TLS ") + name + QLatin1Char(' ');
    const QStringList lines = server.lines();
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            return QStringLiteral("https://127.0.0.1:") + line.mid(prefix.size());
    }
    return QString();
}

QString HttpServerProcess::certificateAuthority()
{
    return QStringLiteral(QUELLAN_TEST_CERTS "/ca.pem");
}

void HttpServerProcess::stop()
{
    server.stop();
}

void HttpServerProcess::put(const QString &path, const QByteArray &content)
{
    // Missing folders are created first, because opening a file for writing does not create them.
    // A failed write only logs a warning and the test goes on.
    const QString file = dir.filePath(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        qWarning("cannot write %s", qPrintable(file));
}

void HttpServerProcess::behave(const QString &path, const QByteArray &how)
{
    // The instructions lie beside the served file: for "a/b.xml" they are in "a/b.xml.how".
    // Removing them first makes an empty `how` a plain reset.
    QFile::remove(dir.filePath(path + QStringLiteral(".how")));
    if (!how.isEmpty())
        put(path + QStringLiteral(".how"), how);
}

void HttpServerProcess::remove(const QString &path)
{
    QFile::remove(dir.filePath(path));
    behave(path, QByteArray());
}

QStringList HttpServerProcess::requests()
{
    QStringList gets;
    const QStringList lines = server.lines();
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("GET ")))
            gets << line;
    }
    return gets;
}

bool HttpServerProcess::waitForRequests(int count, int timeoutMs)
{
    // The log is read again at each check, and requests made before this call count too.
    return SimProcess::waitFor([&] { return requests().size() >= count; }, timeoutMs);
}

bool HttpServerProcess::waitForAborted(const QString &path, int timeoutMs)
{
    // The whole line is compared, so `path` must be written exactly as the server logs it.
    const QString line = QStringLiteral("ABORTED ") + path;
    return SimProcess::waitFor([&] { return server.lines().contains(line); }, timeoutMs);
}

quint16 HttpServerProcess::silentPort()
{
    const QStringList lines = server.lines();
    for (const QString &line : lines) {
        // The prefix with its space is 7 characters long, so "SILENT 40123" gives 40123.
        if (line.startsWith(QLatin1String("SILENT ")))
            return quint16(line.mid(7).toUInt());
    }
    return 0;
}

quint16 HttpServerProcess::handshakePort(const QString &how)
{
    const QString prefix = QStringLiteral("HANDSHAKE ") + how + QLatin1Char(' ');
    const QStringList lines = server.lines();
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            return quint16(line.mid(prefix.size()).toUInt());
    }
    return 0;
}

quint16 HttpServerProcess::closedPort()
{
    // Port 0 lets the system choose a free port, which is released again before it is returned.
    // Nothing reserves it afterwards, so use it promptly.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
