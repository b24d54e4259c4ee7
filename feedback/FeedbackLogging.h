#pragma once

#include <QLoggingCategory>

// Logging of the feedback program: its window and form, and the FTP upload. Passwords are never logged.
Q_DECLARE_LOGGING_CATEGORY(lcFeedback)
Q_DECLARE_LOGGING_CATEGORY(lcFtp)
