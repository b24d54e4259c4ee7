#pragma once

#include <QString>

class QApplication;

// The main program after its application object exists: the single-instance check, the application-wide
// settings, the splash screen, the main window and the event loop. Returns the program's exit code: 0 when
// another instance runs (after its notice), otherwise the event loop's result. `instanceKey` names the
// single-instance lock (SingleInstance::defaultKey() for the installed program).
int runAssistant(QApplication &app, const QString &instanceKey);
