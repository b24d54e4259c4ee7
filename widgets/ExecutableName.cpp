/*
 * Adds the platform's suffix to a program's base name and, for a full path, the application's
 * directory.
 */
#include "ExecutableName.h"

#include <QCoreApplication>

QString executableFileName(const QString &baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString applicationProgramPath(const QString &baseName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + executableFileName(baseName);
}
