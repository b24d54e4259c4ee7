/*
 * Builds the update server's addresses from the installation's setting and decides which firmware
 * names may be used. Every address starts from baseAsUrl(), which reads and checks the setting at
 * each call. firmwareUrl() first puts the name through localFirmwareName(), which applies
 * isPlainFileName() to each segment; the same rules thus govern the remote path and the local file
 * name.
 */
#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace UpdateServer {

namespace {

// Starts with a slash because the base has its trailing ones removed, and ends with one because
// file names are appended directly.
const QString FirmwareUpdatePath = QStringLiteral("/QUELLAN_Velk/FirmwareUpdate/");
const QString UpdateConfigName = QStringLiteral("Quellan_M_updateConfig.xml");

// The base as a URL, or an invalid one.
QUrl baseAsUrl(const QString &iniFile)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    const QString value = ini.value(SettingsKey).toString().trimmed();
    if (value.isEmpty())
        return QUrl();
    QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return QUrl();
    QString path = url.path();
    // A path "/fw//" becomes "/fw", and "/" becomes empty, so adding FirmwareUpdatePath gives no
    // double slash.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

} // namespace

QString settingsFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/update.ini");
}

QString baseUrl(const QString &iniFile)
{
    const QUrl url = baseAsUrl(iniFile);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

bool isConfigured()
{
    return !baseUrl().isEmpty();
}

QUrl updateConfigUrl()
{
    QUrl url = baseAsUrl(settingsFile());
    if (!url.isValid())
        return QUrl();
    url.setPath(url.path() + FirmwareUpdatePath + UpdateConfigName);
    return url;
}

QString firmwareDirUrl()
{
    const QString base = baseUrl();
    return base.isEmpty() ? QString() : base + FirmwareUpdatePath;
}

QUrl firmwareUrl(const QString &name)
{
    if (localFirmwareName(name).isEmpty())
        return QUrl();
    QUrl url = baseAsUrl(settingsFile());
    if (!url.isValid())
        return QUrl();
    // Decoded mode: every character of the name is part of the path ("?", "#" and "%" included).
    url.setPath(url.path(QUrl::FullyDecoded) + FirmwareUpdatePath + name, QUrl::DecodedMode);
    return url;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    // Windows drops trailing dots and spaces, so such a name would be another file there.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    // Device names open the device on Windows, with any extension.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "con.txt" and "COM1" are refused; "console.bin" and "COM10" pass, since the device name must
    // be followed by a dot or the end.
    return !device.match(name).hasMatch();
}

QString localFirmwareName(const QString &name)
{
    // Empty segments are kept, so "", "/x" and "a//x" are refused and last() has a segment to
    // return. "v1/x.bin" gives "x.bin", as does "v2/x.bin".
    const QStringList segments = name.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (!isPlainFileName(segment))
            return QString();
    }
    return segments.last();
}

QString firmwareFolder()
{
    // Follows the working directory, unlike settingsFile(), and does not create the folder.
    return QDir::currentPath() + QStringLiteral("/firmware");
}

} // namespace UpdateServer
