#pragma once

#include "UpdateFailure.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class HttpGet;
class QTemporaryFile;
template <typename T>
class QFutureWatcher;

// The download of one firmware file from the update server into "firmware/<plain name>" under the current
// directory, as the firmware dialog runs it; the dialog only shows it.
//
// The bytes go to a private file beside the target as they arrive ("<name>.XXXXXX.part"), and only a
// complete download of the right size is renamed into place, once it is on the disk: a download that fails,
// is cut off or is given up leaves nothing under the name that could be flashed, and an earlier file of that
// name stays until a new one replaces it whole. Once the rename is done the download has succeeded, also
// where the folder cannot be flushed after it (a power loss may then leave the earlier file under the name,
// whole). A part file that a download ended by a crash or a signal left behind is removed when the next
// download of that firmware into the folder starts, on a worker thread; one that a running download holds
// (another one of this program's, in another window or process) is kept, and so is every file not named as
// a download of that firmware names its part files.
//
// A download is complete only when its end is known: the size the update configuration gives, the length
// the server announces, or the last chunk of a chunked answer; one that ends only because the connection
// ended, and an empty one, fail. A download ends by itself and says why: it is complete, or the server
// answered with an error, or it went beyond its size (the configuration's, or MaxFirmwareSize when it gives
// none), or it made no progress for StallLimitMs (a server that sends header lines for ever, or drips the
// file).
class FirmwareDownload : public QObject
{
    Q_OBJECT

public:
    // No firmware is larger: the controller's flash holds far less. A size the server gives above it is
    // refused before anything is fetched.
    static constexpr qint64 MaxFirmwareSize = 16 * 1024 * 1024;
    // A download fails when it has not received ProgressStepBytes more within this time.
    static constexpr int StallLimitMs = 20000;
    static constexpr qint64 ProgressStepBytes = 1024;

    enum class Outcome {
        Ok,             // the file is in place: filePath()
        Failed,         // no file: the server failed, the size it gives cannot be a firmware's, or a limit was hit
        SizeWrong,      // no file: what arrived is not the size the configuration gives
        NameError,      // refused before the request: the server's name is no plain file name below the folder
        FolderError,    // refused before the request: there is no "firmware" folder and none can be made
        FileOpenError,  // refused before the request: no file can be written there
    };

    explicit FirmwareDownload(QObject *parent = nullptr);
    ~FirmwareDownload() override;

    // Starts downloading firmware `name` (as the server names it) whose size the server gives as `size`
    // (a FirmwareInfo size), giving up one still running. False when it is refused at once: outcome() says
    // why and nothing follows. Otherwise finished() follows exactly once, unless abandon() comes first.
    bool start(const QString &name, qint64 size);
    // Gives up a running download without a finished() signal; its partial file is removed.
    void abandon();
    bool isRunning() const { return partFile != nullptr || storing != nullptr; }

    Outcome outcome() const { return result; }
    // The file the last successful download stored.
    QString filePath() const { return storedPath; }
    const UpdateFailure &failure() const { return why; }
    // Why the last download failed, in English, for the log and the tests.
    QString failureReason() const { return why.english(); }

    // Tests shorten the stall limit; every download started afterwards has it.
    void setStallLimitMs(int ms) { stallLimitMs = ms; }

Q_SIGNALS:
    // Bytes received so far, and the total the server announces (-1 when it announces none).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    bool refuse(Outcome outcome, const UpdateFailure &failure);
    void received(const QByteArray &data);
    void requestFinished(const UpdateFailure &failure);
    void finish(Outcome outcome, const UpdateFailure &failure = UpdateFailure());

    HttpGet *request = nullptr;
    QTemporaryFile *partFile = nullptr;
    // A descriptor of the part file that holds its lock: no other download takes the file while it is open.
    int partLock = -1;
    // A complete download on its way to the disk and to its name.
    QFutureWatcher<QString> *storing = nullptr;
    std::shared_ptr<std::atomic<bool>> storingAbandoned;
    QString targetPath;
    QString storedPath;
    qint64 expectedSize = -1;
    int stallLimitMs = StallLimitMs;
    Outcome result = Outcome::Failed;
    UpdateFailure why;
};
