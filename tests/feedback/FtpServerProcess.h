#pragma once

#include "PythonServer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The FTP server of the feedback tests: pyftpdlib under /usr/bin/python3 on 127.0.0.1, on a free port,
// serving a temporary directory with an account made up for this run. Every command it receives and
// every file it stores is kept as an event line (see ftp_server.py).
class FtpServerProcess
{
public:
    struct Options
    {
        QString perm = QStringLiteral("elmw"); // upload only
        QString stall;                         // a command never answered
        QString hold;                          // a command answered only at release()
        int paceBytesPerSecond = 0;            // reads uploads slowly
        QString loginDir;                      // where a session starts, below the root
        QString password;                      // the account's password; made up when empty
    };

    FtpServerProcess();

    // Starts the server; false (with a warning) when it does not come up.
    bool start(const Options &options);
    void stop();
    // Answers the held command (Options::hold), now and from now on.
    void release() { server.tell("release"); }

    quint16 port() const { return server.port(); }
    QString user() const { return account; }
    QString password() const { return secret; }
    // The directory the server serves, as "/" of its sessions.
    QString root() const { return dir.path(); }

    // The event lines so far.
    QStringList events();
    // Waits until an event line starts with prefix, or timeoutMs passes; the event loop keeps running.
    bool waitForEvent(const QString &prefix, int timeoutMs = 20000);
    int countEvents(const QString &prefix);

    // Writes the feedback program's settings (feedback.ini beside the test program) for this server.
    void writeSettings() const;
    // Writes feedback.ini with the given values, each as written on its line; an empty port leaves the
    // key out.
    static void writeSettings(const QString &server, const QString &port, const QString &user, const QString &password);
    static void writeSettingsFile(const QByteArray &content);
    // `lines`, then comment lines up to exactly `size` bytes, the last one ended too.
    static QByteArray padded(QByteArray lines, qint64 size);

private:
    QTemporaryDir dir;
    QString account;
    QString secret;
    PythonServer server;
};
