/*
 * Runs one update check as a chain: start() makes a temporary copy and launches the request,
 * received() appends each piece to it, and requestFinished() hands over to fail() or conclude().
 * conclude() reads the copy back through UpdateConfig and compares versions. Both ends set the
 * result and clear the running state before emitting finished(), so a slot reads this check's
 * values.
 */
#include "UpdateCheck.h"

#include "DownloadFile.h"
#include "HttpGet.h"
#include "UpdateLog.h"
#include "UpdateServer.h"

#include <QFile>
#include <QTimer>

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
    , request(new HttpGet(this))
{
    connect(request, &HttpGet::bodyReceived, this, &UpdateCheck::received);
    connect(request, &HttpGet::finished, this, &UpdateCheck::requestFinished);
}

UpdateCheck::~UpdateCheck()
{
    abandon();
}

// Without a valid address this returns before abandon(), so a check already running goes on and
// its state stays.
bool UpdateCheck::start(quint16 version)
{
    const QUrl url = UpdateServer::updateConfigUrl();
    if (!url.isValid())
        return false;
    abandon();
    currentVersion = version;
    result = Outcome::Failed;
    latest = UpdateConfig();
    why = UpdateFailure();
    running = true;
    qCDebug(lcUpdate) << "checking" << url.toDisplayString(QUrl::RemoveUserInfo);
    configFile = UpdateConfig::createDownloadCopy(url);
    if (!configFile) {
        // Ends on the next turn of the event loop, so that finished() always comes after start() has returned.
        QTimer::singleShot(0, this, [this, check = ++checks] {
            if (running && check == checks)
                fail(UpdateFailure(UpdateFailure::NoTemporaryFile));
        });
        return true;
    }
    configFilePath = configFile->fileName();
    HttpGet::Limits limits;
    limits.maxBytes = UpdateConfig::MaxFileSize;
    limits.deadlineMs = deadlineMs;
    request->start(url, limits);
    return true;
}

void UpdateCheck::abandon()
{
    request->abort();
    if (configFile) {
        configFile->close();
        configFile->remove();
        delete configFile;
        configFile = nullptr;
    }
    running = false;
}

void UpdateCheck::received(const QByteArray &data)
{
    if (const QString error = DownloadFile::writeAll(configFile, data); !error.isEmpty())
        fail(UpdateFailure(UpdateFailure::Write, {configFilePath, error}));
}

void UpdateCheck::requestFinished(const UpdateFailure &failure)
{
    if (failure.failed())
        fail(failure);
    else
        conclude();
}

void UpdateCheck::fail(const UpdateFailure &failure)
{
    why = failure;
    if (why.isOffline())
        qCDebug(lcUpdate).noquote() << "update check failed:" << why.english();
    else
        qCWarning(lcUpdate).noquote() << "update check failed:" << why.english();
    abandon();
    result = Outcome::Failed;
    latest = UpdateConfig();
    Q_EMIT finished();
}

void UpdateCheck::conclude()
{
    // Closing writes out what is buffered, so read() can open the copy by name. The pointer is
    // cleared because fail() below calls abandon(), which would otherwise use the deleted file.
    configFile->close();
    delete configFile;
    configFile = nullptr;
    const UpdateConfig config = UpdateConfig::read(configFilePath);
    // The copy has a name of its own for every check: remove it whatever it held.
    QFile::remove(configFilePath);
    if (!config.parsed)
        return fail(UpdateFailure(UpdateFailure::NotXml));
    running = false;
    // Tested before the version, because parse() resets a foreign configuration and its version
    // would then pass as a valid 0.
    if (!config.forThisProduct) {
        qCDebug(lcUpdate) << "the update configuration is not for" << UpdateConfig::ProductName;
        result = Outcome::ForeignProduct;
    } else if (!config.versionValid) {
        return fail(UpdateFailure(UpdateFailure::BadVersion));
    } else {
        latest = config;
        // With the device at 104, 105 is new and 104 is not; a missing version reads as 0 and
        // never counts as newer.
        result = config.version > currentVersion ? Outcome::NewFirmware : Outcome::NoUpdate;
    }
    Q_EMIT finished();
}
