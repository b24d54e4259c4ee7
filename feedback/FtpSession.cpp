#include "FtpSession.h"

#include "CurlOptions.h"
#include "FeedbackLogging.h"
#include "FtpSettings.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/socket.h>

namespace {

// Seconds before libcurl gives up on its own; the user sees a failure much earlier (the upload's
// watchdog), these only make sure that a session never waits for ever.
constexpr long ConnectTimeoutSeconds = 60;
constexpr long ResponseTimeoutSeconds = 60;
constexpr long LowSpeedSeconds = 60;
constexpr qint64 ProgressIntervalMs = 50;
// The kernel's send buffer of a connection. Upload progress counts the bytes handed to the kernel; with
// the buffer the system would pick (megabytes on a fast link) most of a file could sit there unsent
// while the progress already reads 100 %, and the wait for the server's reply after it would look
// like a stall to the watchdog. This size keeps that wait short and still allows some hundred kB/s
// over a long-distance link, plenty for a feedback of at most 5 MiB.
constexpr int SendBufferBytes = 64 * 1024;

// A refused account; every other failure of connect-and-login is one of the connection.
bool isLoginFailure(CURLcode code)
{
    return code == CURLE_LOGIN_DENIED || code == CURLE_FTP_WEIRD_PASS_REPLY;
}

} // namespace

FtpSession::FtpSession(QObject *parent)
    : QObject(parent)
{
}

FtpSession::~FtpSession()
{
    dropConnection();
}

QString FtpSession::encodePath(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QStringList encoded;
    encoded.reserve(segments.size());
    for (const QString &segment : segments)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return encoded.join(QLatin1Char('/'));
}

void FtpSession::abort()
{
    transfer.abort();
}

int FtpSession::socketOptions(void *, curl_socket_t s, curlsocktype)
{
    const int size = SendBufferBytes;
    ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    return CURL_SOCKOPT_OK;
}

int FtpSession::progress(void *self, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto *session = static_cast<FtpSession *>(self);
    if (session->transfer.isAborted())
        return 1;
    if (ulTotal > 0 && ulNow != session->lastReported
        && (ulNow == ulTotal || !session->reportTimer.isValid()
            || session->reportTimer.elapsed() >= ProgressIntervalMs)) {
        session->lastReported = ulNow;
        session->reportTimer.start();
        emit session->dataTransferProgress(ulNow, ulTotal);
    }
    return 0;
}

size_t FtpSession::readUpload(char *buffer, size_t size, size_t count, void *self)
{
    auto *session = static_cast<FtpSession *>(self);
    if (session->transfer.isAborted())
        return CURL_READFUNC_ABORT;
    const qint64 left = session->uploadData.size() - session->uploadOffset;
    const qint64 n = std::min<qint64>(left, qint64(size * count));
    std::memcpy(buffer, session->uploadData.constData() + session->uploadOffset, size_t(n));
    session->uploadOffset += n;
    return size_t(n);
}

bool FtpSession::prepare(int command)
{
    if (ended || transfer.isAborted())
        return false;
    emit commandStarted(command);
    return true;
}

CurlTransfer::Outcome FtpSession::perform()
{
    lastReported = -1;
    reportTimer.invalidate();
    return transfer.perform();
}

void FtpSession::refuseSettings(int command, const QString &problem)
{
    qCWarning(lcFtp).noquote() << "feedback settings refused:" << problem;
    if (prepare(command))
        fail(command, problem);
}

void FtpSession::refuseOption(int command, const QString &problem)
{
    // A libcurl that lacks an option the session needs, or a value it does not take: nothing is sent.
    qCWarning(lcFtp).noquote() << "upload refused:" << problem;
    fail(command, problem);
}

void FtpSession::fail(int command, const QString &text)
{
    dropConnection();
    ended = true;
    emit commandFinished(command, true, text);
}

void FtpSession::dropConnection()
{
    transfer.close();
}

void FtpSession::openConnection(const FtpSettings &settings)
{
    if (ended || transfer.isAborted())
        return;
    // Faults of the settings file are the installation's, not the network's: they are logged as warnings
    // (the texts never hold the account's values). Nothing is sent before they are ruled out.
    const QString connectProblem = settings.connectProblem();
    const QString accountProblem = connectProblem.isEmpty() ? settings.accountProblem() : QString();
    if (!accountProblem.isEmpty()) {
        refuseSettings(Login, accountProblem);
        return;
    }
    if (!connectProblem.isEmpty()) {
        refuseSettings(ConnectToHost, connectProblem);
        return;
    }

    if (const QString problem = transfer.open(); !problem.isEmpty()) {
        if (prepare(ConnectToHost))
            refuseOption(ConnectToHost, problem);
        return;
    }
    // libcurl never writes the password in its texts, but no text of its that holds it is passed on.
    transfer.setSecrets({settings.password});
    CURL *curl = transfer.handle();
    // The account as written, or not at all: a value libcurl does not take (longer than it allows) would
    // otherwise be left out, and libcurl would log in anonymously instead.
    CurlOptions account(curl);
    account(CURLOPT_USERNAME, "the user name (Ftp/User in feedback.ini)", settings.user.toUtf8().constData());
    account(CURLOPT_PASSWORD, "the password (Ftp/Password in feedback.ini)", settings.password.toUtf8().constData());
    if (!account.problem.isEmpty()) {
        refuseSettings(Login, account.problem);
        return;
    }

    if (!prepare(ConnectToHost))
        return;
    QUrl base;
    base.setScheme(QStringLiteral("ftp"));
    base.setHost(settings.server, QUrl::StrictMode);
    base.setPort(settings.port);
    baseUrl = base.toString(QUrl::FullyEncoded);

    CurlOptions set(curl);
    set(CURL_OPTION(CURLOPT_PROTOCOLS_STR), "ftp");
    set(CURL_OPTION(CURLOPT_SOCKOPTFUNCTION), &FtpSession::socketOptions);
    set(CURL_OPTION(CURLOPT_NOPROGRESS), 0L);
    set(CURL_OPTION(CURLOPT_XFERINFOFUNCTION), &FtpSession::progress);
    set(CURL_OPTION(CURLOPT_XFERINFODATA), this);
    set(CURL_OPTION(CURLOPT_READFUNCTION), &FtpSession::readUpload);
    set(CURL_OPTION(CURLOPT_READDATA), this);
    set(CURL_OPTION(CURLOPT_CONNECTTIMEOUT), ConnectTimeoutSeconds);
    set(CURL_OPTION(CURLOPT_SERVER_RESPONSE_TIMEOUT), ResponseTimeoutSeconds);
    set(CURL_OPTION(CURLOPT_LOW_SPEED_LIMIT), 1L);
    set(CURL_OPTION(CURLOPT_LOW_SPEED_TIME), LowSpeedSeconds);
    set(CURL_OPTION(CURLOPT_FTP_CREATE_MISSING_DIRS), long(CURLFTP_CREATE_DIR_NONE));
    set(CURL_OPTION(CURLOPT_FTP_FILEMETHOD), long(CURLFTPMETHOD_NOCWD));
    // The login directory itself, without a transfer: libcurl connects, logs in and stops there.
    set(CURL_OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/')).toUtf8().constData());
    set(CURL_OPTION(CURLOPT_NOBODY), 1L);
    if (!set.problem.isEmpty()) {
        refuseOption(ConnectToHost, set.problem);
        return;
    }
    const CurlTransfer::Outcome outcome = perform();
    if (!outcome.ok() && outcome.multiCode == CURLM_OK && isLoginFailure(outcome.code)) {
        emit commandFinished(ConnectToHost, false, QString());
        emit commandStarted(Login);
        // A refused account is the installation's fault, as one of the settings file is: a warning. libcurl
        // reports its code and the reply's text, which CurlTransfer passes on only without the password.
        const QString text = transfer.errorText(outcome);
        qCWarning(lcFtp).noquote() << "login refused by" << baseUrl << "(" + text + "): check Ftp/User and Ftp/Password"
                                   << "in feedback.ini";
        fail(Login, text);
        return;
    }
    if (!outcome.ok()) {
        fail(ConnectToHost, transfer.errorText(outcome));
        return;
    }
    qCDebug(lcFtp) << "connected to" << baseUrl;
    emit commandFinished(ConnectToHost, false, QString());
    emit commandStarted(Login);
    emit commandFinished(Login, false, QString());
}

void FtpSession::makeDirectory(const QString &path)
{
    if (!prepare(Mkdir))
        return;
    CURL *curl = transfer.handle();
    if (!curl) {
        fail(Mkdir, QStringLiteral("not connected"));
        return;
    }
    if (holdsLineBreak(path)) {
        fail(Mkdir, QStringLiteral("the directory name holds a line break"));
        return;
    }
    // Freed when this returns, after the session has let go of it (below) or has been dropped.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> commands(
        curl_slist_append(nullptr, ("MKD " + path).toUtf8().constData()), &curl_slist_free_all);
    if (!commands) {
        fail(Mkdir, QStringLiteral("out of memory"));
        return;
    }
    CurlOptions set(curl);
    set(CURL_OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/')).toUtf8().constData());
    set(CURL_OPTION(CURLOPT_UPLOAD), 0L);
    set(CURL_OPTION(CURLOPT_NOBODY), 1L);
    set(CURL_OPTION(CURLOPT_QUOTE), commands.get());
    if (!set.problem.isEmpty()) {
        refuseOption(Mkdir, set.problem);
        return;
    }
    const CurlTransfer::Outcome outcome = perform();
    if (!outcome.ok()) {
        fail(Mkdir, transfer.errorText(outcome));
        return;
    }
    set(CURL_OPTION(CURLOPT_QUOTE), nullptr);
    if (!set.problem.isEmpty()) {
        refuseOption(Mkdir, set.problem);
        return;
    }
    emit commandFinished(Mkdir, false, QString());
}

void FtpSession::store(const QByteArray &data, const QString &path, bool ascii)
{
    if (!prepare(Put))
        return;
    CURL *curl = transfer.handle();
    if (!curl) {
        fail(Put, QStringLiteral("not connected"));
        return;
    }
    uploadData = data;
    uploadOffset = 0;
    // libcurl's own ASCII type would turn every LF into CR LF on the way. The bytes go out as they
    // are: libcurl transfers in binary and the type the server is to use is set right before STOR.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> type(
        curl_slist_append(nullptr, ascii ? "TYPE A" : "TYPE I"), &curl_slist_free_all);
    if (!type) {
        fail(Put, QStringLiteral("out of memory"));
        return;
    }
    CurlOptions set(curl);
    set(CURL_OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/') + encodePath(path)).toUtf8().constData());
    set(CURL_OPTION(CURLOPT_NOBODY), 0L);
    set(CURL_OPTION(CURLOPT_UPLOAD), 1L);
    set(CURL_OPTION(CURLOPT_INFILESIZE_LARGE), curl_off_t(data.size()));
    set(CURL_OPTION(CURLOPT_TRANSFERTEXT), 0L);
    set(CURL_OPTION(CURLOPT_PREQUOTE), type.get());
    if (!set.problem.isEmpty()) {
        refuseOption(Put, set.problem);
        return;
    }
    const CurlTransfer::Outcome outcome = perform();
    uploadData.clear();
    if (!outcome.ok()) {
        fail(Put, transfer.errorText(outcome));
        return;
    }
    set(CURL_OPTION(CURLOPT_PREQUOTE), nullptr);
    set(CURL_OPTION(CURLOPT_UPLOAD), 0L);
    if (!set.problem.isEmpty()) {
        refuseOption(Put, set.problem);
        return;
    }
    emit commandFinished(Put, false, QString());
}

void FtpSession::closeConnection()
{
    if (!prepare(Close))
        return;
    dropConnection();
    ended = true;
    emit commandFinished(Close, false, QString());
}
