#pragma once

#include "FtpSession.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

// The FTP client of one upload, used from the GUI thread. Commands are queued and run one after another
// by an FtpSession on a thread of the client's own; their start and end come back as signals in the GUI
// thread. A failed command ends the session: the connection is closed and the commands queued behind
// it are dropped. The thread ends with the session; abort() and the destructor end it at once.
class FtpClient : public QObject
{
    Q_OBJECT

public:
    using Command = FtpSession::Command;
    enum TransferType { Binary, Ascii };

    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    // Connects to the server of the settings and logs in with its account.
    void connectToHost(const FtpSettings &settings);
    void mkdir(const QString &dir);
    void put(const QByteArray &data, const QString &file, TransferType type);
    // Says goodbye (QUIT) and closes the connection. The server's answer is waited for QuitAnswerBoundMs at
    // most: a server that never answers it ends the connection then, without an error.
    void close();

    static constexpr int QuitAnswerBoundMs = 2000;

    // Stops the running command, drops the queued ones, closes the connection and waits for the
    // thread to end, a moment in every phase: the session's wait is woken, its sockets are shut down and
    // a name lookup still running is not waited for. Nothing is reported afterwards.
    void abort();

    // The error text of the last failed command.
    QString errorString() const { return lastError; }

    // Whether a command has ended on the client's thread whose end has not yet been reported here: the
    // report waits in this thread's event queue.
    bool resultWaiting() const { return endedOnThread.load() > endsReported; }

signals:
    void commandStarted(int command);
    void commandFinished(int command, bool error);
    void dataTransferProgress(qint64 done, qint64 total);

private:
    template<typename Call> void enqueue(Call call);
    void endThread();

    QThread thread;
    FtpSession *session;
    QTimer quitBound;
    QString lastError;
    bool aborted = false;
    std::atomic<int> endedOnThread{0};
    int endsReported = 0;
};
