#include "UpdateCheck.h"

#include "HttpGet.h"
#include "UpdateDownload.h"
#include "UpdateLog.h"
#include "UpdateServer.h"

#include <QFile>

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
    , request(new HttpGet(this))
{
    connect(request, &HttpGet::bodyReceived, this, &UpdateCheck::received);
    connect(request, &HttpGet::finished, this, &UpdateCheck::requestFinished);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no complete answer within %1 ms").arg(deadlineMs)); });
}

UpdateCheck::~UpdateCheck()
{
    abandon();
}

bool UpdateCheck::start(quint16 version)
{
    const QUrl url = UpdateServer::updateConfigUrl();
    if (!url.isValid())
        return false;
    abandon();
    currentVersion = version;
    result = Outcome::Failed;
    latest = UpdateConfig();
    reason.clear();
    running = true;
    qCDebug(lcUpdate) << "checking" << url.toDisplayString(QUrl::RemoveUserInfo);
    // The deadline also ends a check that could not begin, on the next turn of the event loop, so that
    // finished() always comes after start() has returned.
    configFile = UpdateConfig::createDownloadCopy(url);
    if (!configFile) {
        reason = QStringLiteral("no file for the configuration in the temporary directory");
        deadline.start(0);
        return true;
    }
    configFilePath = configFile->fileName();
    deadline.start(deadlineMs);
    request->start(url);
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
    deadline.stop();
    running = false;
}

void UpdateCheck::received(const QByteArray &data)
{
    switch (UpdateDownload::store(configFile, data, UpdateConfig::MaxFileSize)) {
    case UpdateDownload::Stored::Ok:
        break;
    case UpdateDownload::Stored::TooLarge:
        // Far larger than the genuine file: stopped before it costs more.
        fail(QStringLiteral("the configuration is larger than %1 bytes").arg(UpdateConfig::MaxFileSize));
        break;
    case UpdateDownload::Stored::WriteError:
        fail(QStringLiteral("cannot write %1: %2").arg(configFilePath, configFile->errorString()));
        break;
    }
}

void UpdateCheck::requestFinished(bool ok, const QString &error)
{
    if (!ok)
        fail(QStringLiteral("the server's answer: ") + error, false);
    else
        conclude();
}

void UpdateCheck::fail(const QString &why, bool hostile)
{
    if (reason.isEmpty())
        reason = why;
    if (hostile)
        qCWarning(lcUpdate) << "update check failed:" << reason;
    else
        qCDebug(lcUpdate) << "update check failed:" << reason;
    abandon();
    result = Outcome::Failed;
    latest = UpdateConfig();
    Q_EMIT finished();
}

void UpdateCheck::conclude()
{
    const bool written = configFile->flush();
    configFile->close();
    delete configFile;
    configFile = nullptr;
    const UpdateConfig config = UpdateConfig::read(configFilePath);
    // The copy has a name of its own for every check: remove it whatever it held.
    QFile::remove(configFilePath);
    if (!written)
        return fail(QStringLiteral("cannot write ") + configFilePath);
    if (!config.parsed)
        return fail(QStringLiteral("the configuration is not well-formed XML within its limits"));
    deadline.stop();
    running = false;
    if (!config.forThisProduct) {
        qCDebug(lcUpdate) << "the update configuration is not for" << UpdateConfig::ProductName;
        result = Outcome::ForeignProduct;
    } else if (!config.versionValid) {
        return fail(QStringLiteral("the version is not a whole number from 0 to 65535"));
    } else {
        latest = config;
        result = config.version > currentVersion ? Outcome::NewFirmware : Outcome::NoUpdate;
    }
    Q_EMIT finished();
}
