// The single-instance guard: a live first instance is seen; one that crashed does not lock users out.

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// Serves as switch and message at once: a process that finds it set acts as the lock holder in
// main() and uses its value as the key.
const char HoldVariable[] = "QUELLAN_TEST_HOLD_LOCK";

// The process id keeps runs side by side apart, and `what` separates the locks within a run:
// process 4711 and "live" give QuellanAssistantTest-4711-live.
QString uniqueKey(const char *what)
{
    return QStringLiteral("QuellanAssistantTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(what));
}
} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondInstanceSeesTheFirst();
    void crashedInstanceIsTakenOver();
};

void tst_SingleInstance::secondInstanceSeesTheFirst()
{
    const QString key = uniqueKey("live");
    auto *first = new SingleInstance(key);
    QVERIFY(!first->isRunning());
    QVERIFY(!first->isRunning());  // asking again keeps the lock
    SingleInstance second(key);
    QVERIFY(second.isRunning());
    SingleInstance other(uniqueKey("other"));
    QVERIFY(!other.isRunning());
    // `second` was refused above and asks again below, so a refusal must not be remembered once
    // the owner has gone.
    delete first;
    QVERIFY(!QFile::exists(second.lockFilePath()));
    QVERIFY(!second.isRunning());
}

void tst_SingleInstance::crashedInstanceIsTakenOver()
{
    const QString key = uniqueKey("crashed");
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child has another process id, so it is handed the finished key.
    env.insert(QLatin1String(HoldVariable), key);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(holder.waitForStarted(10000));
    QByteArray said;
    // Output may arrive in pieces, hence the +=. HELD is printed only once the child has the lock.
    QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAllStandardOutput()).contains("HELD"), 20000);

    {
        SingleInstance second(key);
        QVERIFY(second.isRunning());
    }
    holder.kill();  // no chance to let go of the lock
    QVERIFY(holder.waitForFinished(10000));
    SingleInstance next(key);
    // Looked at before isRunning(), to prove that the killed holder's file really was in the way.
    QVERIFY(QFile::exists(next.lockFilePath()));
    QVERIFY(!next.isRunning());
    SingleInstance afterNext(key);
    QVERIFY(afterNext.isRunning());
}

int main(int argc, char **argv)
{
    const QByteArray hold = qgetenv(HoldVariable);
    if (!hold.isEmpty()) {
        // The first instance of crashedInstanceIsTakenOver: takes the lock and waits to be killed.
        QCoreApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(hold));
        if (instance.isRunning())
            return 3;
        std::printf("HELD\n");
        // Into a pipe stdout is buffered; unflushed, HELD would never reach the waiting parent.
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
