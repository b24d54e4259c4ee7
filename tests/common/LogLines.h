#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

// Collects, while it lives, the debug and info lines that the program's own logging categories
// ("quellan.*") let through; every message still goes on to the handler before it. The categories print
// warnings and above unless turned on, so with no logging rules set the list stays empty.
class LogLines
{
public:
    LogLines()
    {
        active() = this;
        previous = qInstallMessageHandler(&LogLines::handle);
    }
    ~LogLines()
    {
        qInstallMessageHandler(previous);
        active() = nullptr;
    }
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    // "category: text" of each line below warning level.
    QStringList belowWarning() const
    {
        QMutexLocker lock(&mutex);
        return lines;
    }

    // For initMain() of a test: the rules a test's environment may carry are dropped, so the
    // categories show what they print by default.
    static void dropLoggingRules()
    {
        qunsetenv("QT_LOGGING_RULES");
        qunsetenv("QT_LOGGING_CONF");
    }

private:
    static LogLines *&active()
    {
        static LogLines *current = nullptr;
        return current;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        LogLines *self = active();
        if (!self)
            return;
        if ((type == QtDebugMsg || type == QtInfoMsg) && context.category
            && std::strncmp(context.category, "quellan.", 8) == 0) {
            QMutexLocker lock(&self->mutex);
            self->lines << QLatin1String(context.category) + QStringLiteral(": ") + text;
        }
        self->previous(type, context, text);
    }

    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList lines;
};
