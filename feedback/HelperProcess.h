#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSocketNotifier;
class QTimer;

// A helper program the feedback program starts on a user's file (the picture decoder, the file reader), which it
// can always leave behind: nothing here ever waits for the helper. A helper that reads a file on a share that
// has stopped answering may not end even when killed (the kernel keeps it in the read until the share
// answers or goes); the form kills it at its own bound and goes on, and the helper is reaped whenever it
// ends, or by the system once the program has ended.
//
// The helper's standard input is /dev/null and it inherits no descriptor of the program; its standard output
// comes here, and what it writes to its standard error goes on to the program's own, its first
// MaxForwardedErrorBytes, followed by one line that says how much more it wrote. Used on the GUI thread.
class HelperProcess : public QObject
{
    Q_OBJECT

public:
    // What a helper may tell the terminal: some dozens of lines of a library's warnings. A picture can make a
    // library warn without end (70,000 text chunks with bad checksums in 1 MiB of PNG, 3.4 MB of warnings).
    static constexpr qint64 MaxForwardedErrorBytes = 8 * 1024;

    // How a helper ended: its exit status, or the signal that ended it.
    struct End
    {
        bool signalled = false;
        int code = 0; // the exit status, or the signal's number
    };

    explicit HelperProcess(QObject *parent = nullptr);
    // Kills a helper still running and leaves it to be reaped when it ends; waits for nothing.
    ~HelperProcess() override;

    // Starts `program` with `arguments`. False, with the system's reason in `why`, when it cannot be started
    // (missing, not executable): nothing is reported then.
    bool start(const QString &program, const QStringList &arguments, QString &why);

    // What the helper has written to its standard output since the last call.
    QByteArray takeOutput();

    // Kills the helper (SIGKILL). Its end is reported when it comes, which may be never (see above).
    void kill();

    // Lets `helper` go, if there is one: killed if it still runs, its signals no longer reaching `receiver`,
    // reaped whenever it ends; nothing waits for it. `helper` is null afterwards.
    static void abandon(HelperProcess *&helper, QObject *receiver);

signals:
    // More of its standard output can be taken.
    void outputReady();
    // The helper has ended, and all it wrote has been taken in: emitted once. A receiver that is done with the
    // helper lets it go with deleteLater(), never delete.
    void ended(HelperProcess::End end);

private:
    qint64 drain(int fd, QSocketNotifier *notifier, qint64 most, const std::function<void(const char *, qint64)> &take);
    void readOutput(qint64 most);
    void readErrors(qint64 most);
    void checkEnded();
    void closePipes();

    QString name; // the program's file name, naming the helper in what is said of its standard error
    qint64 pid = 0;
    bool reaped = false;
    int pidFd = -1;
    int outFd = -1;
    int errFd = -1;
    QSocketNotifier *endNotifier = nullptr;
    QTimer *endPoll = nullptr;
    QSocketNotifier *outNotifier = nullptr;
    QSocketNotifier *errNotifier = nullptr;
    QByteArray output;
    qint64 errorBytes = 0;
};
