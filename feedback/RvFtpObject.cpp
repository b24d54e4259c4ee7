#include "RvFtpObject.h"

#include "ExecutableName.h"
#include "FeedbackLogging.h"
#include "FileReaderExit.h"
#include "FtpClient.h"
#include "FtpSettings.h"
#include "HelperProcess.h"
#include "RegularFile.h"
#include "UploadErrorCode.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const char *const TimestampPattern = QT_TRANSLATE_NOOP("RvFtpObject", "yyyyMMddhhmmss");
constexpr int WatchdogIntervalMs = 500;
constexpr int WatchdogLimitTicks = 40;
constexpr int MaxExtensionLength = 32;

// What each step of an upload shows when it starts and reports when it fails.
struct CommandInfo
{
    int command;
    const char *startText;
    qint8 errorCode;
};
const CommandInfo Commands[] = {
    {FtpClient::Command::ConnectToHost, "Connecting server...", UploadErrorCode::Connect},
    {FtpClient::Command::Login, "Logining...", UploadErrorCode::Login},
    {FtpClient::Command::Close, "Closeing connection...", 0},
    {FtpClient::Command::Put, "Upload file...", UploadErrorCode::Put},
    {FtpClient::Command::Mkdir, "Make dir...", UploadErrorCode::Mkdir},
};

const CommandInfo *commandInfo(int command)
{
    for (const CommandInfo &info : Commands) {
        if (info.command == command)
            return &info;
    }
    return nullptr;
}

bool isFourteenDigits(const QString &s)
{
    if (s.size() != 14)
        return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

RvFtpObject::RvFtpObject(QObject *parent)
    : QObject(parent)
    , watchdog(new QTimer(this))
    , random(QRandomGenerator::securelySeeded())
{
    watchdog->setInterval(WatchdogIntervalMs);
    connect(watchdog, &QTimer::timeout, this, &RvFtpObject::timeoutControl);
}

RvFtpObject::~RvFtpObject()
{
    // A reader still running is killed and left; the client goes with this object. Nothing of either reaches a
    // half-destroyed object.
    endReader();
    if (ftp) {
        disconnect(ftp, nullptr, this, nullptr);
        ftp->abort();
    }
}

void RvFtpObject::setWatchdogInterval(int ms)
{
    watchdog->setInterval(ms);
}

QString RvFtpObject::readerProgram()
{
    return applicationProgramPath(QStringLiteral("QuellanFileReader"));
}

QString RvFtpObject::timestampText(const QDateTime &when)
{
    const QString translated = when.toString(tr(TimestampPattern));
    if (isFourteenDigits(translated))
        return translated;
    return when.toString(QString::fromLatin1(TimestampPattern));
}

QString RvFtpObject::currentTimestamp()
{
    return timestampText(QDateTime::currentDateTime());
}

QString RvFtpObject::remoteDirFor(const QDateTime &when, quint32 random)
{
    return QStringLiteral("Opinara/Quellan_M/") + timestampText(when) + QLatin1Char('_')
           + QString::number(1000 + random % 1000);
}

QString RvFtpObject::remoteExtension(const QString &localPath)
{
    const QString name = localPath.mid(localPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot) : name;
    QString safe;
    int length = 0;
    for (char32_t c : extension.toUcs4()) {
        if (length == MaxExtensionLength)
            break;
        if (c == U'/' || c == U'\\' || QChar::category(c) == QChar::Other_Control)
            c = U'_';
        safe += QString::fromUcs4(&c, 1);
        ++length;
    }
    return safe;
}

void RvFtpObject::discardClient()
{
    if (!ftp)
        return;
    // Its later results play no part: nothing of it is connected any more, and its thread has ended.
    disconnect(ftp, nullptr, this, nullptr);
    ftp->abort();
    ftp->deleteLater();
    ftp = nullptr;
}

void RvFtpObject::beginUpload()
{
    fileNumber = 0;
    outcome = Outcome::Pending;
    // A count left from an earlier upload must not time this one out.
    idleTicks = 0;
    lastProgress = -1;
    watchdog->start();
    remoteDir = remoteDirFor(QDateTime::currentDateTime(), random.generate());
    discardClient();
    endReader();
    readFiles.clear();
    const quint64 serial = ++uploadSerial;

    // Every file must still be the one the user chose; otherwise nothing at all is sent.
    readStamps.clear();
    for (qsizetype i = 0; i < uploadList.size(); ++i) {
        const FileStamp now = FileStamp::of(uploadList.at(i));
        readStamps.append(now);
        if (now.regular && (i >= uploadStamps.size() || now == uploadStamps.at(i)))
            continue;
        const QString path = uploadList.at(i);
        const QString why = now.regular ? tr("it has changed since it was added")
                                        : tr("it is no longer a regular file that can be read");
        // Reported from the event loop, as every result, so that the caller sees it after it has
        // shown its waiting display.
        QTimer::singleShot(0, this, [this, serial, path, why] {
            if (serial == uploadSerial)
                failLocalFile(path, why);
        });
        return;
    }

    // The settings file is the installation's: a fault in it is no fault of the network, and the user is told
    // what it is before anything is sent.
    settings = FtpSettings::load(FtpSettings::defaultFile());
    const QString connectProblem = settings.connectProblem();
    const QString settingsProblem = connectProblem.isEmpty() ? settings.accountProblem() : connectProblem;
    if (!settingsProblem.isEmpty()) {
        const qint8 code = connectProblem.isEmpty() ? UploadErrorCode::Login : UploadErrorCode::Connect;
        QTimer::singleShot(0, this, [this, serial, code, settingsProblem] {
            if (serial == uploadSerial)
                failSettings(code, settingsProblem);
        });
        return;
    }

    // The files are read first, one after another, then sent.
    readIndex = 0;
    QTimer::singleShot(0, this, [this, serial] {
        if (serial == uploadSerial)
            readNextFile();
    });
}

void RvFtpObject::readNextFile()
{
    endReader();
    if (readIndex == uploadList.size()) {
        startTransfer();
        return;
    }
    const QString path = uploadList.at(readIndex);
    const FileStamp &stamp = readStamps.at(readIndex);
    reading.clear();
    const QString program = readerProgram();
    reader = new HelperProcess(this);
    connect(reader, &HelperProcess::outputReady, this, [this, size = stamp.size] {
        reading += reader->takeOutput();
        // Bytes coming count as activity, as they do while they are sent.
        idleTicks = 0;
        if (reading.size() > size)
            fileRead(FileReaderExit::Changed, false);
    });
    connect(reader, &HelperProcess::ended, this,
            [this](HelperProcess::End end) { fileRead(end.code, end.signalled); });
    const qint64 modified = stamp.modified.isValid() ? stamp.modified.toMSecsSinceEpoch() : -1;
    QString why;
    if (!reader->start(program,
                       {QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid()),
                        QStringLiteral("--size"), QString::number(stamp.size), QStringLiteral("--modified"),
                        QString::number(modified), path},
                       why)) {
        qCWarning(lcFtp).noquote() << "the file reader" << program << "cannot be started:" << why;
        endReader();
        failLocalFile(path, tr("the program's file reader %1 is missing or cannot be started").arg(program));
    }
}

void RvFtpObject::fileRead(int exitCode, bool signalled)
{
    if (!reader)
        return;
    const QString path = uploadList.at(readIndex);
    const qint64 size = readStamps.at(readIndex).size;
    endReader();
    if (!signalled && exitCode == FileReaderExit::Read && reading.size() == size) {
        readFiles.append(reading);
        reading.clear();
        ++readIndex;
        readNextFile();
        return;
    }
    QString why;
    if (signalled || exitCode == FileReaderExit::NoAnswer)
        why = tr("it could not be read");
    else if (exitCode == FileReaderExit::Changed || exitCode == FileReaderExit::Read)
        why = tr("it has changed since it was added");
    else if (exitCode == RegularFile::NoSuchFile)
        why = tr("it is no longer there");
    else
        why = RegularFile::reason(exitCode, path, size);
    failLocalFile(path, why);
}

void RvFtpObject::endReader()
{
    // Killed if it still runs, and reaped whenever it ends; nothing here waits for it.
    HelperProcess::abandon(reader, this);
}

void RvFtpObject::startTransfer()
{
    ftp = new FtpClient(this);
    connect(ftp, &FtpClient::commandStarted, this, &RvFtpObject::ftpCommandStarted);
    connect(ftp, &FtpClient::commandFinished, this, &RvFtpObject::ftpCommandFinished);
    connect(ftp, &FtpClient::dataTransferProgress, this, &RvFtpObject::dataTransferProgress);
    // Bytes moving count as activity: a long transfer that goes on is no timeout.
    connect(ftp, &FtpClient::dataTransferProgress, this, [this](qint64 done, qint64) {
        if (done != lastProgress) {
            lastProgress = done;
            idleTicks = 0;
        }
    });
    ftp->connectToHost(settings);
    ftp->mkdir(remoteDir);
    ftp->put(adviceText.toUtf8(), remoteDir + QStringLiteral("/user_advice.txt"), FtpClient::Ascii);
}

void RvFtpObject::ftpDone(bool)
{
}

void RvFtpObject::ftpCommandStarted(int command)
{
    const CommandInfo *info = commandInfo(command);
    if (!info)
        return;
    emit noticeStateDisplay(QString::fromLatin1(info->startText));
    idleTicks = 0;
}

void RvFtpObject::ftpCommandFinished(int command, bool error)
{
    if (error) {
        const QString text = QStringLiteral("error:") + ftp->errorString();
        qCDebug(lcFtp).noquote() << text;
        emit noticeStateDisplay(text);
    }
    const CommandInfo *info = commandInfo(command);
    if (!info)
        return;
    idleTicks = 0;
    // The goodbye after the last store: the outcome was reported when that store was answered.
    if (command == FtpClient::Command::Close)
        return;
    if (error)
        reportFailure(info->errorCode);
    else if (command == FtpClient::Command::Put)
        sendNextFile();
}

void RvFtpObject::sendNextFile()
{
    if (uploadList.isEmpty()) {
        // Every store has been answered 226: the feedback is on the server, whatever the goodbye does. The
        // goodbye is queued before the success is told, so that a slot that starts a new upload at once
        // finds this one closing, and its own client untouched.
        ftp->close();
        reportSuccess();
        return;
    }
    ++fileNumber;
    // Its bytes as they were read, before anything was sent.
    const QString path = uploadList.takeFirst();
    if (!uploadStamps.isEmpty())
        uploadStamps.removeFirst();
    ftp->put(readFiles.takeFirst(), remoteDir + QLatin1Char('/') + QString::number(fileNumber) + remoteExtension(path),
             FtpClient::Binary);
}

void RvFtpObject::failLocalFile(const QString &path, const QString &why)
{
    // As a refused store: code Put at once, and the connection (if any) is closed.
    const QString text = QStringLiteral("error:") + path + QStringLiteral(": ") + why;
    qCDebug(lcFtp).noquote() << text;
    emit noticeStateDisplay(text);
    if (ftp)
        ftp->abort();
    reportFailure(UploadErrorCode::Put);
    emit fileRefused(path, why);
}

void RvFtpObject::failSettings(qint8 code, const QString &why)
{
    // The texts name the key or the file at fault and why, never a value of the account.
    qCWarning(lcFtp).noquote() << "feedback settings refused:" << why;
    emit noticeStateDisplay(QStringLiteral("error:") + why);
    reportFailure(code);
    emit settingsRefused(why);
}

void RvFtpObject::reportFailure(qint8 code)
{
    if (outcome == Outcome::Succeeded)
        return;
    outcome = Outcome::Failed;
    emit uploadError(code);
}

void RvFtpObject::reportSuccess()
{
    watchdog->stop();
    if (outcome != Outcome::Pending)
        return;
    outcome = Outcome::Succeeded;
    emit uploadFinished();
}

void RvFtpObject::timeoutControl()
{
    ++idleTicks;
    if (reader && idleTicks > WatchdogLimitTicks) {
        // A file that gives no byte for 20 s (on a share that stopped answering): its reader is left, and the
        // upload fails, naming it.
        watchdog->stop();
        const QString path = uploadList.at(readIndex);
        endReader();
        const int seconds = (WatchdogLimitTicks * watchdog->interval() + 999) / 1000;
        failLocalFile(path, tr("it could not be read within %1 s").arg(seconds));
        return;
    }
    // An answer the client has had in time may still wait in the event queue behind this tick (the last
    // store's 226, say): it is no silence, and it is taken before the next tick.
    if (idleTicks > WatchdogLimitTicks && !(ftp && ftp->resultWaiting())) {
        watchdog->stop();
        // Nothing answered and nothing moved for 20 s: the upload is given up for good, so that a late
        // answer cannot carry it on to a success the user has already been told it is not.
        discardClient();
        reportFailure(UploadErrorCode::Timeout);
    }
}
