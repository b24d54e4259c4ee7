#include "FtpSession.h"

#include "FeedbackLogging.h"
#include "FtpSettings.h"

#include <QMutexLocker>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <memory>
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

// Sets options of one transfer in turn. After the first one libcurl refuses (an option it does not know, a
// value it does not take) the rest are left alone, and `problem` names that option, never its value.
class OptionSetter
{
public:
    explicit OptionSetter(CURL *handle)
        : curl(handle)
    {
    }

    template<typename Value> void operator()(CURLoption option, const char *name, Value value)
    {
        if (!problem.isEmpty())
            return;
        const CURLcode code = curl_easy_setopt(curl, option, value);
        if (code != CURLE_OK)
            problem = QStringLiteral("libcurl refused ") + QString::fromLatin1(name) + QStringLiteral(": ")
                      + QString::fromUtf8(curl_easy_strerror(code));
    }

    QString problem;

private:
    CURL *curl;
};
// An option and its name, for OptionSetter.
#define OPTION(option) option, #option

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
    // Should the wake-up fail, the wait still ends within its bound and finds the flag set.
    if (multi)
        (void)curl_multi_wakeup(multi);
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

FtpSession::Outcome FtpSession::perform()
{
    errorBuffer[0] = '\0';
    lastReported = -1;
    reportTimer.invalidate();
    Outcome outcome;
    if (aborted) {
        outcome.code = CURLE_ABORTED_BY_CALLBACK;
        return outcome;
    }
    if (const CURLMcode added = curl_multi_add_handle(multi, curl); added != CURLM_OK) {
        outcome.multiCode = added;
        return outcome;
    }
    for (bool done = false; !done;) {
        int running = 0;
        if (const CURLMcode performed = curl_multi_perform(multi, &running); performed != CURLM_OK) {
            outcome.multiCode = performed;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                outcome.code = message->data.result;
                done = true;
            }
        }
        // abort() sets the flag before it wakes the wait, so a wake-up is never missed.
        if (done || aborted)
            break;
        if (const CURLMcode waited = curl_multi_poll(multi, nullptr, 0, waitBound(), nullptr); waited != CURLM_OK) {
            outcome.multiCode = waited;
            break;
        }
    }
    // Ends an unfinished transfer; with CURLOPT_QUICK_EXIT a running name lookup is not waited for.
    const CURLMcode removed = curl_multi_remove_handle(multi, curl);
    if (outcome.multiCode == CURLM_OK)
        outcome.multiCode = removed;
    if (aborted)
        outcome.code = CURLE_ABORTED_BY_CALLBACK;
    return outcome;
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

QString FtpSession::errorText(const Outcome &outcome) const
{
    // A failure of the multi interface is libcurl's own, not one of the transfer.
    if (outcome.multiCode != CURLM_OK)
        return QStringLiteral("libcurl: ") + QString::fromUtf8(curl_multi_strerror(outcome.multiCode));
    QString text = QString::fromUtf8(curl_easy_strerror(outcome.code));
    const QString detail = QString::fromUtf8(errorBuffer).trimmed();
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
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
    if (ended || aborted)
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

    dropConnection();
    curl = curl_easy_init();
    CURLM *newMulti = curl_multi_init();
    {
        QMutexLocker lock(&socketsMutex);
        multi = newMulti;
    }
    if (!curl || !multi) {
        if (prepare(ConnectToHost))
            fail(ConnectToHost, QStringLiteral("libcurl could not start a session"));
        return;
    }
    // The account as written, or not at all: a value libcurl does not take (longer than it allows) would
    // otherwise be left out, and libcurl would log in anonymously instead.
    OptionSetter account(curl);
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

    OptionSetter set(curl);
    set(OPTION(CURLOPT_NOSIGNAL), 1L);
    // An ended transfer never waits for a name lookup that is still running (a name server that does not
    // answer would hold it for many seconds); libcurl's lookup thread ends on its own later.
    set(OPTION(CURLOPT_QUICK_EXIT), 1L);
    set(OPTION(CURLOPT_VERBOSE), 0L);
    set(OPTION(CURLOPT_ERRORBUFFER), errorBuffer);
    set(OPTION(CURLOPT_PROTOCOLS_STR), "ftp");
    set(OPTION(CURLOPT_OPENSOCKETFUNCTION), &FtpSession::openSocket);
    set(OPTION(CURLOPT_OPENSOCKETDATA), this);
    set(OPTION(CURLOPT_CLOSESOCKETFUNCTION), &FtpSession::closeSocket);
    set(OPTION(CURLOPT_CLOSESOCKETDATA), this);
    set(OPTION(CURLOPT_SOCKOPTFUNCTION), &FtpSession::socketOptions);
    set(OPTION(CURLOPT_NOPROGRESS), 0L);
    set(OPTION(CURLOPT_XFERINFOFUNCTION), &FtpSession::progress);
    set(OPTION(CURLOPT_XFERINFODATA), this);
    set(OPTION(CURLOPT_READFUNCTION), &FtpSession::readUpload);
    set(OPTION(CURLOPT_READDATA), this);
    set(OPTION(CURLOPT_CONNECTTIMEOUT), ConnectTimeoutSeconds);
    set(OPTION(CURLOPT_SERVER_RESPONSE_TIMEOUT), ResponseTimeoutSeconds);
    set(OPTION(CURLOPT_LOW_SPEED_LIMIT), 1L);
    set(OPTION(CURLOPT_LOW_SPEED_TIME), LowSpeedSeconds);
    set(OPTION(CURLOPT_FTP_CREATE_MISSING_DIRS), long(CURLFTP_CREATE_DIR_NONE));
    set(OPTION(CURLOPT_FTP_FILEMETHOD), long(CURLFTPMETHOD_NOCWD));
    // The login directory itself, without a transfer: libcurl connects, logs in and stops there.
    set(OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/')).toUtf8().constData());
    set(OPTION(CURLOPT_NOBODY), 1L);
    if (!set.problem.isEmpty()) {
        refuseOption(ConnectToHost, set.problem);
        return;
    }
    const Outcome outcome = perform();
    if (!outcome.ok() && outcome.multiCode == CURLM_OK && isLoginFailure(outcome.code)) {
        emit commandFinished(ConnectToHost, false, QString());
        emit commandStarted(Login);
        fail(Login, errorText(outcome));
        return;
    }
    if (!outcome.ok()) {
        fail(ConnectToHost, errorText(outcome));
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
    // Freed when this returns, after the session has let go of it (below) or has been dropped.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> commands(
        curl_slist_append(nullptr, ("MKD " + path).toUtf8().constData()), &curl_slist_free_all);
    if (!commands) {
        fail(Mkdir, QStringLiteral("out of memory"));
        return;
    }
    OptionSetter set(curl);
    set(OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/')).toUtf8().constData());
    set(OPTION(CURLOPT_UPLOAD), 0L);
    set(OPTION(CURLOPT_NOBODY), 1L);
    set(OPTION(CURLOPT_QUOTE), commands.get());
    if (!set.problem.isEmpty()) {
        refuseOption(Mkdir, set.problem);
        return;
    }
    const Outcome outcome = perform();
    if (!outcome.ok()) {
        fail(Mkdir, errorText(outcome));
        return;
    }
    set(OPTION(CURLOPT_QUOTE), nullptr);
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
    OptionSetter set(curl);
    set(OPTION(CURLOPT_URL), (baseUrl + QLatin1Char('/') + encodePath(path)).toUtf8().constData());
    set(OPTION(CURLOPT_NOBODY), 0L);
    set(OPTION(CURLOPT_UPLOAD), 1L);
    set(OPTION(CURLOPT_INFILESIZE_LARGE), curl_off_t(data.size()));
    set(OPTION(CURLOPT_TRANSFERTEXT), 0L);
    set(OPTION(CURLOPT_PREQUOTE), type.get());
    if (!set.problem.isEmpty()) {
        refuseOption(Put, set.problem);
        return;
    }
    const Outcome outcome = perform();
    uploadData.clear();
    if (!outcome.ok()) {
        fail(Put, errorText(outcome));
        return;
    }
    set(OPTION(CURLOPT_PREQUOTE), nullptr);
    set(OPTION(CURLOPT_UPLOAD), 0L);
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
