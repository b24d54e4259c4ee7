/*
 * Lets a test drive the program from outside: it answers dialogs while they block, prepares and
 * reads back the ini file, and waits on a link until enough has arrived. Pending modal handlers
 * are timers under one shared parent, so a single call can drop them together. The two link
 * helpers watch a signal through a connection that writes to a local variable, so they cut it
 * again before they return.
 */
#include "AssistantTestSupport.h"

#include "SimProcess.h"
#include "SysIni.h"
#include "Vexlink.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace AssistantTest {

namespace {

// Parent of the timers of pending modal handlers, so that they can be dropped together.
QObject &modalHandlers()
{
    static QObject owner;
    return owner;
}

} // namespace

void onModal(const std::function<bool(QWidget *)> &handler, int timeoutMs)
{
    auto *timer = new QTimer(&modalHandlers());
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    // The timer is also the context of the connection, so deleting the timer ends the calls to the
    // handler.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, elapsed, handler, timeoutMs] {
        QWidget *w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        // The handler is asked before the clock is read. A timeout ends the wait silently, so the
        // caller must check for itself that its handler did its work.
        if ((w && w->isVisible() && handler(w)) || elapsed->elapsed() > timeoutMs) {
            timer->stop();
            // Deletion waits for the event loop because this code still runs inside the timer's
            // own signal.
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void dropModalHandlers()
{
    // This deletes at once, so it must not be called from inside a handler, whose timer is still
    // emitting.
    qDeleteAll(modalHandlers().findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
}

void writeSysIni(const QVariantMap &values)
{
    const QString path = SysIni::path();
    // QFile::remove() cannot remove a directory, so one standing at this path is cleared first.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    QFile::remove(path);
    if (values.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

QVariant readSysIni(const QString &key)
{
    QSettings settings(SysIni::path(), QSettings::IniFormat);
    return settings.value(key);
}

bool sysIniContains(const QString &key)
{
    QSettings settings(SysIni::path(), QSettings::IniFormat);
    return settings.contains(key);
}

bool connectToSim(Vexlink *link, SimProcess &sim, int timeoutMs)
{
    bool downloaded = false;
    // Connected before the port is opened, so that an early download is not missed.
    const QMetaObject::Connection c =
        QObject::connect(link, &Vexlink::parametersChanged, [&downloaded] { downloaded = true; });
    link->setPortName(sim.ptyPath());
    if (!link->isRunning())
        link->start();
    link->connectCom();
    const bool ok = SimProcess::waitFor([&] { return downloaded && link->isConnected(); }, timeoutMs);
    QObject::disconnect(c);
    return ok;
}

bool waitForTelemetry(Vexlink *link, int count, int timeoutMs)
{
    // Counting starts at zero here, so cycles reported before the call do not count.
    int seen = 0;
    const QMetaObject::Connection c = QObject::connect(link, &Vexlink::telemetryChanged, [&seen] { ++seen; });
    const bool ok = SimProcess::waitFor([&] { return seen >= count; }, timeoutMs);
    QObject::disconnect(c);
    return ok;
}

bool hasOpenFile(const QString &path)
{
    // The canonical path is empty once the node is gone, so the path as given is compared too.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System is what brings entries that lead to device nodes into the listing.
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target || fd.symLinkTarget() == path)
            return true;
    }
    return false;
}

} // namespace AssistantTest
