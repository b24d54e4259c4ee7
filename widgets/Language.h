#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The user-interface language of the main program, read from "sys.ini" once at start-up. The feedback
// program reads the same key and follows the same locale.
namespace Language {
enum Value : quint8 { English = 0, Chinese = 1 };

// The key of "sys.ini" that both programs read their language from.
inline const QString SettingsKey = QStringLiteral("System/lang");

// The locale the program's numbers follow: that of its language, not the system's. Both languages write
// a decimal point, so a voltage box shows 7.30 and takes "12.34" on every machine; a value other than
// English and Chinese leaves the texts English, and so the numbers.
QLocale locale(quint8 language);

// Called first in main(), before the application object: makes the locale of the language saved in
// "sys.ini" beside the program (`argv0`) the process's own. Qt takes the system's locale from the
// environment once, and some of its own widgets follow that one rather than the program's: a file dialog
// writes its dates by it. The programs the process starts inherit it.
void setProcessLocale(const char *argv0);
}

// Holds the low 8 bits of "System/lang"; values other than English and Chinese mean neither.
extern quint8 g_language;
