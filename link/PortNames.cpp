#include "PortNames.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

#ifndef Q_OS_WIN
namespace {

// Whether the node `st` describes is a terminal device, its class looked up under `sysfs`.
bool isSerialNode(const struct stat &st, const QString &sysfs)
{
    if (!S_ISCHR(st.st_mode))
        return false;
    const unsigned int maj = major(st.st_rdev), min = minor(st.st_rdev);
    if (maj >= 136 && maj <= 143)
        return true;  // pseudo-terminal slaves
    // Major 5 belongs to the tty class too, but its nodes are no ports: /dev/tty (whatever terminal the
    // opener runs in), /dev/console and /dev/ptmx (each open creates a new pseudo-terminal).
    if (maj == 5)
        return false;
    const QString subsystem =
        QFileInfo(QStringLiteral("%1/dev/char/%2:%3/subsystem").arg(sysfs).arg(maj).arg(min)).canonicalFilePath();
    return subsystem.endsWith(QLatin1String("/class/tty"));
}

// Where the system lists its device classes.
QString systemSysfs()
{
    return QStringLiteral("/sys");
}

// The group a device node belongs to (dialout, uucp).
QString groupOf(const struct stat &st)
{
    const group *grp = ::getgrgid(st.st_gid);
    return grp ? QString::fromLocal8Bit(grp->gr_name) : QString::number(st.st_gid);
}

// Who may open a device node, for the log of a refused open: "owner root, group dialout, mode 0660".
QString accessOf(const struct stat &st)
{
    const passwd *user = ::getpwuid(st.st_uid);
    return QStringLiteral("owner %1, group %2, mode %3")
            .arg(user ? QString::fromLocal8Bit(user->pw_name) : QString::number(st.st_uid), groupOf(st),
                 QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
}

// Whether this process may open the node for reading and writing, as the open itself judges (effective
// user, groups and capabilities).
bool mayOpen(const QString &path)
{
    return ::faccessat(AT_FDCWD, path.toLocal8Bit().constData(), R_OK | W_OK, AT_EACCESS) == 0;
}

} // namespace
#endif

bool isSerialDevice(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    return isSerialDevice(path, systemSysfs());
#endif
}

bool isSerialDevice(const QString &path, const QString &sysfs)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(sysfs);
    return true;
#else
    // Only stat: opening a real adapter here would toggle its modem lines, and opening some other
    // character device (a watchdog, say) can do harm of its own.
    struct stat st;
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 && isSerialNode(st, sysfs);
#endif
}

QString OpenFailure::logLine() const
{
    if (kind == NotSerialDevice)
        return QStringLiteral("refusing to open %1: not a serial device").arg(device);
    QString line = QStringLiteral("cannot open %1: %2").arg(device, reason);
    if (!access.isEmpty())
        line += QStringLiteral(" (%1)").arg(access);
    return line;
}

bool openSerialDevice(QSerialPort &port, const QString &device, OpenFailure *failure)
{
    port.setPortName(device);
    port.setBaudRate(QSerialPort::Baud115200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    *failure = OpenFailure();
    failure->device = device;
#ifndef Q_OS_WIN
    struct stat st;
    if (::stat(device.toLocal8Bit().constData(), &st) != 0) {
        const int error = errno;
        failure->kind = error == ENOENT || error == ENOTDIR ? OpenFailure::NotFound
                : error == EACCES                       ? OpenFailure::PermissionDenied
                                                        : OpenFailure::OtherFailure;
        failure->reason = QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    if (!isSerialNode(st, systemSysfs())) {
        failure->kind = OpenFailure::NotSerialDevice;
        failure->reason = QStringLiteral("not a serial device");
        return false;
    }
#endif
    if (port.open(QIODevice::ReadWrite))
        return true;
    failure->reason = port.errorString();
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        failure->kind = OpenFailure::NotFound;
        break;
    case QSerialPort::PermissionError:
#ifdef Q_OS_WIN
        // Windows denies access to a port that another program has open.
        failure->kind = OpenFailure::Busy;
#else
        // Qt reports both "Permission denied" and "Device or resource busy" (a port opened for exclusive
        // use, or locked by another program) as a permission error. The node's own rights tell them apart;
        // only a refusal by those rights is about who may open it.
        if (mayOpen(device)) {
            failure->kind = OpenFailure::Busy;
            // Qt's words for a port another program has locked speak of permission; say what it is.
            const QString busy = QString::fromLocal8Bit(std::strerror(EBUSY));
            if (failure->reason != busy)
                failure->reason = QStringLiteral("%1 (%2)").arg(busy, failure->reason);
        } else {
            failure->kind = OpenFailure::PermissionDenied;
            // Joining the node's group helps where that group may read and write it; but nobody is to be
            // told to join root's own group (gid 0), whatever the node's mode: such a node counts as closed.
            if (st.st_gid != 0 && (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP))
                failure->group = groupOf(st);
            failure->access = accessOf(st);
        }
#endif
        break;
    default:
        failure->kind = OpenFailure::OtherFailure;
        break;
    }
    return false;
}

bool openSerialDevice(QSerialPort &port, const QString &device, QString *failure)
{
    OpenFailure why;
    const bool opened = openSerialDevice(port, device, &why);
    if (!opened)
        *failure = why.logLine();
    return opened;
}

} // namespace PortNames
