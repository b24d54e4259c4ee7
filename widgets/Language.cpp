#include "Language.h"

quint8 g_language = Language::English;

QLocale Language::locale(quint8 language)
{
    return language == Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
}
