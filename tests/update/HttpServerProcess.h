#pragma once

#include "PythonServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The update server of the update tests: Python's http.server under /usr/bin/python3 on 127.0.0.1, on a
// free port, serving a temporary directory (see http_server.py), over http and, with each certificate of
// tests/update/certs, over https. Every request is kept as a line "GET <path as requested> <status>".
class HttpServerProcess
{
public:
    // Starts the server; files whose path starts with `slowPrefix` are sent at about `slowRate` bytes a second.
    bool start(const QString &slowPrefix = QString(), int slowRate = 4096);
    void stop();

    quint16 port() const { return server.port(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }
    // The https address of the same files, served with certificate `name` ("good", "expired", "otherhost",
    // "selfsigned"); empty when there is none.
    QString tlsBaseUrl(const QString &name);
    // The certificate authority that signed "good", "expired" and "otherhost" (a PEM file).
    static QString certificateAuthority();

    // Puts a file at `path` (relative to the served root, "/" separated).
    void put(const QString &path, const QByteArray &content);
    // Makes the server answer for `path` as the JSON object `how` says (see http_server.py: status, gzip,
    // generate, drip_ms, endless_headers); an empty `how` lets it answer normally again.
    void behave(const QString &path, const QByteArray &how);
    // Removes the file at `path` and how it is answered.
    void remove(const QString &path);
    // The update-configuration file and the firmware folder of the update server.
    static QString configPath() { return QStringLiteral("QUELLAN_Velk/FirmwareUpdate/Quellan_M_updateConfig.xml"); }
    static QString firmwarePath(const QString &name) { return QStringLiteral("QUELLAN_Velk/FirmwareUpdate/") + name; }

    // The "GET ..." lines so far.
    QStringList requests();
    // Waits (running the event loop) until `count` requests have been logged.
    bool waitForRequests(int count, int timeoutMs = 20000);

    // Waits (running the event loop) until the server has seen the client give up the transfer of `path`.
    bool waitForAborted(const QString &path, int timeoutMs = 20000);

    // A port on 127.0.0.1 that never answers an attempt to connect (as a host that drops them).
    quint16 silentPort();
    // A port on 127.0.0.1 that takes a connection, reads what the client sends first (the start of a TLS
    // handshake) and then ends the connection as `how` says: "close" or "reset".
    quint16 handshakePort(const QString &how);
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    QTemporaryDir dir;
    PythonServer server;
};
