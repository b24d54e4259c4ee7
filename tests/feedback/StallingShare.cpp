/*
 * Runs the share as a child process and talks to it in lines: commands go to its standard input,
 * replies are collected in `said` and consumed by waitForLine(). start() must have succeeded
 * before the other calls make sense.
 */
#include "StallingShare.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

StallingShare::~StallingShare()
{
    end();
}

bool StallingShare::start(const QString &fileName, const QByteArray &content, QString &why)
{
    name = fileName;
    const QString source = scratch.filePath(QStringLiteral("content"));
    QFile file(source);
    if (!scratch.isValid() || !QDir().mkpath(scratch.filePath(QStringLiteral("share"))) || !file.open(QIODevice::WriteOnly)
        || file.write(content) != content.size()) {
        why = QStringLiteral("cannot write the share's content");
        return false;
    }
    // Flushes the content to disk before the daemon is given the file.
    file.close();
    daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon.start(QStringLiteral(QUELLAN_STALLING_SHARE), {scratch.filePath(QStringLiteral("share")), name, source});
    // Mounting takes milliseconds; the bound leaves room for a loaded machine.
    if (!waitForLine("ready", 10000)) {
        why = QString::fromLocal8Bit(said.trimmed());
        if (why.isEmpty())
            why = QStringLiteral("stalling_share did not start: ") + daemon.errorString();
        end();
        return false;
    }
    return true;
}

QString StallingShare::path() const
{
    // Goes through the daemon's own root, where its mount is visible: process 12 and directory
    // /tmp/x give /proc/12/root/tmp/x/share/ and the name.
    return QStringLiteral("/proc/%1/root%2/%3").arg(daemon.processId()).arg(scratch.filePath(QStringLiteral("share")), name);
}

bool StallingShare::stall()
{
    daemon.write("stall\n");
    return waitForLine("stalled", 10000);
}

bool StallingShare::waitForHeldRead(int ms)
{
    return waitForLine("held", ms);
}

void StallingShare::end()
{
    if (daemon.state() == QProcess::NotRunning)
        return;
    daemon.kill();
    daemon.waitForFinished(10000);
}

bool StallingShare::waitForLine(const QByteArray &line, int ms)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        said += daemon.readAllStandardOutput();
        const qsizetype at = said.indexOf(line + '\n');
        // Accepts the text only as a whole line, not as the tail of a longer one.
        if (at >= 0 && (at == 0 || said.at(at - 1) == '\n')) {
            // Earlier unread lines are dropped too: waiting for "held" in "stalled\nheld\n" leaves
            // nothing.
            said.remove(0, at + line.size() + 1);
            return true;
        }
        // Checked after the search, so even a wait of 0 ms finds a line that has already arrived.
        if (said.startsWith("unavailable") || daemon.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // The test's own events go on meanwhile (a form deciding a picture, say).
        QTest::qWait(10);
    }
}
