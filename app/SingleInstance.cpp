#include "SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include "AppLog.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif


SingleInstance::SingleInstance(const QString &key)
    : path(QDir::tempPath() + QLatin1Char('/') + key + QStringLiteral(".lock"))
    , lock(std::make_unique<QLockFile>(path))
{
    // Only a dead holder makes the lock stale, never its age: the assistant may run for days.
    lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (held)
        lock->unlock();
}

QString SingleInstance::defaultKey()
{
    QString program = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    program = program.toLower();
    const QString user = qEnvironmentVariable("USERNAME");
#else
    const QString user = QString::number(::getuid());
#endif
    const QByteArray hash = QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("QuellanAssistant-%1-%2").arg(QString::fromLatin1(hash.left(16)), user);
}

bool SingleInstance::isRunning()
{
    if (held)
        return false;
    if (lock->tryLock(0)) {
        held = true;
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return true;
    // The lock cannot be written at all (no temporary directory, no permission): a guard that cannot work
    // must not keep the user from the program.
    qCWarning(lcApp) << "single-instance lock unavailable:" << path;
    return false;
}
