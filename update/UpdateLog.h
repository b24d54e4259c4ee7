#pragma once

#include <QLoggingCategory>

// The update page's log category; turn it on with QT_LOGGING_RULES="quellan.update.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
