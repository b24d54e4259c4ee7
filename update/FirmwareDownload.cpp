#include "FirmwareDownload.h"

#include "DownloadFile.h"
#include "FirmwareInfo.h"
#include "HttpGet.h"
#include "UpdateLog.h"
#include "UpdateServer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts `from` in the place of `to` in one step: whatever `to` was (an earlier download, a link to some
// other file) is replaced, never written through, and there is no moment without a file at `to`.
bool replace(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    std::filesystem::rename(nativePath(from), nativePath(to), code);
    if (code)
        *error = QString::fromStdString(code.message());
    return !code;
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
    QString error;
    if (!replace(partPath, targetPath, &error))
        return finish(Outcome::Failed, UpdateFailure(UpdateFailure::Store, {targetPath, error}));
    partFile->setAutoRemove(false);
    storedPath = targetPath;
    finish(Outcome::Ok);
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
