#pragma once

#include "CurlTransfer.h"
#include "FtpSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// One FTP connection to the feedback server, over libcurl (driven by CurlTransfer). It lives on the worker
// thread of an FtpClient; each operation is one blocking transfer that reports its start and end through
// signals.
//
// - The account goes to libcurl as user name and password options, never into a URL; no verbose or
//   debug output is switched on, so libcurl writes nothing about the session anywhere. Its words about a
//   failure reach a notice or the log only without the password, or a proxy's user name and password
//   (CurlTransfer::errorDetail()).
// - Every path is relative to the directory the account starts in; libcurl sends it whole with the
//   command (no CWD) and never creates a missing directory.
// - A failed operation closes the connection and ends the session: later operations do nothing.
// - abort() may be called from any thread and returns at once. It wakes the running operation, whatever it
//   waits for (the server's name, the connection, an answer), which then ends at once (CurlTransfer::abort);
//   the session's sockets are shut down, so that the goodbye to the server cannot wait either.
class FtpSession : public QObject
{
    Q_OBJECT

public:
    // The steps of an upload, as reported by commandStarted() and commandFinished().
    enum Command { None = 0, ConnectToHost, Login, Close, Put, Mkdir };
    Q_ENUM(Command)

    explicit FtpSession(QObject *parent = nullptr);
    ~FtpSession() override;

    // Connects and logs in; libcurl does both in one call. A refused account is reported as a failed
    // Login after a successful ConnectToHost, anything else as a failed ConnectToHost.
    void openConnection(const FtpSettings &settings);
    // Creates one directory (MKD) given relative to the login directory.
    void makeDirectory(const QString &path);
    // Stores data at path (relative to the login directory), in ASCII or binary transfer type.
    void store(const QByteArray &data, const QString &path, bool ascii);
    // Logs out (QUIT) and closes the connection.
    void closeConnection();

    // Thread-safe: stops the running operation at once and ends the session.
    void abort();

    // The remote path as it goes into the URL: every segment percent-encoded, so that no byte of a
    // name can change how libcurl reads the URL (";type=", "?", "#", "%").
    static QString encodePath(const QString &path);

signals:
    void commandStarted(int command);
    void commandFinished(int command, bool error, const QString &errorText);
    void dataTransferProgress(qint64 done, qint64 total);

private:
    static int socketOptions(void *self, curl_socket_t socket, curlsocktype purpose);
    static int progress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static size_t readUpload(char *buffer, size_t size, size_t count, void *self);

    bool prepare(int command);
    CurlTransfer::Outcome perform();
    void fail(int command, const QString &text);
    // The settings cannot be used: a warning, and `command` fails without anything sent.
    void refuseSettings(int command, const QString &problem);
    // libcurl refused an option: a warning, and `command` fails without anything sent.
    void refuseOption(int command, const QString &problem);
    void dropConnection();

    // The connection's transfers; abort() reaches it from any thread.
    CurlTransfer transfer;
    QString baseUrl; // "ftp://host:port"
    bool ended = false;

    QByteArray uploadData;
    qint64 uploadOffset = 0;
    qint64 lastReported = -1;
    QElapsedTimer reportTimer;
};
