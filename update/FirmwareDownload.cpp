#include "FirmwareDownload.h"

#include "DownloadFile.h"
#include "FirmwareInfo.h"
#include "HttpGet.h"
#include "UpdateLog.h"
#include "UpdateServer.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Waits until what was written to `path` (a file, or on POSIX systems a folder) is on the disk: 0, or the
// system's error number.
int syncToDisk(const QString &path, bool folder)
{
#ifdef Q_OS_WIN
    // NTFS keeps a folder's names in its journal: only a file is flushed.
    if (folder)
        return 0;
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), _O_RDWR | _O_BINARY);
    if (fd < 0)
        return errno;
    const int error = _commit(fd) == 0 ? 0 : errno;
    _close(fd);
    return error;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
#endif
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Puts the complete download `from` in the place of `to`, where a power loss cannot leave a short file
// under the firmware's name: the file's bytes reach the disk before it takes the name, in one step (whatever
// `to` was, an earlier download or a link to some other file, is replaced, never written through), and the
// folder's new name reaches the disk after. Runs on a worker thread (fsync may take seconds); `abandoned`
// says the download was given up meanwhile, and then the file does not take the name. An empty text when
// the file is in place, otherwise why not; `from` is gone either way.
//
// Once the rename is done, the download has succeeded: the whole file stands under the name, and the earlier
// one is gone. A folder that cannot be flushed after it only makes the new name less sure to outlive a power
// loss (the earlier file or the new one then stands under it, each whole): some file systems refuse fsync
// on a folder (EINVAL, ENOTSUP: shared folders, some FUSE mounts), which is passed over; any other failure
// is a warning in the log.
QString putInPlace(const QString &from, const QString &to, const std::shared_ptr<std::atomic<bool>> &abandoned)
{
    QString error;
    if (const int flushed = syncToDisk(from, false); flushed != 0)
        error = errorText(flushed);
    if (error.isEmpty() && *abandoned)
        error = QStringLiteral("given up");
    if (error.isEmpty()) {
        std::error_code code;
        std::filesystem::rename(nativePath(from), nativePath(to), code);
        if (!code) {
            const QString folder = QFileInfo(to).absolutePath();
            const int flushed = syncToDisk(folder, true);
            if (flushed == EINVAL || flushed == ENOTSUP)
                qCDebug(lcUpdate).noquote() << "the file system of" << folder << "does not flush folders:" << errorText(flushed);
            else if (flushed != 0)
                qCWarning(lcUpdate).noquote() << "the folder" << folder << "was not flushed to the disk after" << to
                                              << "was stored in it:" << errorText(flushed);
            return QString();
        }
        error = QString::fromStdString(code.message());
    }
    QFile::remove(from);
    return error;
}

} // namespace

FirmwareDownload::FirmwareDownload(QObject *parent)
    : QObject(parent)
    , request(new HttpGet(this))
{
    connect(request, &HttpGet::bodyReceived, this, &FirmwareDownload::received);
    connect(request, &HttpGet::finished, this, &FirmwareDownload::requestFinished);
    connect(request, &HttpGet::progress, this, &FirmwareDownload::progress);
}

FirmwareDownload::~FirmwareDownload()
{
    abandon();
}

bool FirmwareDownload::start(const QString &name, qint64 size)
{
    abandon();
    why = UpdateFailure();
    storedPath.clear();
    // The name comes from the server: only a plain file name below the firmware folder is taken, and the
    // copy always lands in "firmware" under that name.
    const QString localName = UpdateServer::localFirmwareName(name);
    if (localName.isEmpty())
        return refuse(Outcome::NameError, UpdateFailure(UpdateFailure::BadName, {name}));
    if (size != FirmwareInfo::NoSize && (size < 0 || size > MaxFirmwareSize))
        return refuse(Outcome::Failed, UpdateFailure(UpdateFailure::BadSize, {name}));
    const QString folder = UpdateServer::firmwareFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return refuse(Outcome::FolderError, UpdateFailure(UpdateFailure::NoFolder, {folder}));
    targetPath = folder + QLatin1Char('/') + localName;
    if (QFileInfo(targetPath).isDir())
        return refuse(Outcome::FileOpenError, UpdateFailure(UpdateFailure::FileOpen, {folder, targetPath + QStringLiteral(" is a folder")}));
    partFile = new QTemporaryFile(targetPath + QStringLiteral(".XXXXXX.part"));
    if (!DownloadFile::open(partFile)) {
        const UpdateFailure failure(UpdateFailure::FileOpen, {folder, partFile->errorString()});
        delete partFile;
        partFile = nullptr;
        return refuse(Outcome::FileOpenError, failure);
    }

    expectedSize = size;
    HttpGet::Limits limits;
    limits.maxBytes = size >= 0 ? size : MaxFirmwareSize;
    limits.exactBytes = size >= 0 ? size : -1;
    limits.stallMs = stallLimitMs;
    limits.stallBytes = ProgressStepBytes;
    const QUrl url = UpdateServer::firmwareUrl(name);
    qCDebug(lcUpdate) << "downloading" << url.toDisplayString(QUrl::RemoveUserInfo);
    request->start(url, limits);
    return true;
}

bool FirmwareDownload::refuse(Outcome outcome, const UpdateFailure &failure)
{
    qCWarning(lcUpdate).noquote() << "firmware not downloaded:" << failure.english();
    result = outcome;
    why = failure;
    return false;
}

void FirmwareDownload::abandon()
{
    request->abort();
    delete partFile; // removes the partial file
    partFile = nullptr;
    if (storing) {
        // The worker removes the file instead of naming it, unless it already has: then a complete file of
        // the right size stays, as after a download that was not given up.
        *storingAbandoned = true;
        storing->disconnect(this);
        storing->deleteLater();
        storing = nullptr;
    }
}

void FirmwareDownload::received(const QByteArray &data)
{
    if (const QString error = DownloadFile::writeAll(partFile, data); !error.isEmpty())
        finish(Outcome::Failed, UpdateFailure(UpdateFailure::Write, {targetPath, error}));
}

void FirmwareDownload::requestFinished(const UpdateFailure &failure)
{
    // The configuration's size for the file is the one check a download can get: a copy cut short, grown
    // or replaced on the way is not offered for flashing.
    const bool sizeWrong = expectedSize >= 0
                           && (failure.kind == UpdateFailure::SizeWrong || failure.kind == UpdateFailure::TooLarge);
    if (failure.failed())
        return finish(sizeWrong ? Outcome::SizeWrong : Outcome::Failed, failure);
    // Names the file first: on Linux it is made without a name, and would be gone once closed.
    const QString partPath = partFile->fileName();
    partFile->close();
    partFile->setAutoRemove(false);
    delete partFile;
    partFile = nullptr;
    storingAbandoned = std::make_shared<std::atomic<bool>>(false);
    storing = new QFutureWatcher<QString>(this);
    connect(storing, &QFutureWatcher<QString>::finished, this, [this] {
        const QString error = storing->result();
        storing->deleteLater();
        storing = nullptr;
        if (!error.isEmpty())
            return finish(Outcome::Failed, UpdateFailure(UpdateFailure::Store, {targetPath, error}));
        storedPath = targetPath;
        finish(Outcome::Ok);
    });
    storing->setFuture(QtConcurrent::run(putInPlace, partPath, targetPath, storingAbandoned));
}

void FirmwareDownload::finish(Outcome outcome, const UpdateFailure &failure)
{
    abandon();
    result = outcome;
    why = failure;
    if (outcome != Outcome::Ok)
        qCWarning(lcUpdate).noquote() << "firmware download failed:" << why.english();
    Q_EMIT finished();
}
