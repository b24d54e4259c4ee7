/*
 * Starts the simulator, learns its terminal path from its "PTY" line and then steers it with text
 * commands. Its output grows into one list that is never trimmed, so an index taken with
 * lineCount() before an action marks where that action's lines begin. The waiting methods run the
 * Qt event loop meanwhile, so objects in the test's own thread keep working while the device
 * answers.
 */
#include "SimProcess.h"

#include <QCoreApplication>
#include <QThread>

SimProcess::SimProcess(const QStringList &extraArgs)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(QUELLAN_SIM_PATH), extraArgs);
    if (!process.waitForStarted(StartWaitMs))
        return;
    const int at = waitForLine(QRegularExpression(QStringLiteral("^PTY (.+)$")), StartWaitMs);
    if (at < 0)
        return;
    // Drops the four characters of "PTY ", leaving the path.
    path = output.at(at).mid(4);
    started = true;
}

SimProcess::~SimProcess()
{
    if (process.state() != QProcess::NotRunning) {
        process.write("quit\n");
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
}

void SimProcess::collect()
{
    partial += process.readAllStandardOutput();
    int nl;
    while ((nl = partial.indexOf('\n')) >= 0) {
        output << QString::fromUtf8(partial.left(nl));
        partial.remove(0, nl + 1);
    }
}

QStringList SimProcess::lines()
{
    collect();
    return output;
}

int SimProcess::lineCount()
{
    collect();
    return output.size();
}

bool SimProcess::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

int SimProcess::waitForLine(const QRegularExpression &pattern, int timeoutMs, int fromLine)
{
    int found = -1;
    // Kept across polls, so each line is matched once however long the wait lasts.
    int scanned = fromLine;
    waitFor(
        [&] {
            collect();
            for (; scanned < output.size(); ++scanned) {
                if (pattern.match(output.at(scanned)).hasMatch()) {
                    found = scanned;
                    return true;
                }
            }
            // An ended process prints nothing more, so the wait stops early and the result stays
            // -1. Its last lines were collected and scanned just above.
            if (process.state() == QProcess::NotRunning)
                return true;
            process.waitForReadyRead(1);
            return false;
        },
        timeoutMs);
    return found;
}

bool SimProcess::send(const QString &command, int timeoutMs)
{
    if (!started)
        return false;
    const int from = lineCount();
    const QString token = QString::number(++pingCounter);
    // The ping follows the command, so its PONG marks the end of the command's output. Each call
    // has a new number: a late "PONG 1" from a call that timed out cannot answer the ping of call
    // 2.
    process.write(command.toUtf8() + "\nping " + token.toUtf8() + "\n");
    const int pong = waitForLine(QRegularExpression(QStringLiteral("^PONG %1$").arg(token)), timeoutMs, from);
    if (pong < 0)
        return false;
    // Only lines between the start of this call and its PONG are searched, so an earlier command's
    // error does not fail this one.
    for (int i = from; i < pong; ++i) {
        if (output.at(i).startsWith(QLatin1String("ERR ")))
            return false;
    }
    return true;
}

QList<SimProcess::HostFrame> SimProcess::hostFrames(int fromLine)
{
    // The 32 hex digits decode to the 16 payload bytes; a line of any other shape is skipped.
    static const QRegularExpression re(QStringLiteral("^HOST cmd=(\\d+) head=(\\d+) payload=([0-9a-f]{32})$"));
    QList<HostFrame> frames;
    const QStringList all = lines();
    for (int i = fromLine; i < all.size(); ++i) {
        const QRegularExpressionMatch m = re.match(all.at(i));
        if (m.hasMatch())
            frames.append({m.captured(1).toInt(), m.captured(2).toInt(), QByteArray::fromHex(m.captured(3).toLatin1())});
    }
    return frames;
}

QByteArray SimProcess::image()
{
    // Taken before the request, so an IMAGE line from an earlier call is not returned. An empty
    // result means that the command failed or no such line came.
    const int from = lineCount();
    if (!send(QStringLiteral("image")))
        return {};
    const QStringList all = lines();
    for (int i = from; i < all.size(); ++i) {
        if (all.at(i).startsWith(QLatin1String("IMAGE ")))
            return QByteArray::fromHex(all.at(i).mid(6).toLatin1());
    }
    return {};
}

QStringList SimProcess::matchingLines(const QRegularExpression &pattern, int fromLine)
{
    QStringList found;
    const QStringList all = lines();
    for (int i = fromLine; i < all.size(); ++i) {
        if (pattern.match(all.at(i)).hasMatch())
            found << all.at(i);
    }
    return found;
}

int SimProcess::countLines(const QRegularExpression &pattern, int fromLine)
{
    return int(matchingLines(pattern, fromLine).size());
}
