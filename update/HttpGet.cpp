#include "HttpGet.h"

#include "CurlOptions.h"
#include "CurlTransfer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>

namespace {

QString certificateAuthorityFile;

// How close to its deadline a request that libcurl timed out counts as having run into it (rather than into
// the connection's own time-out).
constexpr qint64 DeadlineSlackMs = 200;

bool isRedirection(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The value of header line `line` when its name is `name` (lower case), else a null array.
QByteArray headerValue(const QByteArray &line, const char *name)
{
    const int colon = line.indexOf(':');
    if (colon <= 0 || line.left(colon).trimmed().toLower() != name)
        return QByteArray();
    return line.mid(colon + 1).trimmed();
}

} // namespace

// One request, shared by the thread that owns the HttpGet (the GUI thread) and the request's own thread,
// which runs run(). What both touch is guarded by `mutex`; the rest belongs to the request's thread.
class HttpFetch : public std::enable_shared_from_this<HttpFetch>
{
public:
    HttpFetch(HttpGet *owner, const QUrl &url, const HttpGet::Limits &limits)
        : owner(owner)
        , url(url)
        , limits(limits)
        , caFile(certificateAuthorityFile)
        , userAgent(QCoreApplication::applicationName().toUtf8())
    {
        if (userAgent.isEmpty())
            userAgent = "Quellan";
    }

    // Any thread: the request ends at once and hands over nothing more.
    void cancel()
    {
        cancelled = true;
        {
            QMutexLocker lock(&mutex);
            taken.wakeAll();
        }
        transfer.abort();
    }

    void run();

    HttpGet *const owner;

    // Guarded by `mutex`.
    QMutex mutex;
    QWaitCondition taken;  // the owner has taken what was handed over
    QByteArray handedOver; // body bytes the owner has not taken yet
    bool wakePosted = false;
    bool done = false;
    UpdateFailure result;
    qint64 total = -1;

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    // One hop: the request to `url`, without following a redirection.
    UpdateFailure fetchOnce(const QDeadlineTimer &deadline);
    UpdateFailure classify(const CurlTransfer::Outcome &outcome, const QDeadlineTimer &deadline) const;
    // Ends the transfer from a callback, for `why`.
    size_t stop(const UpdateFailure &why)
    {
        stopped = why;
        return 0;
    }
    // Hands `data` to the owner, waiting while it has not yet taken HandOverBytes; false when cancelled.
    bool handOver(const char *data, qint64 size);
    void postToOwner();
    void finish(const UpdateFailure &failure);
    bool headerComplete();

    QUrl url;
    const HttpGet::Limits limits;
    const QString caFile;
    QByteArray userAgent;
    std::atomic<bool> cancelled{false};
    CurlTransfer transfer;

    // Of the current hop, in the request's thread.
    UpdateFailure stopped;
    QByteArray redirectTo;
    bool redirecting = false;
    int headerBytes = 0;
    QByteArray statusLine;
    QByteArray contentEncoding;
    QByteArray transferEncoding;
    QByteArray location;
    bool bodyWanted = false;
    bool endKnown = false; // the answer says where its body ends
    qint64 received = 0;
    qint64 stallMark = 0;
    QElapsedTimer sinceMark;
};

void HttpFetch::run()
{
    const QDeadlineTimer deadline = limits.deadlineMs > 0 ? QDeadlineTimer(limits.deadlineMs, Qt::PreciseTimer)
                                                          : QDeadlineTimer(QDeadlineTimer::Forever);
    if (const QString problem = transfer.open(); !problem.isEmpty())
        return finish(UpdateFailure(UpdateFailure::Transfer, {problem}));
    for (int redirects = 0;; ++redirects) {
        const UpdateFailure failure = fetchOnce(deadline);
        if (cancelled)
            return transfer.close();
        if (!redirecting)
            return finish(failure);
        const QUrl next = url.resolved(QUrl::fromEncoded(redirectTo, QUrl::StrictMode));
        const QString scheme = next.scheme().toLower();
        // Never from https to http, as browsers do; and nothing but http and https.
        const bool safer = scheme == QLatin1String("https")
                           || (scheme == QLatin1String("http") && url.scheme().toLower() == QLatin1String("http"));
        if (redirectTo.isEmpty() || !next.isValid() || next.host().isEmpty() || !safer)
            return finish(UpdateFailure(UpdateFailure::Redirect, {QString::fromLatin1(redirectTo)}));
        if (redirects >= HttpGet::MaxRedirects)
            return finish(UpdateFailure(UpdateFailure::TooManyRedirects, {QString::number(HttpGet::MaxRedirects)}));
        url = next;
    }
}

UpdateFailure HttpFetch::fetchOnce(const QDeadlineTimer &deadline)
{
    stopped = UpdateFailure();
    redirecting = false;
    redirectTo.clear();
    headerBytes = 0;
    statusLine.clear();
    contentEncoding.clear();
    transferEncoding.clear();
    location.clear();
    bodyWanted = false;
    endKnown = false;
    received = 0;
    stallMark = 0;
    sinceMark.start();

    const qint64 left = deadline.remainingTime();
    if (left == 0)
        return UpdateFailure(UpdateFailure::Deadline, {QString::number(limits.deadlineMs / 1000.0)});
    // Asks for the file as it is: a server that compresses it all the same is refused (onHeader).
    curl_slist *headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    CurlOptions set(transfer.handle());
    set(CURL_OPTION(CURLOPT_URL), url.toEncoded().constData());
    set(CURL_OPTION(CURLOPT_PROTOCOLS_STR), "http,https");
    set(CURL_OPTION(CURLOPT_FOLLOWLOCATION), 0L);
    // Through an https proxy's tunnel, the proxy's own answer to CONNECT is not the server's answer.
    set(CURL_OPTION(CURLOPT_SUPPRESS_CONNECT_HEADERS), 1L);
    set(CURL_OPTION(CURLOPT_HTTPHEADER), headers);
    set(CURL_OPTION(CURLOPT_USERAGENT), userAgent.constData());
    set(CURL_OPTION(CURLOPT_HEADERFUNCTION), &HttpFetch::onHeader);
    set(CURL_OPTION(CURLOPT_HEADERDATA), this);
    set(CURL_OPTION(CURLOPT_WRITEFUNCTION), &HttpFetch::onBody);
    set(CURL_OPTION(CURLOPT_WRITEDATA), this);
    set(CURL_OPTION(CURLOPT_NOPROGRESS), 0L);
    set(CURL_OPTION(CURLOPT_XFERINFOFUNCTION), &HttpFetch::onProgress);
    set(CURL_OPTION(CURLOPT_XFERINFODATA), this);
    set(CURL_OPTION(CURLOPT_CONNECTTIMEOUT_MS), long(HttpGet::ConnectTimeoutMs));
    set(CURL_OPTION(CURLOPT_TIMEOUT_MS), left < 0 ? 0L : long(qMax<qint64>(1, left)));
    if (!caFile.isEmpty()) {
        const QByteArray file = caFile.toLocal8Bit();
        set(CURL_OPTION(CURLOPT_CAINFO), file.constData());
        set(CURL_OPTION(CURLOPT_CAPATH), static_cast<const char *>(nullptr));
    }
    if (!set.ok())
        return UpdateFailure(UpdateFailure::Transfer, {set.problem});

    const CurlTransfer::Outcome outcome = transfer.perform();
    if (redirecting || stopped.failed())
        return stopped;
    if (!outcome.ok())
        return classify(outcome, deadline);
    if (received == 0)
        return UpdateFailure(UpdateFailure::Empty);
    if (limits.exactBytes >= 0 && received != limits.exactBytes)
        return UpdateFailure(UpdateFailure::SizeWrong,
                             {QString::number(received), QString::number(limits.exactBytes)});
    // The body of an answer with neither a length nor chunks ends with the connection, and a connection
    // that ends early looks the same: only the length the caller knows makes such a body complete.
    if (!endKnown && limits.exactBytes < 0)
        return UpdateFailure(UpdateFailure::NoEnd, {QString::number(received)});
    return UpdateFailure();
}

UpdateFailure HttpFetch::classify(const CurlTransfer::Outcome &outcome, const QDeadlineTimer &deadline) const
{
    const QString words = transfer.errorText(outcome);
    if (outcome.multiCode != CURLM_OK)
        return UpdateFailure(UpdateFailure::Transfer, {words});
    switch (outcome.code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return UpdateFailure(UpdateFailure::Unreachable, {words});
    case CURLE_OPERATION_TIMEDOUT:
        // libcurl's timer for the whole request started a moment after the deadline's.
        if (!deadline.isForever() && deadline.remainingTime() < DeadlineSlackMs)
            return UpdateFailure(UpdateFailure::Deadline, {QString::number(limits.deadlineMs / 1000.0)});
        return UpdateFailure(UpdateFailure::Unreachable, {words});
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return UpdateFailure(UpdateFailure::Certificate, {transfer.errorDetail().isEmpty() ? words : transfer.errorDetail()});
    case CURLE_SSL_CONNECT_ERROR:
        return UpdateFailure(UpdateFailure::SecureChannel, {words});
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return UpdateFailure(UpdateFailure::NotHttp, {words});
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return UpdateFailure(UpdateFailure::Cut, {words});
    default:
        return UpdateFailure(UpdateFailure::Transfer, {words});
    }
}

size_t HttpFetch::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    const size_t length = size * count;
    if (fetch->cancelled)
        return 0;
    // The header lines of every answer of this hop, interim answers (103 Early Hints, say) included.
    fetch->headerBytes += int(qMin<size_t>(length, HttpGet::MaxHeaderBytes + 1));
    if (fetch->headerBytes > HttpGet::MaxHeaderBytes)
        return fetch->stop(UpdateFailure(UpdateFailure::HeaderTooLarge, {QString::number(HttpGet::MaxHeaderBytes)}));
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer: an interim one's fields do not count for it.
        fetch->statusLine = line;
        fetch->contentEncoding.clear();
        fetch->transferEncoding.clear();
        fetch->location.clear();
        return length;
    }
    if (!line.isEmpty()) {
        if (const QByteArray value = headerValue(line, "content-encoding"); !value.isNull())
            fetch->contentEncoding = value.toLower();
        else if (const QByteArray value = headerValue(line, "transfer-encoding"); !value.isNull())
            fetch->transferEncoding = value.toLower();
        else if (const QByteArray value = headerValue(line, "location"); !value.isNull())
            fetch->location = value;
        return length;
    }
    return fetch->headerComplete() ? length : 0;
}

bool HttpFetch::headerComplete()
{
    long status = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return true; // the real answer follows
    if (isRedirection(status)) {
        // Followed here, not by libcurl, so that the rules above hold for every hop; its body is not read.
        redirecting = true;
        redirectTo = location;
        return false;
    }
    if (status < 200 || status > 299) {
        const int space = statusLine.indexOf(' ');
        const QString said = space < 0 ? QString::number(status) : QString::fromLatin1(statusLine.mid(space + 1));
        stop(UpdateFailure(UpdateFailure::Status, {said}));
        return false;
    }
    if (!contentEncoding.isEmpty() && contentEncoding != "identity") {
        stop(UpdateFailure(UpdateFailure::Coding, {QString::fromLatin1(contentEncoding)}));
        return false;
    }
    bool chunked = false;
    for (const QByteArray &coding : transferEncoding.split(',')) {
        const QByteArray name = coding.trimmed();
        if (name == "chunked") {
            chunked = true;
        } else if (!name.isEmpty()) {
            stop(UpdateFailure(UpdateFailure::Coding, {QString::fromLatin1(transferEncoding)}));
            return false;
        }
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || chunked)
        length = -1;
    long version = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_HTTP_VERSION, &version);
    // HTTP/2 and later end every body explicitly.
    endKnown = chunked || length >= 0 || version >= CURL_HTTP_VERSION_2_0;
    if (limits.exactBytes >= 0 && length >= 0 && length != limits.exactBytes) {
        stop(UpdateFailure(UpdateFailure::SizeWrong, {QString::number(length), QString::number(limits.exactBytes)}));
        return false;
    }
    // An announced length beyond the bound is refused before the body.
    if (length > limits.maxBytes) {
        stop(UpdateFailure(UpdateFailure::TooLarge, {QString::number(limits.maxBytes)}));
        return false;
    }
    bodyWanted = true;
    QMutexLocker lock(&mutex);
    total = length;
    return true;
}

size_t HttpFetch::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    const qint64 length = qint64(size * count);
    if (fetch->cancelled || !fetch->bodyWanted)
        return 0;
    const qint64 bound = fetch->limits.exactBytes >= 0 ? fetch->limits.exactBytes : fetch->limits.maxBytes;
    if (fetch->received + length > bound)
        return fetch->stop(UpdateFailure(UpdateFailure::TooLarge, {QString::number(bound)}));
    fetch->received += length;
    if (fetch->received - fetch->stallMark >= fetch->limits.stallBytes) {
        fetch->stallMark = fetch->received;
        fetch->sinceMark.start();
    }
    return fetch->handOver(data, length) ? size_t(length) : 0;
}

int HttpFetch::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    if (fetch->cancelled)
        return 1;
    if (fetch->limits.stallMs > 0 && fetch->sinceMark.hasExpired(fetch->limits.stallMs)) {
        fetch->stop(UpdateFailure(UpdateFailure::Stall, {QString::number(fetch->limits.stallBytes),
                                                         QString::number(fetch->limits.stallMs / 1000.0)}));
        return 1;
    }
    return 0;
}

bool HttpFetch::handOver(const char *data, qint64 size)
{
    QMutexLocker lock(&mutex);
    while (handedOver.size() >= HttpGet::HandOverBytes && !cancelled)
        taken.wait(&mutex);
    if (cancelled)
        return false;
    handedOver.append(data, size);
    postToOwner();
    return true;
}

void HttpFetch::postToOwner()
{
    // Called with `mutex` held. One call waits in the owner's queue at a time: it takes all there is.
    if (wakePosted)
        return;
    wakePosted = true;
    QMetaObject::invokeMethod(
        owner, [owner = owner, fetch = shared_from_this()] { owner->takeOver(fetch); }, Qt::QueuedConnection);
}

void HttpFetch::finish(const UpdateFailure &failure)
{
    transfer.close();
    QMutexLocker lock(&mutex);
    done = true;
    result = failure;
    postToOwner();
}

// ---- HttpGet, in the owning thread

HttpGet::HttpGet(QObject *parent)
    : QObject(parent)
    , worker(new QObject)
{
    CurlTransfer::initLibrary();
    thread.setObjectName(QStringLiteral("HttpGet"));
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
}

HttpGet::~HttpGet()
{
    abort();
    if (thread.isRunning()) {
        thread.quit();
        thread.wait();
    } else {
        delete worker;
    }
}

void HttpGet::setCertificateAuthorityFile(const QString &path)
{
    certificateAuthorityFile = path;
}

void HttpGet::start(const QUrl &url, const Limits &limits)
{
    abort();
    delivered = 0;
    current = std::make_shared<HttpFetch>(this, url, limits);
    if (!thread.isRunning())
        thread.start();
    QMetaObject::invokeMethod(worker, [fetch = current] { fetch->run(); }, Qt::QueuedConnection);
}

void HttpGet::abort()
{
    if (!current)
        return;
    current->cancel();
    current.reset();
}

void HttpGet::takeOver(const std::shared_ptr<HttpFetch> &fetch)
{
    if (fetch != current)
        return;
    QByteArray data;
    bool done = false;
    UpdateFailure result;
    qint64 total = -1;
    {
        QMutexLocker lock(&fetch->mutex);
        data.swap(fetch->handedOver);
        fetch->wakePosted = false;
        fetch->taken.wakeAll();
        done = fetch->done;
        result = fetch->result;
        total = fetch->total;
    }
    for (qsizetype at = 0; at < data.size(); at += HandOverBytes) {
        const QByteArray piece = data.mid(at, HandOverBytes);
        delivered += piece.size();
        Q_EMIT bodyReceived(piece);
        if (fetch != current)
            return;
        Q_EMIT progress(delivered, total);
        if (fetch != current)
            return;
    }
    if (done) {
        current.reset();
        Q_EMIT finished(result);
    }
}
