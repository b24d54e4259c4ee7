#pragma once

#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

// The processes a process has started and not yet reaped, as Linux lists them: a child still running and
// one that has ended but was never waited for (a zombie) alike.
namespace ChildProcesses {

// The fields of /proc/PID/stat after the command's name: state, parent, ...; empty when there is no such
// process.
inline QList<QByteArray> statusOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

inline QList<qint64> of(qint64 parent = ::getpid())
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && statusOf(pid).value(1).toLongLong() == parent)
            children.append(pid);
    }
    return children;
}

// Whether `pid` is still a process that runs (or sleeps): not gone, not a zombie.
inline bool running(qint64 pid)
{
    const QByteArray state = statusOf(pid).value(0);
    return !state.isEmpty() && state != "Z" && state != "X";
}

} // namespace ChildProcesses
