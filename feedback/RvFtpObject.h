#pragma once

#include "FileStamp.h"
#include "FtpSettings.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class FtpClient;
class HelperProcess;
class QTimer;

// Sends one feedback to the feedback FTP server: a new directory "Opinara/Quellan_M/<timestamp>_<number>"
// (relative to the account's login directory), the text as "user_advice.txt" in it, then each file as
// 1, 2, ... followed by the file's extension; then it closes the connection. The outcome is
// uploadFinished() or uploadError() with an UploadErrorCode, and what it says is what the server has:
// - uploadFinished() comes as soon as the server has answered the last store (226): the feedback has
//   arrived. The goodbye (QUIT) follows and waits for the server's answer a short while at most; nothing
//   of it is reported.
// - A watchdog reports a timeout (code 100) when for more than 40 ticks of 500 ms no command has started
//   or ended and no byte has moved; the upload is then stopped and its client discarded, so that nothing
//   of it can follow. An answer that has reached the client but still waits in the event queue counts as
//   given; once every store has been answered 226 the watchdog is stopped.
// - After a success nothing else is reported; after a failure, never a success. A failed step (codes 1 to
//   4) is followed by the watchdog's code 100 once its time is up: the same failure display.
// - The files are read before anything is sent, each by a process of its own (QuellanFileReader beside the
//   program) that this object can kill and leave: it never reads a chosen file itself, nor waits for a
//   reader, so that a file on a share that stops answering holds neither the window nor the end of the
//   program. A file that is no longer as it was when it was chosen, that cannot be read, or that has not
//   been read when the watchdog's time is up fails the upload (UploadErrorCode::Put), naming the file, and
//   nothing is sent.
class RvFtpObject : public QObject
{
    Q_OBJECT

public:
    explicit RvFtpObject(QObject *parent);
    ~RvFtpObject() override;

    // Set by the form before beginUpload().
    QString adviceText;
    QStringList uploadList;
    // What each file of uploadList looked like when it was chosen, entry for entry. A file that no longer
    // matches fails the upload (UploadErrorCode::Put) before anything is sent. May be left empty: each file
    // is then read as it is at the start of the upload.
    QList<FileStamp> uploadStamps;

    // Starts an upload of adviceText and uploadList, replacing (aborting) one still running.
    void beginUpload();

    // The local date and time, read once, as 14 digits "yyyyMMddhhmmss".
    QString currentTimestamp();

    // when formatted with the translated timestamp pattern, or with "yyyyMMddhhmmss" when the
    // translation does not give exactly 14 digits.
    static QString timestampText(const QDateTime &when);
    // "Opinara/Quellan_M/" + timestamp + "_" + (1000 + random % 1000)
    static QString remoteDirFor(const QDateTime &when, quint32 random);
    // The extension under which a local file is stored: the name's part from its last "." on (the whole
    // name when it has no dot), with control characters, "/" and "\" made "_" and at most 32 characters.
    static QString remoteExtension(const QString &localPath);

    // The directory of the current (or last) upload, relative to the login directory.
    QString remoteDirectory() const { return remoteDir; }

    // Tests shorten the watchdog's tick; users always get 500 ms.
    void setWatchdogInterval(int ms);

    // The program that reads the files: QuellanFileReader beside the running program.
    static QString readerProgram();

signals:
    void noticeStateDisplay(QString strText);
    // Relayed from the client for a view that shows progress; the form shows none.
    void dataTransferProgress(qint64 done, qint64 total);
    void uploadError(qint8 error);
    void uploadFinished();
    // The settings file (feedback.ini) cannot be used, for `why`: it follows uploadError(), and nothing was sent.
    void settingsRefused(const QString &why);
    // A chosen file cannot be sent as it was when it was chosen (changed, gone, no longer a regular file):
    // it follows uploadError(UploadErrorCode::Put); the files after it are not sent.
    void fileRefused(const QString &path, const QString &why);

private slots:
    // Kept under its name for the client's end of all commands; connected to nothing, since each command's
    // end is reported on its own.
    void ftpDone(bool error);
    void ftpCommandFinished(int command, bool error);
    void ftpCommandStarted(int command);
    void timeoutControl();

private:
    void readNextFile();
    void fileRead(int exitCode, bool signalled);
    void endReader();
    void startTransfer();
    void sendNextFile();
    void failLocalFile(const QString &path, const QString &why);
    void failSettings(qint8 code, const QString &why);
    void discardClient();
    // The one place results are reported: a failure never after a success, a success only once and never
    // after a failure.
    void reportFailure(qint8 code);
    void reportSuccess();

    enum class Outcome { Pending, Failed, Succeeded };

    // The files being read, before the transfer: the reader of the file `readIndex` of uploadList (with the
    // size and time it must still have), and the bytes of those read so far.
    HelperProcess *reader = nullptr;
    qsizetype readIndex = 0;
    QList<FileStamp> readStamps;
    QByteArray reading;
    QList<QByteArray> readFiles;
    FtpSettings settings;

    FtpClient *ftp = nullptr;
    QString remoteDir;
    Outcome outcome = Outcome::Pending;
    QTimer *watchdog;
    int idleTicks = 0;
    qint8 fileNumber = 0;
    qint64 lastProgress = -1;
    quint64 uploadSerial = 0;
    QRandomGenerator random;
};
