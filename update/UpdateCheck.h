#pragma once

#include "UpdateConfig.h"
#include "UpdateFailure.h"

#include <QObject>
#include <QString>

class HttpGet;
class QFile;

// One update check against the update server, as the update page and the firmware dialog both run it:
// the update configuration is fetched into a private copy in the temporary directory, read, compared with
// the device's firmware version, and the copy removed. The views only show the result.
//
// A check ends by itself and says why: the answer is complete (its end known), or the server answered with
// an error, or the configuration grew beyond UpdateConfig::MaxFileSize, or the whole check took longer than
// its deadline (a server that sends header lines or drips bytes for ever). Nothing of the answer is held in
// memory beyond HttpGet's hand-over and the configuration's limit.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    // How long a whole check may take, from the request to the last byte. The genuine file is under 1 KiB.
    static constexpr int DeadlineMs = 30000;

    enum class Outcome {
        Failed,          // no usable answer: see failure()
        ForeignProduct,  // a well-formed configuration, but not for this product: nothing in it counts
        NoUpdate,        // the server's firmware is not newer than the device's
        NewFirmware,     // the server has newer firmware
    };

    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    // Starts a check for a device whose firmware version (times 100) is `currentVersion`, giving up one
    // still running. False when no update server is set: nothing starts and nothing follows. Otherwise
    // finished() follows exactly once, also when the check fails at once.
    bool start(quint16 currentVersion);
    // Gives up a running check without a finished() signal; nothing is left behind.
    void abandon();
    bool isRunning() const { return running; }

    // The last check's result, valid after finished(). The configuration is what the server said only
    // for NoUpdate and NewFirmware; after a failure it is empty.
    Outcome outcome() const { return result; }
    const UpdateConfig &config() const { return latest; }
    const UpdateFailure &failure() const { return why; }
    // Why the last check failed, in English, for the log and the tests.
    QString failureReason() const { return why.english(); }

    // Tests shorten the deadline; every check started afterwards has it.
    void setDeadlineMs(int ms) { deadlineMs = ms; }

Q_SIGNALS:
    void finished();

private:
    void received(const QByteArray &data);
    void requestFinished(const UpdateFailure &failure);
    void fail(const UpdateFailure &failure);
    void conclude();

    HttpGet *request = nullptr;
    QFile *configFile = nullptr;
    QString configFilePath;
    int deadlineMs = DeadlineMs;
    quint16 currentVersion = 0;
    bool running = false;
    quint64 checks = 0; // started so far: a late end of an earlier one is told apart
    Outcome result = Outcome::Failed;
    UpdateConfig latest;
    UpdateFailure why;
};
