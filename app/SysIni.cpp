/*
 * Writes single settings to the INI file, opening it anew for each write.
 */
#include "SysIni.h"

#include <QCoreApplication>
#include <QSettings>

namespace SysIni {

QString path()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/sys.ini");
}

bool writeValue(const QString &key, const QVariant &value)
{
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue(key, value);
    // Forces the write now, so that status() below reports its outcome.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace SysIni
