/*
 * Defines the two logging categories; below warnings they are silent by default.
 */
#include "FeedbackLogging.h"

Q_LOGGING_CATEGORY(lcFeedback, "quellan.feedback", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFtp, "quellan.ftp", QtWarningMsg)
