#pragma once

#include "BootloaderSim.h"
#include "ControllerSim.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <random>

class QSocketNotifier;
class QTimer;

// The simulated device on the master side of a pseudo-terminal. The program's serial port opens the slave
// side. The device reads the host's bytes, lets the active personality answer, and passes the answers
// through the fault injector before writing them. Steering commands come one per line on standard input;
// log lines and replies go to standard output.
//
// Personalities: the controller (64-byte polling frames) and its bootloader. A valid bootloader Connect
// request switches the device to the bootloader; a GoToApp that starts the application switches it back.
class SimDevice : public QObject
{
    Q_OBJECT

public:
    explicit SimDevice(QObject *parent = nullptr);
    ~SimDevice() override;

    bool openPty(QString *error);
    QString slavePath() const { return slave; }
    void setFrameLog(bool on) { frameLog = on; }
    void startControl();
    // Starts in the bootloader instead of the controller.
    void startInBootloader() { enterBootloader(); }
    // Bootloader requests and answers take the time they need at 115200 baud.
    void setPaced(bool on);

    // Runs one steering command; the replies are printed.
    void execute(const QString &line);

    ControllerSim controller;
    BootloaderSim bootloader;

private:
    void onMasterReadable();
    void onStdinReadable();
    void receiveController(const QByteArray &bytes);
    void receiveBootloader(const QByteArray &bytes);
    void processBootloader(const QByteArray &bytes, quint64 readNumber);
    void sendBootloaderAnswer(const BootloaderSim::Answer &answer, quint64 readNumber);
    void deliverBootloaderAnswer(qint64 atNs, const QByteArray &bytes, quint64 readNumber);
    void writeBootloaderAnswer(const QByteArray &bytes, quint64 readNumber);
    bool hostHasSentMore(quint64 readNumber) const;
    // "boot pace|answer|latency ...": how the bootloader's answers are timed. False when not one of these.
    bool bootTiming(const QStringList &words, QStringList &replies);
    void enterBootloader();
    void leaveBootloader();
    void schedule(qint64 atNs, std::function<void()> action);
    void runDue();
    void sendAnswers(const QList<QByteArray> &answers);
    void queueAnswer(qint64 atNs, const QByteArray &bytes);
    void writeNow(const QByteArray &bytes);
    void hangUp();
    void print(const QString &line);

    int master = -1;
    int slaveKeeper = -1;
    QString slave;
    QSocketNotifier *masterNotifier = nullptr;
    QSocketNotifier *stdinNotifier = nullptr;
    QByteArray stdinBuffer;
    bool frameLog = true;
    bool stamps = false;

    // Faults applied to the following answers.
    bool silent = false;
    int noiseBytes = 0;
    bool noiseWithSync = false;
    int badCrcCount = 0;
    int splitAt = 0;
    int splitDelayMs = 20;
    int dropCount = 0;
    int coalesceCount = 0;
    QByteArray coalesced;
    // How long an answer takes to reach the host: what a USB serial adapter adds, 1 to 16 ms each way.
    int lateMs = 2;
    int lateMaxMs = 32;
    qint64 answerFreeNs = 0;    // when the last answer queued so far leaves
    int answersQueued = 0;
    std::mt19937 random {12345};
    QElapsedTimer clock;

    // Bootloader personality.
    bool bootMode = false;
    QByteArray connectScan;     // controller mode: the tail of the last read, for a Connect split over reads
    bool paced = false;
    quint64 hostReads = 0;      // reads of host bytes so far
    qint64 inputFreeNs = 0;     // paced: when the line from the host is free again
    qint64 busyUntilNs = 0;     // when the bootloader is done with the requests it has
    qint64 outputFreeNs = 0;    // when the line to the host is free again
    qint64 deliveredNs = 0;     // when the last answer reaches the host
    int latencyMs = 0;          // what the serial adapter adds to each answer's way (both directions)
    int jitterMs = 0;           // and up to this much more, at random
    bool answerLastOnly = false; // fault mode: answer only the last request of a read, drop stale answers
    std::multimap<qint64, std::function<void()>> due;
    QTimer *dueTimer = nullptr;
};
