#include "CurlTransfer.h"

#include "CurlOptions.h"
#include "Redaction.h"

#include <QLoggingCategory>
#include <QMutexLocker>

#include <cstdlib>
#include <mutex>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcNet, "quellan.net", QtWarningMsg)

// Longest wait for the network between two looks at the transfer (abort() wakes the wait earlier). libcurl's
// own timers shorten it.
constexpr int PollMs = 1000;
// Longest wait while libcurl names no socket to wait on. libcurl 7.88 does so right after it has read an
// FTP server's passive-mode answer in the same call that sent the command (the usual case on a loaded
// machine): the data connection is only set up, not yet begun, and there is neither a socket nor a timer for
// it until it is called again. Waiting for its sockets alone would then cost the whole PollMs.
constexpr int UnwatchedPollMs = 10;

} // namespace

CurlTransfer::~CurlTransfer()
{
    close();
}

void CurlTransfer::initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Should it fail, no transfer can start either; each one then says so.
        if (const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            qCWarning(lcNet).noquote() << "libcurl did not start:" << curl_easy_strerror(code);
            return;
        }
        // libcurl's own state goes when the program ends, after main() has returned and every transfer's
        // thread has been joined, and before the TLS library's (registered during curl_global_init, so
        // that it runs later).
        std::atexit(curl_global_cleanup);
    });
}

QString CurlTransfer::open()
{
    initLibrary();
    close();
    curl = curl_easy_init();
    CURLM *newMulti = curl_multi_init();
    {
        QMutexLocker lock(&socketsMutex);
        multi = newMulti;
    }
    if (!curl || !multi) {
        close();
        return QStringLiteral("libcurl could not start a transfer");
    }
    CurlOptions set(curl);
    set(CURL_OPTION(CURLOPT_NOSIGNAL), 1L);
    // An ended transfer never waits for a name lookup that is still running (a name server that does not
    // answer would hold it for many seconds).
    set(CURL_OPTION(CURLOPT_QUICK_EXIT), 1L);
    set(CURL_OPTION(CURLOPT_VERBOSE), 0L);
    set(CURL_OPTION(CURLOPT_ERRORBUFFER), errorBuffer);
    set(CURL_OPTION(CURLOPT_OPENSOCKETFUNCTION), &CurlTransfer::openSocket);
    set(CURL_OPTION(CURLOPT_OPENSOCKETDATA), this);
    set(CURL_OPTION(CURLOPT_CLOSESOCKETFUNCTION), &CurlTransfer::closeSocket);
    set(CURL_OPTION(CURLOPT_CLOSESOCKETDATA), this);
    if (!set.ok())
        close();
    return set.problem;
}

void CurlTransfer::close()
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
    // The connection is kept by the multi handle: its cleanup says goodbye when the protocol has a way to
    // (FTP's QUIT) and the connection is still up, then closes it.
    if (ending)
        curl_multi_cleanup(ending);
}

void CurlTransfer::abort()
{
    aborted = true;
    QMutexLocker lock(&socketsMutex);
    // Should the wake-up fail, the wait still ends within its bound and finds the flag set.
    if (multi)
        (void)curl_multi_wakeup(multi);
    for (curl_socket_t s : std::as_const(sockets))
        ::shutdown(s, SHUT_RDWR);
}

curl_socket_t CurlTransfer::openSocket(void *self, curlsocktype, struct curl_sockaddr *address)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    if (transfer->aborted)
        return CURL_SOCKET_BAD;
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s == CURL_SOCKET_BAD)
        return s;
    QMutexLocker lock(&transfer->socketsMutex);
    transfer->sockets.insert(s);
    if (transfer->aborted)
        ::shutdown(s, SHUT_RDWR);
    return s;
}

int CurlTransfer::closeSocket(void *self, curl_socket_t s)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    {
        // abort() shuts sockets down under this lock, so it never touches one that is closed here.
        QMutexLocker lock(&transfer->socketsMutex);
        transfer->sockets.remove(s);
    }
    return ::close(s);
}

CurlTransfer::Outcome CurlTransfer::perform()
{
    errorBuffer[0] = '\0';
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

int CurlTransfer::waitBound() const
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

QString CurlTransfer::errorDetail() const
{
    const QByteArray detail(errorBuffer);
    // libcurl cuts its text to fit the buffer, where a password may stand: the part left is no proof.
    if (detail.size() >= CURL_ERROR_SIZE - 1)
        return QString();
    const QString text = QString::fromUtf8(detail).trimmed();
    if (Redaction::mayHoldSecret(text, secrets + Redaction::proxySecrets()))
        return QString();
    return text;
}

bool CurlTransfer::errorDetailHolds(const char *words) const
{
    return QByteArray(errorBuffer).contains(words);
}

QString CurlTransfer::errorText(const Outcome &outcome) const
{
    // A failure of the multi interface is libcurl's own, not one of the transfer.
    if (outcome.multiCode != CURLM_OK)
        return QStringLiteral("libcurl: ") + QString::fromUtf8(curl_multi_strerror(outcome.multiCode));
    QString text = QString::fromUtf8(curl_easy_strerror(outcome.code));
    const QString detail = errorDetail();
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
}
