#include "PortNames.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace PortNames {

Rule nativeRule()
{
#ifdef Q_OS_WIN
    return Rule::Windows;
#else
    return Rule::Posix;
#endif
}

bool isPortName(const QString &name, Rule rule)
{
    if (rule == Rule::Windows)
        return name.startsWith(QLatin1String("COM"), Qt::CaseSensitive);
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')))
        return !name.split(QLatin1Char('/')).contains(QLatin1String(".."));
    // A bare name is a device under /dev: no separators, no parent steps.
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

quint8 comNumber(const QString &name)
{
    bool ok = false;
    const uint n = name.mid(3).toUInt(&ok, 10);
    return ok ? quint8(n) : quint8(0);
}

QString deviceName(const QString &name, Rule rule)
{
    if (rule == Rule::Windows)
        return comNumber(name) >= 10 ? QStringLiteral("\\\\.\\") + name : name;
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return QStringLiteral("/dev/") + name;
}

QStringList extraPorts()
{
    QStringList ports;
    const QString value = qEnvironmentVariable("QUELLAN_EXTRA_PORTS");
    for (const QString &entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (entry.startsWith(QLatin1Char('/')) && isPortName(entry, Rule::Posix) && !ports.contains(entry))
            ports << entry;
    }
    return ports;
}

bool isDeviceNode(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    // Only stat: opening a real adapter here would toggle its modem lines.
    struct stat st;
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 && S_ISCHR(st.st_mode);
#endif
}

} // namespace PortNames
