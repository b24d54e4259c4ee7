#pragma once

#include <QString>
#include <QtGlobal>

// The user-interface language of the main program, read once from "sys.ini" at start-up.
namespace Language {
enum Value : quint8 { English = 0, Chinese = 1 };
}

// Holds the low 8 bits of "System/lang"; values other than English and Chinese mean neither.
extern quint8 g_language;
