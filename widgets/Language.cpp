#include "Language.h"

#include <QFileInfo>
#include <QSettings>

quint8 g_language = Language::English;

QLocale Language::locale(quint8 language)
{
    return language == Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
}

void Language::setProcessLocale(const char *argv0)
{
    // The program's folder, without the application object that would know it: the system's link to the
    // running executable where there is one, else the path the program was started by.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString folder = self.exists() ? self.canonicalPath()
                                         : QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    const QSettings settings(folder + QStringLiteral("/sys.ini"), QSettings::IniFormat);
    const quint8 language = quint8(settings.value(SettingsKey).toInt());
    // LC_ALL outranks every other locale variable. Where the C library lacks the locale it keeps "C", which
    // changes nothing for Qt: it reads the name itself, and takes text as UTF-8 either way.
    qputenv("LC_ALL", locale(language).name().toLatin1() + ".UTF-8");
}
