#pragma once

#include <QLoggingCategory>

// The main program's log category; turn it on with QT_LOGGING_RULES="quellan.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
