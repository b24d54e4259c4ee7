#include "FtpSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

QString FtpSettings::defaultFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini");
}

FtpSettings FtpSettings::load(const QString &iniFile)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Ftp"));
    FtpSettings s;
    s.server = ini.value(QStringLiteral("Server")).toString().trimmed();
    const QVariant port = ini.value(QStringLiteral("Port"));
    if (port.isValid() && !port.toString().trimmed().isEmpty()) {
        bool ok = false;
        s.port = port.toString().trimmed().toInt(&ok);
        s.portValid = ok && s.port >= 1 && s.port <= 65535;
    }
    s.user = ini.value(QStringLiteral("User")).toString();
    s.password = ini.value(QStringLiteral("Password")).toString();
    return s;
}

QString FtpSettings::connectProblem() const
{
    if (server.isEmpty())
        return QStringLiteral("no server set (Ftp/Server in feedback.ini)");
    if (!portValid)
        return QStringLiteral("the port must be a number from 1 to 65535 (Ftp/Port in feedback.ini)");
    QUrl url;
    url.setHost(server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the server is no valid host name or address (Ftp/Server in feedback.ini)");
    return QString();
}

bool holdsLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

QString FtpSettings::accountProblem() const
{
    if (holdsLineBreak(user))
        return QStringLiteral("the user name holds a line break or a NUL character");
    if (holdsLineBreak(password))
        return QStringLiteral("the password holds a line break or a NUL character");
    return QString();
}
