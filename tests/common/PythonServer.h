#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A test server written in Python, run by Debian's /usr/bin/python3 (the one with Debian's Python packages).
// The script prints "PORT <n>" once it listens on 127.0.0.1, then one line per event on standard output; it
// ends when its standard input closes.
class PythonServer
{
public:
    ~PythonServer() { stop(); }

    // Starts `script` with `args` and writes `input` to its standard input, which stays open; false (with a
    // warning naming `what`) when the server does not come up.
    bool start(const char *what, const QString &script, const QStringList &args, const QByteArray &input = {});
    void stop();
    // Writes `line` and a line break to the server's standard input.
    void tell(const QByteArray &line);

    quint16 port() const { return serverPort; }
    // The event lines so far (the PORT line is not one of them).
    QStringList lines();

private:
    void readLines();

    QProcess process;
    quint16 serverPort = 0;
    QByteArray partial;
    QStringList received;
};
