#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The user-interface language of the main program, read from "sys.ini" once at start-up.
namespace Language {
enum Value : quint8 { English = 0, Chinese = 1 };

// The locale the program's numbers follow: that of its language, not the system's. Both languages write
// a decimal point, so a voltage box shows 7.30 and takes "12.34" on every machine; a value other than
// English and Chinese leaves the texts English, and so the numbers.
QLocale locale(quint8 language);
}

// Holds the low 8 bits of "System/lang"; values other than English and Chinese mean neither.
extern quint8 g_language;
