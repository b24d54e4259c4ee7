#include "FirmwareDownload.h"

#include "FirmwareInfo.h"
#include "HttpGet.h"
#include "UpdateDownload.h"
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
    stall.setSingleShot(true);
    connect(&stall, &QTimer::timeout, this, [this] {
        finish(Outcome::Failed, QStringLiteral("fewer than %1 bytes in %2 ms").arg(ProgressStepBytes).arg(stallLimitMs));
    });
}

FirmwareDownload::~FirmwareDownload()
{
    abandon();
}

bool FirmwareDownload::start(const QString &name, qint64 size)
{
    abandon();
    reason.clear();
    storedPath.clear();
    // The name comes from the server: only a plain file name below the firmware folder is taken, and the
    // copy always lands in "firmware" under that name.
    const QString localName = UpdateServer::localFirmwareName(name);
    if (localName.isEmpty())
        return refuse(Outcome::NameError, QStringLiteral("refused firmware name from the server: ") + name);
    if (size != FirmwareInfo::NoSize && (size < 0 || size > MaxFirmwareSize))
        return refuse(Outcome::Failed, QStringLiteral("the server gives no size a firmware can have for ") + name);
    const QString folder = UpdateServer::firmwareFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return refuse(Outcome::FolderError, QStringLiteral("cannot make ") + folder);
    targetPath = folder + QLatin1Char('/') + localName;
    if (QFileInfo(targetPath).isDir())
        return refuse(Outcome::FileOpenError, targetPath + QStringLiteral(" is a folder"));
    partFile = new QTemporaryFile(targetPath + QStringLiteral(".XXXXXX.part"));
    if (!partFile->open()) {
        const QString why = partFile->errorString();
        delete partFile;
        partFile = nullptr;
        return refuse(Outcome::FileOpenError, QStringLiteral("cannot write in %1: %2").arg(folder, why));
    }

    expectedSize = size;
    limit = size >= 0 ? size : MaxFirmwareSize;
    progressMark = 0;
    const QUrl url = UpdateServer::firmwareUrl(name);
    qCDebug(lcUpdate) << "downloading" << url.toDisplayString(QUrl::RemoveUserInfo);
    stall.start(stallLimitMs);
    request->start(url);
    return true;
}

bool FirmwareDownload::refuse(Outcome outcome, const QString &why)
{
    qCWarning(lcUpdate) << "firmware not downloaded:" << why;
    result = outcome;
    reason = why;
    return false;
}

void FirmwareDownload::abandon()
{
    request->abort();
    delete partFile;  // removes the partial file
    partFile = nullptr;
    stall.stop();
}

void FirmwareDownload::received(const QByteArray &data)
{
    switch (UpdateDownload::store(partFile, data, limit)) {
    case UpdateDownload::Stored::Ok:
        break;
    case UpdateDownload::Stored::TooLarge:
        return finish(expectedSize >= 0 ? Outcome::SizeWrong : Outcome::Failed,
                      QStringLiteral("the file goes beyond %1 bytes").arg(limit));
    case UpdateDownload::Stored::WriteError:
        return finish(Outcome::Failed, QStringLiteral("cannot write: ") + partFile->errorString());
    }
    if (partFile->pos() - progressMark >= ProgressStepBytes) {
        progressMark = partFile->pos();
        stall.start(stallLimitMs);
    }
}

void FirmwareDownload::requestFinished(bool ok, const QString &error)
{
    if (!ok)
        return finish(Outcome::Failed, QStringLiteral("the server's answer: ") + error);
    // The server's size for the file is the one check a download can get: a copy cut short, grown or
    // replaced on the way is not offered for flashing.
    if (expectedSize >= 0 && partFile->pos() != expectedSize)
        return finish(Outcome::SizeWrong,
                      QStringLiteral("%1 bytes, not the %2 the server gives").arg(partFile->pos()).arg(expectedSize));
    if (!partFile->flush())
        return finish(Outcome::Failed, QStringLiteral("cannot write: ") + partFile->errorString());
    // Names the file first: on Linux it is made without a name, and would be gone once closed.
    const QString partPath = partFile->fileName();
    partFile->close();
    QString why;
    if (!replace(partPath, targetPath, &why))
        return finish(Outcome::Failed, QStringLiteral("cannot store %1: %2").arg(targetPath, why));
    partFile->setAutoRemove(false);
    storedPath = targetPath;
    finish(Outcome::Ok);
}

void FirmwareDownload::finish(Outcome outcome, const QString &why)
{
    abandon();
    result = outcome;
    reason = why;
    if (outcome != Outcome::Ok)
        qCWarning(lcUpdate) << "firmware download failed:" << why;
    Q_EMIT finished();
}
