#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class SimProcess;
class Vexlink;

namespace AssistantTest {

// Calls `handler` from a timer with every dialog or pop-up menu that opens while some code blocks in its
// exec(), until the handler returns true (it has dealt with the one it waited for) or `timeoutMs` passes.
void onModal(const std::function<bool(QWidget *)> &handler, int timeoutMs = 20000);
// Forgets every handler given to onModal() that is still waiting.
void dropModalHandlers();

// Replaces "sys.ini" beside the test program with exactly these keys; an empty map removes the file.
void writeSysIni(const QVariantMap &values);
QVariant readSysIni(const QString &key);
bool sysIniContains(const QString &key);

// Opens the simulator's port on `link` and waits until the whole parameter block has arrived.
bool connectToSim(Vexlink *link, SimProcess &sim, int timeoutMs = 20000);

// Waits until `link` has reported `count` more telemetry cycles.
bool waitForTelemetry(Vexlink *link, int count = 2, int timeoutMs = 20000);

// True when this process still has a file descriptor open on `path` (a device such as a pty).
bool hasOpenFile(const QString &path);

} // namespace AssistantTest
