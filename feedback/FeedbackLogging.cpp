#include "FeedbackLogging.h"

Q_LOGGING_CATEGORY(lcFeedback, "quellan.feedback")
Q_LOGGING_CATEGORY(lcFtp, "quellan.ftp")
