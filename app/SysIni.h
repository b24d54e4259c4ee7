#pragma once

#include "Language.h"

#include <QString>
#include <QVariant>

// The settings file "sys.ini" beside the program (INI format, group "System"). The feedback program reads
// its "lang" key too.
namespace SysIni {

inline const QString LangKey = Language::SettingsKey;
inline const QString PortKey = QStringLiteral("System/Port");

// The application directory + "/sys.ini".
QString path();

// Opens the file, writes one key and closes it again. False when the file could not be written.
bool writeValue(const QString &key, const QVariant &value);

} // namespace SysIni
