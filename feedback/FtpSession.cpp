#include "FtpSession.h"

#include "FeedbackLogging.h"
#include "FtpSettings.h"

#include <QMutexLocker>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Seconds before libcurl gives up on its own; the user sees a failure much earlier (the upload's
// watchdog), these only make sure that a session never waits for ever.
constexpr long ConnectTimeoutSeconds = 60;
constexpr long ResponseTimeoutSeconds = 60;
constexpr long LowSpeedSeconds = 60;
constexpr qint64 ProgressIntervalMs = 50;
// Longest wait for the network between two looks at the transfer (abort() wakes the wait earlier). libcurl's
// own timers shorten it.
constexpr int PollMs = 1000;
// Longest wait while libcurl names no socket to wait on. libcurl 7.88 does so right after it has read the
// server's passive-mode answer in the same call that sent the command (the usual case on a loaded machine):
// the data connection is only set up, not yet begun, and there is neither a socket nor a timer for it until
// it is called again. Waiting for its sockets alone would then cost the whole PollMs per file.
constexpr int UnwatchedPollMs = 10;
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
    aborted = true;
    QMutexLocker lock(&socketsMutex);
    if (multi)
        curl_multi_wakeup(multi);
    for (curl_socket_t s : std::as_const(sockets))
        ::shutdown(s, SHUT_RDWR);
}

curl_socket_t FtpSession::openSocket(void *self, curlsocktype, struct curl_sockaddr *address)
{
    auto *session = static_cast<FtpSession *>(self);
    if (session->aborted)
        return CURL_SOCKET_BAD;
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s == CURL_SOCKET_BAD)
        return s;
    QMutexLocker lock(&session->socketsMutex);
    session->sockets.insert(s);
    if (session->aborted)
        ::shutdown(s, SHUT_RDWR);
    return s;
}

int FtpSession::closeSocket(void *self, curl_socket_t s)
{
    auto *session = static_cast<FtpSession *>(self);
    {
        // abort() shuts sockets down under this lock, so it never touches one that is closed here.
        QMutexLocker lock(&session->socketsMutex);
        session->sockets.remove(s);
    }
    return ::close(s);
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
    if (session->aborted)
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
    if (session->aborted)
        return CURL_READFUNC_ABORT;
    const qint64 left = session->uploadData.size() - session->uploadOffset;
    const qint64 n = std::min<qint64>(left, qint64(size * count));
    std::memcpy(buffer, session->uploadData.constData() + session->uploadOffset, size_t(n));
    session->uploadOffset += n;
    return size_t(n);
}

bool FtpSession::prepare(int command)
{
    if (ended || aborted)
        return false;
    emit commandStarted(command);
    return true;
}

CURLcode FtpSession::perform()
{
    errorBuffer[0] = '\0';
    lastReported = -1;
    reportTimer.invalidate();
    if (aborted || curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_ABORTED_BY_CALLBACK;
    CURLcode code = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                code = message->data.result;
                done = true;
            }
        }
        // abort() sets the flag before it wakes the wait, so a wake-up is never missed.
        if (done || aborted)
            break;
        if (curl_multi_poll(multi, nullptr, 0, waitBound(), nullptr) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    // Ends an unfinished transfer; with CURLOPT_QUICK_EXIT a running name lookup is not waited for.
    curl_multi_remove_handle(multi, curl);
    return aborted ? CURLE_ABORTED_BY_CALLBACK : code;
}

int FtpSession::waitBound() const
{
    // curl_multi_fdset leaves out sockets beyond FD_SETSIZE: those, too, are looked at again soon.
    fd_set read;
    fd_set write;
    fd_set failed;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&failed);
    int highest = -1;
    if (curl_multi_fdset(multi, &read, &write, &failed, &highest) != CURLM_OK || highest < 0)
        return UnwatchedPollMs;
    return PollMs;
}

QString FtpSession::errorText(CURLcode code) const
{
    QString text = QString::fromUtf8(curl_easy_strerror(code));
    const QString detail = QString::fromUtf8(errorBuffer).trimmed();
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
}

void FtpSession::fail(int command, const QString &text)
{
    dropConnection();
    ended = true;
    emit commandFinished(command, true, text);
}

void FtpSession::dropConnection()
{
    CURLM *ending = nullptr;
    {
        QMutexLocker lock(&socketsMutex);
        std::swap(ending, multi);
    }
    if (curl) {
        curl_easy_cleanup(curl);
        curl = nullptr;
    }
    // The connection is kept by the multi handle: its cleanup sends QUIT when the connection is still up,
    // then closes it.
    if (ending)
        curl_multi_cleanup(ending);
}

void FtpSession::openConnection(const FtpSettings &settings)
{
    // Faults of the settings file are the installation's, not the network's: they are logged as warnings
    // (the texts never hold the account's values).
    const QString accountProblem = settings.accountProblem();
    if (!accountProblem.isEmpty()) {
        // Refused before anything is sent: the account never reaches the server.
        qCWarning(lcFtp).noquote() << "feedback settings refused:" << accountProblem;
        if (prepare(Login))
            fail(Login, accountProblem);
        return;
    }
    if (!prepare(ConnectToHost))
        return;
    const QString connectProblem = settings.connectProblem();
    if (!connectProblem.isEmpty()) {
        qCWarning(lcFtp).noquote() << "feedback settings refused:" << connectProblem;
        fail(ConnectToHost, connectProblem);
        return;
    }

    dropConnection();
    curl = curl_easy_init();
    CURLM *newMulti = curl_multi_init();
    {
        QMutexLocker lock(&socketsMutex);
        multi = newMulti;
    }
    if (!curl || !multi) {
        fail(ConnectToHost, QStringLiteral("libcurl could not start a session"));
        return;
    }
    QUrl base;
    base.setScheme(QStringLiteral("ftp"));
    base.setHost(settings.server, QUrl::StrictMode);
    base.setPort(settings.port);
    baseUrl = base.toString(QUrl::FullyEncoded);

    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An ended transfer never waits for a name lookup that is still running (a name server that does not
    // answer would hold it for many seconds); libcurl's lookup thread ends on its own later.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &FtpSession::openSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &FtpSession::closeSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &FtpSession::socketOptions);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpSession::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &FtpSession::readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, LowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.toUtf8().constData());

    // The login directory itself, without a transfer: libcurl connects, logs in and stops there.
    curl_easy_setopt(curl, CURLOPT_URL, (baseUrl + QLatin1Char('/')).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode code = perform();
    if (code != CURLE_OK && isLoginFailure(code)) {
        emit commandFinished(ConnectToHost, false, QString());
        emit commandStarted(Login);
        fail(Login, errorText(code));
        return;
    }
    if (code != CURLE_OK) {
        fail(ConnectToHost, errorText(code));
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
    if (!curl) {
        fail(Mkdir, QStringLiteral("not connected"));
        return;
    }
    if (holdsLineBreak(path)) {
        fail(Mkdir, QStringLiteral("the directory name holds a line break"));
        return;
    }
    curl_slist *commands = curl_slist_append(nullptr, ("MKD " + path).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_URL, (baseUrl + QLatin1Char('/')).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, commands);
    const CURLcode code = perform();
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    if (code != CURLE_OK) {
        fail(Mkdir, errorText(code));
        return;
    }
    emit commandFinished(Mkdir, false, QString());
}

void FtpSession::store(const QByteArray &data, const QString &path, bool ascii)
{
    if (!prepare(Put))
        return;
    if (!curl) {
        fail(Put, QStringLiteral("not connected"));
        return;
    }
    uploadData = data;
    uploadOffset = 0;
    // libcurl's own ASCII type would turn every LF into CR LF on the way. The bytes go out as they
    // are: libcurl transfers in binary and the type the server is to use is set right before STOR.
    curl_slist *type = curl_slist_append(nullptr, ascii ? "TYPE A" : "TYPE I");
    curl_easy_setopt(curl, CURLOPT_URL, (baseUrl + QLatin1Char('/') + encodePath(path)).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, type);
    const CURLcode code = perform();
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_slist_free_all(type);
    uploadData.clear();
    if (code != CURLE_OK) {
        fail(Put, errorText(code));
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
