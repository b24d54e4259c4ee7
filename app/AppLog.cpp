/*
 * Defines the log category with warnings and above enabled by default.
 */
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "quellan.app", QtWarningMsg)
