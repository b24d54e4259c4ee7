#include "HttpGet.h"

#include "CurlOptions.h"
#include "CurlTransfer.h"
#include "HttpRules.h"
#include "Redaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <utility>

namespace {

QString certificateAuthorityFile;

// How close to its deadline a request that libcurl timed out counts as having run into it (rather than into
// the connection's own time-out).
constexpr qint64 DeadlineSlackMs = 200;
// A redirection's body is read to its end (libcurl gives its target only then) and thrown away; a page
// that says "moved" is far smaller.
constexpr qint64 MaxRedirectionBodyBytes = 64 * 1024;

bool isRedirection(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Every value libcurl has read for field `name` in the final answer of the last request (interim answers,
// a proxy's and trailers left out), in order, as libcurl stores them (without the blanks around them).
QList<QByteArray> fieldValues(CURL *curl, const char *name)
{
    QList<QByteArray> values;
    curl_header *field = nullptr;
    for (size_t index = 0; curl_easy_header(curl, name, index, CURLH_HEADER, -1, &field) == CURLHE_OK; ++index) {
        values << QByteArray(field->value);
        if (index + 1 >= field->amount)
            break;
    }
    return values;
}

// How libcurl says which proxy of the environment it takes.
constexpr char ProxyNote[] = "Uses proxy env variable ";

using HttpRules::shown;

// What libcurl has read of the answer's header that says where its body ends.
HttpRules::Framing readFraming(CURL *curl)
{
    HttpRules::Framing framing;
    long version = CURL_HTTP_VERSION_NONE;
    curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version);
    framing.version = version == CURL_HTTP_VERSION_1_0 ? 10 : 11;
    framing.transferEncoding = fieldValues(curl, "Transfer-Encoding");
    framing.contentLength = fieldValues(curl, "Content-Length");
    curl_off_t framedBy = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &framedBy) == CURLE_OK)
        framing.framedBy = framedBy;
    return framing;
}

} // namespace

// One request, shared by the thread that owns the HttpGet (the GUI thread) and the request's own thread,
// which runs run(). What both touch is guarded by `mutex`; the rest belongs to the request's thread.
//
// Every decision about an answer comes from libcurl's reading of it: the status (CURLINFO_RESPONSE_CODE) and
// version (CURLINFO_HTTP_VERSION) of its status line, the fields (curl_easy_header, every instance), the
// length it frames the body by (CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), the target of a redirection
// (CURLINFO_REDIRECT_URL), a proxy's answer to CONNECT (CURLINFO_HTTP_CONNECTCODE). The header lines libcurl
// hands over are only held to HTTP's grammar (HttpRules::lineFault), before anything is decided: an answer
// with a line that readers could take in different ways is refused, so that libcurl's one reading of every
// other answer is the reading.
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
    // What the answer of a hop is, judged once libcurl has read its header.
    enum class Answer {
        Unknown,     // not judged yet
        File,        // the file: its body is handed over
        Redirection, // its body is thrown away, and its target asked next
        Refused,     // `stopped` says why
    };

    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    // One hop: the request to `url`, without following a redirection.
    UpdateFailure fetchOnce(const QDeadlineTimer &deadline);
    // Judges the answer whose header libcurl has read: at the end of its header (before libcurl decodes
    // anything of its body), or at its first byte when it has no status line.
    void judge();
    UpdateFailure classify(const CurlTransfer::Outcome &outcome, const QDeadlineTimer &deadline) const;
    // Whether the hop has a connection to the server (or the proxy).
    bool connected() const;
    // Whether a proxy carried the hop's request: as a proxied request, or through a tunnel it opened.
    bool throughProxy() const;
    // Whether the hop goes to an https proxy whose secure connection has not yet carried a request: a
    // failure then is the proxy's, whatever the server's address.
    bool inProxyHandshake() const;
    // The proxy of the hop as a reason names it, without a user name or password.
    QString proxyShown() const;
    UpdateFailure noConnection() const
    {
        const QString seconds = QString::number(qRound(hopClock.elapsed() / 1000.0));
        if (!proxy.isEmpty())
            return UpdateFailure(UpdateFailure::ProxyNoConnection, {proxyShown(), seconds});
        return UpdateFailure(UpdateFailure::NoConnection, {seconds});
    }
    // Ends the transfer from a callback, for `why`.
    size_t stop(const UpdateFailure &why)
    {
        stopped = why;
        answer = Answer::Refused;
        return 0;
    }
    // Hands `data` to the owner, waiting while it has not yet taken HandOverBytes; false when cancelled.
    bool handOver(const char *data, qint64 size);
    void postToOwner();
    void finish(const UpdateFailure &failure);

    QUrl url;
    const HttpGet::Limits limits;
    const QString caFile;
    QByteArray userAgent;
    std::atomic<bool> cancelled{false};
    CurlTransfer transfer;

    // Of the current hop, in the request's thread.
    UpdateFailure stopped;
    Answer answer = Answer::Unknown;
    bool endKnown = false; // libcurl ends the body where the answer says, not where the connection ends
    QByteArray redirectTo;
    int headerBytes = 0;
    HttpRules::Line nextLine = HttpRules::Line::Status; // where the next header line stands in its answer
    QByteArray firstBytes;  // of an answer that libcurl reads as having no status line: what it begins with
    bool proxied = false;   // the request went to a proxy, with the server's whole address
    bool tunnelAsked = false; // a proxy was asked for a tunnel to the server (CONNECT)
    QByteArray proxy;       // the proxy libcurl uses for the hop, as it names it; empty: none
    qint64 received = 0; // body bytes, of a redirection too
    bool sizeReached = false; // a body that only the connection's end would end has the size the caller knows
    qint64 stallMark = 0;
    QElapsedTimer sinceMark;
    QElapsedTimer hopClock;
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
        if (failure.failed() || answer != Answer::Redirection)
            return finish(failure);
        // Already resolved by libcurl against the address it answers.
        const QUrl next = QUrl::fromEncoded(redirectTo, QUrl::StrictMode);
        const QString scheme = next.scheme().toLower();
        // Never from https to http, as browsers do; and nothing but http and https.
        const bool safer = scheme == QLatin1String("https")
                           || (scheme == QLatin1String("http") && url.scheme().toLower() == QLatin1String("http"));
        if (!next.isValid() || next.host().isEmpty() || !safer)
            return finish(UpdateFailure(UpdateFailure::Redirect, {shown(Redaction::withoutUserInfo(redirectTo))}));
        if (redirects >= HttpGet::MaxRedirects)
            return finish(UpdateFailure(UpdateFailure::TooManyRedirects, {QString::number(HttpGet::MaxRedirects)}));
        url = next;
    }
}

UpdateFailure HttpFetch::fetchOnce(const QDeadlineTimer &deadline)
{
    stopped = UpdateFailure();
    answer = Answer::Unknown;
    endKnown = false;
    redirectTo.clear();
    headerBytes = 0;
    nextLine = HttpRules::Line::Status;
    firstBytes.clear();
    proxied = false;
    tunnelAsked = false;
    proxy.clear();
    received = 0;
    sizeReached = false;
    stallMark = 0;
    sinceMark.start();
    hopClock.start();

    const qint64 left = deadline.remainingTime();
    if (left == 0)
        return UpdateFailure(UpdateFailure::Deadline, {QString::number(limits.deadlineMs / 1000.0)});
    // Asks for the file as it is: a server that compresses it all the same is refused (judge()).
    curl_slist *headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    CurlOptions set(transfer.handle());
    set(CURL_OPTION(CURLOPT_URL), url.toEncoded().constData());
    set(CURL_OPTION(CURLOPT_PROTOCOLS_STR), "http,https");
    // HTTP/1.1 only, also where the server offers HTTP/2 (ALPN): its answers end where the length or the
    // last chunk says, and libcurl tells an end of the connection before then from a complete answer. Over
    // HTTP/2, libcurl 7.88 takes a stream the server resets (NO_ERROR) before its end for a complete one.
    set(CURL_OPTION(CURLOPT_HTTP_VERSION), long(CURL_HTTP_VERSION_1_1));
    set(CURL_OPTION(CURLOPT_FOLLOWLOCATION), 0L);
    // Through an https proxy's tunnel, the proxy's own answer to CONNECT is not the server's answer.
    set(CURL_OPTION(CURLOPT_SUPPRESS_CONNECT_HEADERS), 1L);
    set(CURL_OPTION(CURLOPT_HTTPHEADER), headers);
    set(CURL_OPTION(CURLOPT_USERAGENT), userAgent.constData());
    set(CURL_OPTION(CURLOPT_HEADERFUNCTION), &HttpFetch::onHeader);
    set(CURL_OPTION(CURLOPT_HEADERDATA), this);
    // An answer without a status line is taken in, and refused by judge(), which can then tell what it was
    // (an HTTP/2 server's first frame, say) instead of libcurl's "HTTP/0.9 not allowed".
    set(CURL_OPTION(CURLOPT_HTTP09_ALLOWED), 1L);
    // Only to see how libcurl sent the request: through a proxy or not. Nothing is printed.
    set(CURL_OPTION(CURLOPT_DEBUGFUNCTION), &HttpFetch::onDebug);
    set(CURL_OPTION(CURLOPT_DEBUGDATA), this);
    set(CURL_OPTION(CURLOPT_VERBOSE), 1L);
    set(CURL_OPTION(CURLOPT_WRITEFUNCTION), &HttpFetch::onBody);
    set(CURL_OPTION(CURLOPT_WRITEDATA), this);
    set(CURL_OPTION(CURLOPT_NOPROGRESS), 0L);
    set(CURL_OPTION(CURLOPT_XFERINFOFUNCTION), &HttpFetch::onProgress);
    set(CURL_OPTION(CURLOPT_XFERINFODATA), this);
    set(CURL_OPTION(CURLOPT_CONNECTTIMEOUT_MS), long(HttpGet::ConnectTimeoutMs));
    set(CURL_OPTION(CURLOPT_TIMEOUT_MS), left < 0 ? 0L : long(qMax<qint64>(1, left)));
    if (!caFile.isEmpty()) {
        // For an https proxy as for the server.
        const QByteArray file = caFile.toLocal8Bit();
        set(CURL_OPTION(CURLOPT_CAINFO), file.constData());
        set(CURL_OPTION(CURLOPT_CAPATH), static_cast<const char *>(nullptr));
        set(CURL_OPTION(CURLOPT_PROXY_CAINFO), file.constData());
        set(CURL_OPTION(CURLOPT_PROXY_CAPATH), static_cast<const char *>(nullptr));
    }
    if (!set.ok())
        return UpdateFailure(UpdateFailure::Transfer, {set.problem});
    // An address's own user and password (libcurl sends them to the server) are kept out of its words.
    transfer.setSecrets(Redaction::secretsOf(url.toEncoded()));

    const CurlTransfer::Outcome outcome = transfer.perform();
    if (stopped.failed())
        return stopped;
    // A body that only the connection's end would end is complete at the size the caller knows: the
    // transfer was ended there (onBody()).
    if (!outcome.ok() && !sizeReached)
        return classify(outcome, deadline);
    if (answer == Answer::Unknown)
        judge(); // an answer without a body
    if (stopped.failed())
        return stopped;
    if (answer == Answer::Redirection) {
        char *target = nullptr;
        if (curl_easy_getinfo(transfer.handle(), CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            redirectTo = target;
        if (redirectTo.isEmpty()) {
            long status = 0;
            curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
            return UpdateFailure(UpdateFailure::Status, {QString::number(status)});
        }
        return UpdateFailure();
    }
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

void HttpFetch::judge()
{
    CURL *curl = transfer.handle();
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status == 0) {
        // No status line: whatever it is, it is not the file. The answer to a request a proxy carried may be
        // the proxy's own.
        if (proxied)
            stop(UpdateFailure(UpdateFailure::ProxyNotHttp, {proxyShown(), shown(firstBytes)}));
        else if (HttpRules::beginsLikeHttp2(firstBytes))
            stop(UpdateFailure(UpdateFailure::Http2));
        else
            stop(UpdateFailure(UpdateFailure::NotHttp, {shown(firstBytes)}));
        return;
    }
    const HttpRules::Framing framing = readFraming(curl);
    const HttpRules::BodyVerdict verdict = HttpRules::bodyEnd(framing);
    if (isRedirection(status)) {
        // Followed here, not by libcurl, so that HTTP's rules hold for every hop; and only where its target,
        // and where its body ends, read one way.
        const QList<QByteArray> targets = fieldValues(curl, "Location");
        if (targets.size() > 1 || (targets.size() == 1 && !HttpRules::isClearTarget(targets.first())))
            stop(UpdateFailure(UpdateFailure::RedirectUnclear, {shown(Redaction::withoutUserInfo(targets.join(", ")))}));
        else if (verdict.refusal.failed())
            stop(verdict.refusal);
        else
            answer = Answer::Redirection;
        return;
    }
    // The request asks for the whole file, without a range: only a 200 is the file.
    if (status != 200) {
        // A proxied request's answer may be the proxy's own.
        stop(proxied ? UpdateFailure(UpdateFailure::ProxyStatus, {proxyShown(), QString::number(status)})
                     : UpdateFailure(UpdateFailure::Status, {QString::number(status)}));
        return;
    }
    for (const QByteArray &element : HttpRules::listElements(fieldValues(curl, "Content-Encoding"))) {
        const QByteArray coding = element.toLower();
        if (coding != "identity") {
            stop(UpdateFailure(UpdateFailure::Coding, {QString::fromLatin1(coding)}));
            return;
        }
    }
    if (verdict.refusal.failed()) {
        stop(verdict.refusal);
        return;
    }
    // libcurl reads such a body to its end and fails a connection that ends before it.
    endKnown = verdict.end != HttpRules::BodyEnd::Connection;
    const qint64 length = verdict.length;
    if (limits.exactBytes >= 0 && length >= 0 && length != limits.exactBytes) {
        stop(UpdateFailure(UpdateFailure::SizeWrong, {QString::number(length), QString::number(limits.exactBytes)}));
        return;
    }
    // An announced length beyond the bound is refused before the body.
    if (length > limits.maxBytes) {
        stop(UpdateFailure(UpdateFailure::TooLarge, {QString::number(limits.maxBytes)}));
        return;
    }
    answer = Answer::File;
    QMutexLocker lock(&mutex);
    total = length;
}

bool HttpFetch::connected() const
{
    curl_off_t connectUs = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_CONNECT_TIME_T, &connectUs);
    return connectUs > 0 || headerBytes > 0;
}

bool HttpFetch::throughProxy() const
{
    long tunnelStatus = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
    return proxied || tunnelAsked || tunnelStatus != 0;
}

QString HttpFetch::proxyShown() const
{
    if (proxy.isEmpty()) {
        // Not named by libcurl: the address of the connection, which goes to the proxy.
        char *ip = nullptr;
        long port = 0;
        curl_easy_getinfo(transfer.handle(), CURLINFO_PRIMARY_IP, &ip);
        curl_easy_getinfo(transfer.handle(), CURLINFO_PRIMARY_PORT, &port);
        return ip && *ip ? QStringLiteral("%1:%2").arg(QString::fromLatin1(ip)).arg(port) : QString();
    }
    // Read by libcurl's own URL parser, as libcurl reads it (a proxy without a scheme is an HTTP one), unless
    // that reading holds a part of the user name or password: a '#' in a password ends the address there
    // for libcurl, which then takes the user name for the host.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    const auto part = [&](CURLUPart which) {
        char *value = nullptr;
        QString text;
        if (curl_url_get(parsed.get(), which, &value, 0) == CURLUE_OK && value)
            text = QString::fromUtf8(value);
        curl_free(value);
        return text;
    };
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, proxy.constData(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        const QString port = part(CURLUPART_PORT);
        const QString named = part(CURLUPART_SCHEME) + QStringLiteral("://") + part(CURLUPART_HOST)
                              + (port.isEmpty() ? QString() : QLatin1Char(':') + port);
        if (!Redaction::mayHoldSecret(named, Redaction::secretsOf(proxy)))
            return named;
    }
    // Otherwise the address as written, without what stands before its host.
    return shown(Redaction::withoutUserInfo(proxy));
}

bool HttpFetch::inProxyHandshake() const
{
    return proxy.toLower().startsWith("https://") && !proxied && !tunnelAsked;
}

UpdateFailure HttpFetch::classify(const CurlTransfer::Outcome &outcome, const QDeadlineTimer &deadline) const
{
    const QString words = transfer.errorText(outcome);
    if (outcome.multiCode != CURLM_OK)
        return UpdateFailure(UpdateFailure::Transfer, {words});
    // A proxy that would not open a tunnel to the server: its status, not the server's.
    long proxyStatus = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
    if (proxyStatus != 0 && (proxyStatus < 200 || proxyStatus > 299))
        return UpdateFailure(UpdateFailure::ProxyRefused, {proxyShown(), QString::number(proxyStatus)});
    const bool certificate = outcome.code == CURLE_PEER_FAILED_VERIFICATION || outcome.code == CURLE_SSL_CACERT_BADFILE
                             || outcome.code == CURLE_SSL_CERTPROBLEM || outcome.code == CURLE_SSL_ISSUER_ERROR
                             || outcome.code == CURLE_SSL_INVALIDCERTSTATUS;
    // libcurl's detail where it may be shown, else its words for the code.
    const QString detail = transfer.errorDetail();
    const QString detailOrWords = detail.isEmpty() ? words : detail;
    const bool endedEarly = outcome.code == CURLE_GOT_NOTHING || outcome.code == CURLE_RECV_ERROR
                            || outcome.code == CURLE_SEND_ERROR || outcome.code == CURLE_SSL_CONNECT_ERROR;
    if (!proxy.isEmpty()) {
        // Every connection of the hop goes to the proxy first: one that never came about is the proxy's.
        if (outcome.code == CURLE_COULDNT_RESOLVE_PROXY || outcome.code == CURLE_COULDNT_CONNECT)
            return UpdateFailure(UpdateFailure::ProxyUnreachable, {proxyShown(), words});
        // An https proxy's certificate, which libcurl checks apart from the server's; and any certificate
        // before the proxy's secure connection has carried the request is the proxy's.
        long proxyVerify = 0;
        curl_easy_getinfo(transfer.handle(), CURLINFO_PROXY_SSL_VERIFYRESULT, &proxyVerify);
        if (certificate && (proxyVerify != 0 || inProxyHandshake()))
            return UpdateFailure(UpdateFailure::ProxyCertificate, {proxyShown(), detailOrWords});
        // A connection to an https proxy that ended, or failed, during the proxy's own handshake: nothing has
        // been asked of anyone yet, whether the server's address is an https or an http one.
        if (endedEarly && inProxyHandshake())
            return UpdateFailure(UpdateFailure::ProxySecureChannel, {proxyShown(), words});
        // Asked for a tunnel, the proxy gave no status (it ended the connection, or answered without a
        // status line): nothing has reached the server yet.
        if (tunnelAsked && proxyStatus == 0 && outcome.code != CURLE_OPERATION_TIMEDOUT)
            return UpdateFailure(UpdateFailure::ProxyNoTunnel, {proxyShown(), words});
    }
    // A connection through a proxy that ends before the server's first header line: the proxy may have
    // ended it as well as the server, so the reason names it.
    if (endedEarly && headerBytes == 0 && throughProxy())
        return UpdateFailure(UpdateFailure::ProxyCut, {proxyShown(), words});
    if (certificate)
        return UpdateFailure(UpdateFailure::Certificate, {detailOrWords});
    switch (outcome.code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return UpdateFailure(UpdateFailure::Unreachable, {words});
    case CURLE_OPERATION_TIMEDOUT:
        if (!connected())
            return noConnection();
        // libcurl's timer for the whole request started a moment after the deadline's.
        if (!deadline.isForever() && deadline.remainingTime() < DeadlineSlackMs)
            return UpdateFailure(UpdateFailure::Deadline, {QString::number(limits.deadlineMs / 1000.0)});
        return UpdateFailure(UpdateFailure::Unreachable, {words});
    case CURLE_OUT_OF_MEMORY:
        // How libcurl refuses a header line longer than its own limit (100 KiB).
        if (answer == Answer::Unknown)
            return UpdateFailure(UpdateFailure::HeaderTooLarge, {QString::number(HttpGet::MaxHeaderBytes)});
        return UpdateFailure(UpdateFailure::Transfer, {words});
    case CURLE_SSL_CONNECT_ERROR:
        return UpdateFailure(UpdateFailure::SecureChannel, {words});
    case CURLE_WEIRD_SERVER_REPLY:
        // A Content-Length that is no number at all ("-5", "", ","): libcurl ends the transfer at it, before
        // the line reaches onHeader(), so the reason names it in libcurl's words.
        if (transfer.errorDetailHolds("Invalid Content-Length"))
            return UpdateFailure(UpdateFailure::LengthNotNumber, {detailOrWords});
        // A header line without a colon, which libcurl refuses before it hands the line over.
        if (transfer.errorDetailHolds("Header without colon"))
            return UpdateFailure(UpdateFailure::NotAField, {detailOrWords});
        [[fallthrough]];
    case CURLE_UNSUPPORTED_PROTOCOL:
        if (proxied)
            return UpdateFailure(UpdateFailure::ProxyNotHttp, {proxyShown(), words});
        return UpdateFailure(UpdateFailure::NotHttp, {words});
    case CURLE_RECV_ERROR:
        // A chunk size libcurl cannot read: no hexadecimal number, or more digits than it takes (16, though
        // HTTP allows leading zeros before them).
        if (transfer.errorDetailHolds("in chunked-encoding"))
            return UpdateFailure(UpdateFailure::Chunks, {detailOrWords});
        return UpdateFailure(UpdateFailure::Cut, {words});
    case CURLE_PARTIAL_FILE:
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
    // The trailers after a chunked body are not looked at: where the body ends was decided before it.
    if (fetch->answer != Answer::Unknown)
        return length;
    // Every line of every answer's header, an interim answer's and a redirection's too, is held to HTTP's
    // grammar as it comes, before anything is decided: a line that readers could take in different ways
    // refuses the answer, naming the line.
    const QByteArray line = QByteArray::fromRawData(data, qsizetype(length));
    if (const UpdateFailure fault = HttpRules::lineFault(line, fetch->nextLine); fault.failed())
        return fetch->stop(fault);
    const bool end = HttpRules::endsHeader(line);
    fetch->nextLine = end ? HttpRules::Line::Status : HttpRules::Line::Field;
    if (end) {
        // The end of a header. An interim answer's (1xx) is followed by another answer; the final one is
        // judged now, before libcurl decodes its body: a transfer coding libcurl does not know would fail
        // the transfer in its own words first.
        long status = 0;
        curl_easy_getinfo(fetch->transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200)
            fetch->judge();
        if (fetch->answer == Answer::Refused)
            return 0;
    }
    return length;
}

int HttpFetch::onDebug(CURL *, curl_infotype type, char *data, size_t size, void *self)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    const QByteArray text = QByteArray::fromRawData(data, qsizetype(size));
    if (type == CURLINFO_HEADER_OUT) {
        // The request as libcurl sent it: to a proxy, its target is the server's whole address
        // ("GET http://..."); to the server, or through a proxy's tunnel, its path. A tunnel is asked for
        // with CONNECT.
        if (text.startsWith("GET ") && size > 4)
            fetch->proxied = text.at(4) != '/';
        else if (text.startsWith("CONNECT "))
            fetch->tunnelAsked = true;
    } else if (type == CURLINFO_TEXT && text.startsWith(ProxyNote)) {
        // Which proxy libcurl takes for the hop, as it says when it takes one from the environment (it reads
        // no_proxy first, and names that as well): "Uses proxy env variable https_proxy == 'http://p:3128'".
        // No request has reached anyone yet, so this is the one way to tell a proxy that cannot be reached
        // from a server that cannot.
        const QByteArray note = text.mid(qsizetype(sizeof(ProxyNote) - 1)).trimmed();
        const qsizetype equals = note.indexOf(" == '");
        const QByteArray variable = note.left(equals).toLower();
        if (equals > 0 && note.endsWith('\'') && variable != "no_proxy")
            fetch->proxy = note.mid(equals + 5).chopped(1);
    }
    return 0;
}

size_t HttpFetch::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    const qint64 length = qint64(size * count);
    if (fetch->cancelled)
        return 0;
    if (fetch->answer == Answer::Unknown && fetch->firstBytes.size() < HttpRules::MaxShownBytes) {
        // Of an answer without a status line (libcurl's HTTP/0.9), enough to tell what it is; judge() then
        // refuses it.
        long status = 0;
        curl_easy_getinfo(fetch->transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
        if (status == 0) {
            fetch->firstBytes.append(data, qMin<qint64>(length, HttpRules::MaxShownBytes - fetch->firstBytes.size()));
            if (fetch->firstBytes.size() < HttpRules::Http2FrameHeaderBytes)
                return size_t(length);
        }
    }
    if (fetch->answer == Answer::Unknown)
        fetch->judge();
    if (fetch->answer == Answer::Refused)
        return 0;
    const bool file = fetch->answer == Answer::File;
    const qint64 bound = !file                           ? MaxRedirectionBodyBytes
                         : fetch->limits.exactBytes >= 0 ? fetch->limits.exactBytes
                                                         : fetch->limits.maxBytes;
    if (fetch->received + length > bound)
        return fetch->stop(UpdateFailure(file ? UpdateFailure::TooLarge : UpdateFailure::RedirectionTooLarge,
                                         {QString::number(bound)}));
    fetch->received += length;
    if (fetch->received - fetch->stallMark >= fetch->limits.stallBytes) {
        fetch->stallMark = fetch->received;
        fetch->sinceMark.start();
    }
    if (!file)
        return size_t(length); // a redirection's body is thrown away
    if (!fetch->handOver(data, length))
        return 0;
    // A body that only the connection's end would end is complete once it has the size the caller knows:
    // the transfer ends here (libcurl calls it a failed write, which fetchOnce() passes over), and whatever
    // the server would send after it is not read. Bytes beyond it that came with these fail above.
    if (!fetch->endKnown && fetch->limits.exactBytes >= 0 && fetch->received == fetch->limits.exactBytes) {
        fetch->sizeReached = true;
        return 0;
    }
    return size_t(length);
}

int HttpFetch::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *fetch = static_cast<HttpFetch *>(self);
    if (fetch->cancelled)
        return 1;
    if (fetch->limits.stallMs > 0 && fetch->sinceMark.hasExpired(fetch->limits.stallMs)) {
        const QString bytes = QString::number(fetch->limits.stallBytes);
        const QString seconds = QString::number(fetch->limits.stallMs / 1000.0);
        if (!fetch->connected())
            fetch->stop(fetch->noConnection());
        else if (fetch->proxied || fetch->inProxyHandshake())
            // What the proxy carries, or its own handshake: the silence may be the proxy's.
            fetch->stop(UpdateFailure(UpdateFailure::ProxyStall, {bytes, seconds, fetch->proxyShown()}));
        else
            fetch->stop(UpdateFailure(UpdateFailure::Stall, {bytes, seconds}));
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
