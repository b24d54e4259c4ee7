#pragma once

#include "ControllerSim.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <random>

class QSocketNotifier;

// The simulated device on the master side of a pseudo-terminal. The program's serial port opens the slave
// side. The device reads the host's bytes, lets the active personality answer, and passes the answers
// through the fault injector before writing them. Steering commands come one per line on standard input;
// log lines and replies go to standard output.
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

    // Runs one steering command; the replies are printed.
    void execute(const QString &line);

    ControllerSim controller;

private:
    void onMasterReadable();
    void onStdinReadable();
    void sendAnswers(const QList<QByteArray> &answers);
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
    int lateMs = 0;
    std::mt19937 random {12345};
    QElapsedTimer clock;
};
