/*
 * Defines the update log category; by default, messages below warning level are dropped.
 */
#include "UpdateLog.h"

Q_LOGGING_CATEGORY(lcUpdate, "quellan.update", QtWarningMsg)
