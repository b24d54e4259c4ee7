#include "FirmwareDownload.h"

#include "DownloadFile.h"
#include "FirmwareInfo.h"
#include "HttpGet.h"
#include "UpdateLog.h"
#include "UpdateServer.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The name of a part file: the firmware's name, then what QTemporaryFile puts in place of "XXXXXX".
const QString PartSuffix = QStringLiteral(".XXXXXX.part");

// The names of the part files that a download of firmware `localName` makes, and nothing else: that name, a
// point, the six letters QTemporaryFile puts in place of "XXXXXX", ".part", and nothing after it (not even a
// line break). A user's "notes.backup.part" is no firmware's part file.
QRegularExpression partFileName(const QString &localName)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(localName)
                                                                  + QStringLiteral("\\.[A-Za-z]{6}\\.part")));
}

// A part file belongs to the download that writes it for as long as that download runs: it holds an
// exclusive flock() on the file from the moment the file is made (Qt makes it without a name where the file
// system can) until the file has taken the firmware's name or is removed. The system lets go of the lock
// when the process ends in any way (a crash, a SIGTERM, and after a power loss there is no process at all),
// so a part file on which no lock is held is left over from a download that can no longer finish. flock()
// and not fcntl() locks: those belong to a process, so two downloads in one process would not see each
// other's, and closing any descriptor of the file would let go of them. Where Qt has to name the file as it
// makes it, another download may take it for a left-over in the moment before it is locked: this download
// then cannot rename it and fails, with nothing under the firmware's name. Returns a descriptor that holds
// the lock until it is closed, or -1 where the file system has no locks (the file then looks held to others,
// who cannot lock it either, and is never taken for a left-over).
int holdPartFile(int fd)
{
#ifdef Q_OS_WIN
    Q_UNUSED(fd);
    return -1;
#else
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        qCDebug(lcUpdate) << "the part file cannot be locked:" << std::strerror(errno);
        return -1;
    }
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
#endif
}

void letGo(int held)
{
#ifndef Q_OS_WIN
    if (held >= 0)
        ::close(held);
#endif
}

// Removes the part files of firmware `localName` in `folder` that no running download holds (holdPartFile()):
// only regular files named as start() names them; a link is never followed, and anything else is left alone.
// Runs on a worker thread: a folder may hold very many names.
void removeLeftOverPartFiles(const QString &folder, const QString &localName)
{
    const QRegularExpression partName = partFileName(localName);
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
#ifdef Q_OS_WIN
    // A file that a running download holds open cannot be removed.
    for (const QString &name : names) {
        const QFileInfo info(folder + QLatin1Char('/') + name);
        if (partName.match(name).hasMatch() && info.isFile() && !info.isSymLink() && QFile::remove(info.filePath()))
            qCDebug(lcUpdate) << "removed the left-over part file" << info.filePath();
    }
#else
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    for (const QString &name : names) {
        if (!partName.match(name).hasMatch())
            continue;
        const QByteArray local = QFile::encodeName(name);
        struct stat named = {};
        // Looked at without opening it first: opening a device or a pipe may do something of its own.
        if (::fstatat(dir, local.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
            continue;
        const int fd = ::openat(dir, local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened = {};
        struct stat now = {};
        // Once locked here, no download can take the file; it is removed if the name still stands for it.
        if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dir, local.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev
            && now.st_ino == opened.st_ino && ::unlinkat(dir, local.constData(), 0) == 0)
            qCDebug(lcUpdate) << "removed the left-over part file" << name << "in" << folder;
        ::close(fd);
    }
    ::close(dir);
#endif
}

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
// the file is in place, otherwise why not; `from` is gone either way. `held` (holdPartFile()) is closed at
// the end, once `from` no longer stands.
//
// Once the rename is done, the download has succeeded: the whole file stands under the name, and the earlier
// one is gone. A folder that cannot be flushed after it only makes the new name less sure to outlive a power
// loss (the earlier file or the new one then stands under it, each whole): some file systems refuse fsync
// on a folder (EINVAL, ENOTSUP: shared folders, some FUSE mounts), which is passed over; any other failure
// is a warning in the log.
QString putInPlace(const QString &from, const QString &to, int held, const std::shared_ptr<std::atomic<bool>> &abandoned)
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
            letGo(held);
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
    letGo(held);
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
    partFile = new QTemporaryFile(targetPath + PartSuffix);
    if (!DownloadFile::open(partFile)) {
        const UpdateFailure failure(UpdateFailure::FileOpen, {folder, partFile->errorString()});
        delete partFile;
        partFile = nullptr;
        return refuse(Outcome::FileOpenError, failure);
    }
    partLock = holdPartFile(partFile->handle());
    // Part files left over by an earlier download of this firmware go on a worker thread, as a finished
    // download is stored, while this one runs: its own part file is locked already, so it stays.
    // Nothing waits for it; Qt's pool of threads ends it before the program ends.
    static_cast<void>(QtConcurrent::run(removeLeftOverPartFiles, folder, localName));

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
    letGo(partLock);
    partLock = -1;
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
    // The lock goes with the file to the worker, which lets go of it once the part file no longer stands.
    storing->setFuture(QtConcurrent::run(putInPlace, partPath, targetPath, std::exchange(partLock, -1), storingAbandoned));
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
