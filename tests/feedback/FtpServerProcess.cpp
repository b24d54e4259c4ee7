/*
 * Runs a server script as a child process and writes the settings file that points the feedback
 * program at it. The constructor makes up an account, start() hands it to the script along with
 * the options turned into arguments, and the event functions search the lines gathered from the
 * script. A password in the options replaces the made-up one in start(), so the settings are to be
 * written after that.
 */
#include "FtpServerProcess.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QFile>
#include <QThread>

FtpServerProcess::FtpServerProcess()
{
    auto token = [] {
        return QString::number(QRandomGenerator::system()->generate64(), 36);
    };
    account = QStringLiteral("fb") + token();
    secret = token() + token();
}

bool FtpServerProcess::start(const Options &options)
{
    QStringList args{QStringLiteral("--root"), dir.path(), QStringLiteral("--perm"), options.perm};
    if (!options.stall.isEmpty())
        args << QStringLiteral("--stall") << options.stall;
    if (!options.hold.isEmpty())
        args << QStringLiteral("--hold") << options.hold;
    if (options.paceBytesPerSecond > 0)
        args << QStringLiteral("--pace") << QString::number(options.paceBytesPerSecond);
    if (!options.loginDir.isEmpty())
        args << QStringLiteral("--login-dir") << options.loginDir;
    // Kept in the member, not just passed on, so that password() and writeSettings() give the one
    // the server was started with.
    if (!options.password.isEmpty())
        secret = options.password;
    // The account goes through standard input, which stays open: the server ends when it closes.
    return server.start("FTP", QStringLiteral(QUELLAN_FTP_SERVER_SCRIPT), args,
                        (account + QLatin1Char('\n') + secret + QLatin1Char('\n')).toUtf8());
}

void FtpServerProcess::stop()
{
    server.stop();
}

QStringList FtpServerProcess::events()
{
    return server.lines();
}

int FtpServerProcess::countEvents(const QString &prefix)
{
    int n = 0;
    for (const QString &line : events())
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

// Looks through the event lines from the first one on, so an event that came before the call
// satisfies it at once.
bool FtpServerProcess::waitForEvent(const QString &prefix, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (countEvents(prefix) > 0)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // A last look for an event that came in during the final turn; with a timeout of 0 it is the
    // sole one.
    return countEvents(prefix) > 0;
}

void FtpServerProcess::writeSettings() const
{
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(server.port()), account, secret);
}

void FtpServerProcess::writeSettings(const QString &server, const QString &port, const QString &user,
                                     const QString &password)
{
    QString content = QStringLiteral("[Ftp]\nServer=") + server + QLatin1Char('\n');
    if (!port.isEmpty())
        content += QStringLiteral("Port=") + port + QLatin1Char('\n');
    content += QStringLiteral("User=") + user + QStringLiteral("\nPassword=") + password + QLatin1Char('\n');
    writeSettingsFile(content.toUtf8());
}

void FtpServerProcess::writeSettingsFile(const QByteArray &content)
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

// The given lines have to end with a line end, or the first comment would be joined to the last of
// them. Lines already longer than the size come back unchanged.
QByteArray FtpServerProcess::padded(QByteArray lines, qint64 size)
{
    // 2 + 77 + 1 = 80 bytes. From 30 bytes towards a size of 200, two of these reach 190; a third
    // would pass 200.
    const QByteArray comment = "# " + QByteArray(77, '-') + '\n';
    while (lines.size() + comment.size() <= size)
        lines += comment;
    // The rest becomes a shorter comment: with 10 bytes left, nine # and the line end; with one
    // byte left, the line end alone.
    if (lines.size() < size)
        lines += QByteArray(size - lines.size() - 1, '#') + '\n';
    return lines;
}
