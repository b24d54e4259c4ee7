#include "TestLocale.h"

#include <QLocale>
#include <QtGlobal>

void pinTestLocale()
{
    // LC_ALL outranks LANG and every other LC_ variable; LANGUAGE would still pick message catalogues.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QLocale::setDefault(QLocale::c());
}

// Before the application object, which hands the environment's locale to the C library.
Q_CONSTRUCTOR_FUNCTION(pinTestLocale)
