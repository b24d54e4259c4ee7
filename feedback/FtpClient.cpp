#include "FtpClient.h"

#include "CurlTransfer.h"

#include <QMetaObject>

FtpClient::FtpClient(QObject *parent)
    : QObject(parent)
    , session(new FtpSession)
{
    CurlTransfer::initLibrary();
    thread.setObjectName(QStringLiteral("FtpClient"));
    session->moveToThread(&thread);
    connect(session, &FtpSession::commandStarted, this, [this](int command) {
        if (!aborted)
            emit commandStarted(command);
    });
    // Counted on the session's thread as the command ends, before its report is queued for this one.
    connect(session, &FtpSession::commandFinished, session, [this] { ++endedOnThread; }, Qt::DirectConnection);
    connect(session, &FtpSession::commandFinished, this, [this](int command, bool error, const QString &text) {
        ++endsReported;
        if (aborted)
            return;
        if (error) {
            lastError = text;
            endThread();
        } else if (command == Command::Close) {
            endThread();
        }
        emit commandFinished(command, error);
    });
    connect(session, &FtpSession::dataTransferProgress, this, [this](qint64 done, qint64 total) {
        if (!aborted)
            emit dataTransferProgress(done, total);
    });
    quitBound.setSingleShot(true);
    quitBound.setInterval(QuitAnswerBoundMs);
    // The session cannot be woken from its own thread while it waits for the answer; abort() wakes it from
    // here, shuts its sockets down, and the close ends at once, as a close.
    connect(&quitBound, &QTimer::timeout, this, [this] { session->abort(); });
    thread.start();
}

FtpClient::~FtpClient()
{
    abort();
    delete session;
}

template<typename Call> void FtpClient::enqueue(Call call)
{
    if (aborted)
        return;
    QMetaObject::invokeMethod(session, call, Qt::QueuedConnection);
}

void FtpClient::connectToHost(const FtpSettings &settings)
{
    enqueue([s = session, settings] { s->openConnection(settings); });
}

void FtpClient::mkdir(const QString &dir)
{
    enqueue([s = session, dir] { s->makeDirectory(dir); });
}

void FtpClient::put(const QByteArray &data, const QString &file, TransferType type)
{
    enqueue([s = session, data, file, type] { s->store(data, file, type == Ascii); });
}

void FtpClient::close()
{
    enqueue([s = session] { s->closeConnection(); });
    if (!aborted)
        quitBound.start();
}

void FtpClient::abort()
{
    aborted = true;
    endThread();
}

void FtpClient::endThread()
{
    quitBound.stop();
    // The session has ended, or is told to: whatever is still queued on the thread is not run.
    session->abort();
    thread.quit();
    thread.wait();
}
