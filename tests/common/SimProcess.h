#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

// The simulated device as a child process on a fresh pseudo-terminal. Lines it prints are collected;
// steering commands are written to its standard input.
class SimProcess
{
public:
    struct HostFrame
    {
        int command;
        int head;
        QByteArray payload;  // 16 bytes
    };

    static constexpr int DefaultWaitMs = 15000;
    // How long the device may take to start and name its terminal: a sanitizer build that starts while the
    // machine is busy takes seconds of it.
    static constexpr int StartWaitMs = 30000;

    explicit SimProcess(const QStringList &extraArgs = {});
    ~SimProcess();

    bool isRunning() const { return started; }
    QString ptyPath() const { return path; }

    // Sends one steering command and waits until the device has taken it. The device answers within
    // milliseconds; the default leaves room for the sanitizer build of both on a machine held to a few cores.
    bool send(const QString &command, int timeoutMs = DefaultWaitMs);

    // Waits until a line matching `pattern` has been printed since `fromLine`; returns its index or -1.
    int waitForLine(const QRegularExpression &pattern, int timeoutMs = DefaultWaitMs, int fromLine = 0);
    // Waits until `done` holds, processing events meanwhile.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs);

    QStringList lines();
    int lineCount();

    // The host frames the device received, in order, from line `fromLine` on.
    QList<HostFrame> hostFrames(int fromLine = 0);
    // The device's parameter image, read back through a steering command.
    QByteArray image();

    // How many lines printed since `fromLine` match `pattern`.
    int countLines(const QRegularExpression &pattern, int fromLine = 0);
    // The lines printed since `fromLine` that match `pattern`.
    QStringList matchingLines(const QRegularExpression &pattern, int fromLine = 0);

private:
    void collect();

    QProcess process;
    QString path;
    QStringList output;
    QByteArray partial;
    bool started = false;
    int pingCounter = 0;
};
