#include "FtpSettings.h"

#include "RegularFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The content of the settings file, read on the calling thread without ever waiting, and at most one byte
// more than the bound, so that a file that grows after it was looked at is refused too. False with an
// empty problem when there is no such file; false with the reason when it is there but not read.
bool readSettingsFile(const QString &path, QByteArray &content, QString &problem)
{
    QString why;
    if (RegularFile::read(path, FtpSettings::MaxFileBytes, content, why))
        return true;
    if (!why.isEmpty())
        problem = FtpSettings::tr("Cannot read %1: %2").arg(path, why);
    return false;
}

// The text of a value, or false in `readable` when its bytes are not UTF-8.
QString utf8Value(const QByteArray &bytes, bool &readable)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    readable = !utf8.hasError();
    return text;
}

} // namespace

QString FtpSettings::defaultFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini");
}

FtpSettings FtpSettings::load(const QString &iniFile)
{
    FtpSettings s;
    s.file = iniFile;
    // No file at all is no server set; a file that is there but is not read is said to be so.
    QByteArray content;
    if (!readSettingsFile(iniFile, content, s.readProblem))
        return s;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);

    bool inFtp = false;
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            inFtp = trimmed == "[Ftp]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inFtp || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1);
        bool readable = true;
        if (key == "Server") {
            s.server = QString::fromUtf8(value).trimmed();
        } else if (key == "Port") {
            const QByteArray port = value.trimmed();
            bool ok = true;
            s.port = port.isEmpty() ? 21 : port.toInt(&ok);
            s.portValid = ok && s.port >= 1 && s.port <= 65535;
        } else if (key == "User") {
            s.user = utf8Value(value, readable);
            s.userReadable = readable;
            s.userSet = true;
        } else if (key == "Password") {
            s.password = utf8Value(value, readable);
            s.passwordReadable = readable;
            s.passwordSet = true;
        }
    }
    return s;
}

QString FtpSettings::connectProblem() const
{
    if (!readProblem.isEmpty())
        return readProblem;
    if (server.isEmpty())
        return tr("No server set (Ftp/Server in %1)").arg(file);
    if (!portValid)
        return tr("The port must be a number from 1 to 65535 (Ftp/Port in %1)").arg(file);
    QUrl url;
    url.setHost(server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return tr("The server is no valid host name or address (Ftp/Server in %1)").arg(file);
    return QString();
}

bool holdsLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

QString FtpSettings::accountProblem() const
{
    if (!userSet)
        return tr("No user name set (Ftp/User in %1)").arg(file);
    if (!passwordSet)
        return tr("No password set (Ftp/Password in %1)").arg(file);
    if (!userReadable)
        return tr("The user name is not UTF-8 text (Ftp/User in %1)").arg(file);
    if (!passwordReadable)
        return tr("The password is not UTF-8 text (Ftp/Password in %1)").arg(file);
    if (user.toUtf8().size() > MaxAccountBytes)
        return tr("The user name is longer than %1 bytes of UTF-8, the most libcurl sends "
                  "(Ftp/User in %2)").arg(QString::number(MaxAccountBytes), file);
    if (password.toUtf8().size() > MaxAccountBytes)
        return tr("The password is longer than %1 bytes of UTF-8, the most libcurl sends "
                  "(Ftp/Password in %2)").arg(QString::number(MaxAccountBytes), file);
    if (holdsLineBreak(user))
        return tr("The user name holds a line break or a NUL character (Ftp/User in %1)").arg(file);
    if (holdsLineBreak(password))
        return tr("The password holds a line break or a NUL character (Ftp/Password in %1)").arg(file);
    return QString();
}
