#include "FtpServerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

FtpServerProcess::FtpServerProcess()
{
    auto token = [] {
        return QString::number(QRandomGenerator::system()->generate64(), 36);
    };
    account = QStringLiteral("fb") + token();
    secret = token() + token();
}

FtpServerProcess::~FtpServerProcess()
{
    stop();
}

bool FtpServerProcess::start(const Options &options)
{
    QStringList args{QStringLiteral(QUELLAN_FTP_SERVER_SCRIPT), QStringLiteral("--root"), dir.path(),
                     QStringLiteral("--perm"), options.perm};
    if (!options.stall.isEmpty())
        args << QStringLiteral("--stall") << options.stall;
    if (options.paceBytesPerSecond > 0)
        args << QStringLiteral("--pace") << QString::number(options.paceBytesPerSecond);
    if (!options.loginDir.isEmpty())
        args << QStringLiteral("--login-dir") << options.loginDir;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process.waitForStarted(20000)) {
        qWarning("cannot start /usr/bin/python3: %s", qPrintable(process.errorString()));
        return false;
    }
    // The account goes through standard input, which stays open: the server ends when it closes.
    process.write((account + QLatin1Char('\n') + secret + QLatin1Char('\n')).toUtf8());
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        process.waitForReadyRead(100);
        readLines();
        for (const QString &line : std::as_const(lines)) {
            if (line.startsWith(QLatin1String("PORT "))) {
                serverPort = quint16(line.mid(5).toUInt());
                return serverPort != 0;
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    qWarning("the FTP server did not start");
    return false;
}

void FtpServerProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void FtpServerProcess::readLines()
{
    partial += process.readAllStandardOutput();
    qsizetype end;
    while ((end = partial.indexOf('\n')) >= 0) {
        lines << QString::fromUtf8(partial.left(end));
        partial.remove(0, end + 1);
    }
}

QStringList FtpServerProcess::events()
{
    process.waitForReadyRead(0);
    readLines();
    return lines;
}

int FtpServerProcess::countEvents(const QString &prefix)
{
    int n = 0;
    for (const QString &line : events())
        n += line.startsWith(prefix) ? 1 : 0;
    return n;
}

bool FtpServerProcess::waitForEvent(const QString &prefix, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (countEvents(prefix) > 0)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return countEvents(prefix) > 0;
}

void FtpServerProcess::writeSettings() const
{
    writeSettings(QStringLiteral("127.0.0.1"), QString::number(serverPort), account, secret);
}

void FtpServerProcess::writeSettings(const QString &server, const QString &port, const QString &user,
                                     const QString &password)
{
    QSettings ini(QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini"), QSettings::IniFormat);
    ini.clear();
    ini.beginGroup(QStringLiteral("Ftp"));
    ini.setValue(QStringLiteral("Server"), server);
    if (!port.isEmpty())
        ini.setValue(QStringLiteral("Port"), port);
    ini.setValue(QStringLiteral("User"), user);
    ini.setValue(QStringLiteral("Password"), password);
    ini.endGroup();
    ini.sync();
}
