/*
 * Runs the script as a child process and talks to it line by line over its standard streams.
 * start() blocks until the port is known; after that tell() writes commands and lines() returns
 * what the script has printed so far. Both readers go through readLines(), which turns raw output
 * into complete lines.
 */
#include "PythonServer.h"

#include <QDeadlineTimer>

bool PythonServer::start(const char *what, const QString &script, const QStringList &args, const QByteArray &input)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + args);
    if (!process.waitForStarted(20000)) {
        qWarning("cannot start /usr/bin/python3: %s", qPrintable(process.errorString()));
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        process.waitForReadyRead(100);
        readLines();
        for (qsizetype i = 0; i < received.size(); ++i) {
            if (received.at(i).startsWith(QLatin1String("PORT "))) {
                // "PORT 8080" gives 8080; text that is no number gives 0 and so false.
                serverPort = quint16(received.takeAt(i).mid(5).toUInt());
                return serverPort != 0;
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    qWarning("the %s server did not start", what);
    return false;
}

void PythonServer::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void PythonServer::tell(const QByteArray &line)
{
    process.write(line + '\n');
    process.waitForBytesWritten(5000);
}

QStringList PythonServer::lines()
{
    process.waitForReadyRead(0);
    readLines();
    return received;
}

void PythonServer::readLines()
{
    partial += process.readAllStandardOutput();
    qsizetype end;
    // Output may arrive in pieces: "ab\ncd" yields "ab" and keeps "cd" until its line break comes.
    while ((end = partial.indexOf('\n')) >= 0) {
        received << QString::fromUtf8(partial.left(end));
        partial.remove(0, end + 1);
    }
}
