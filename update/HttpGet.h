#pragma once

#include "UpdateFailure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>

#include <memory>

class HttpFetch;

// One HTTP GET from the update server: the update check and the firmware download fetch their files with
// it. libcurl speaks HTTP, on a thread of this object's own (CurlTransfer drives it); this class sets its
// limits and hands the body to the thread that owns it, in order and in pieces.
//
// What a request gets from libcurl: "http" and "https" addresses, https checked against the system's
// certificate store; HTTP/1.1, even where the server offers HTTP/2; the proxy of http_proxy, https_proxy
// and no_proxy (an http address goes to the proxy as a proxied GET); IPv4 and IPv6 tried side by side; no
// content coding (it asks for "identity", and an answer that comes coded all the same fails).
//
// What this class adds, each bound checked as the answer arrives, and each decision taken from libcurl's
// own reading of the answer (its status, its fields, the length it frames the body by):
// - only a 200 is the file; a redirection is followed to the target libcurl resolves;
// - where libcurl is lenient, its reading is held to HTTP's own rules (HttpRules): every header line of
//   every answer (an interim answer's and a redirection's too) to HTTP's grammar as it arrives, and every
//   answer at the end of its header to the table of rules for where a body ends; a redirection names one
//   target without blanks or control characters; an answer that breaks one of them is refused;
// - an answer without a status line is refused, and named as HTTP/2 where it is one;
// - a failure of a proxy on the way names the proxy: one that cannot be reached or connected to in time, an
//   https proxy whose certificate is not accepted or whose handshake fails, one that does not answer the
//   request for a tunnel or refuses it, that answers with an error of its own or without a status line,
//   that ends the connection before the server answered, or that stays silent;
// - an answer is complete only when its end is known: the length the server announces, the last chunk of
//   a chunked answer, or the length the caller knows (Limits::exactBytes), at which the transfer of a body
//   without either ends. A body that ends only because the connection ended (a reset, a close, a TLS close
//   without its close_notify), and an empty body, fail;
// - the answer's header at most MaxHeaderBytes, the body at most Limits::maxBytes (an announced length above
//   it is refused before the body), redirections at most MaxRedirects and never from https to http;
// - the whole request within Limits::deadlineMs, and at least Limits::stallBytes within every
//   Limits::stallMs (a server that cannot be connected to within that time is named as such);
// - at most HandOverBytes of the body wait for the owning thread: libcurl is held until it has taken them;
// - no reason holds a user name or password of an address (a proxy's, a redirection's) or of libcurl's
//   words (CurlTransfer::errorDetail()).
//
// Not QNetworkAccessManager: the Qt of Debian 12 reads an answer's header lines on its own network thread
// without a limit, where no abort reaches it.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxHeaderBytes = 32 * 1024;
    static constexpr int MaxRedirects = 5;
    static constexpr qint64 HandOverBytes = 64 * 1024;
    // How long the connection to the server (or the proxy), TLS included, may take.
    static constexpr int ConnectTimeoutMs = 30000;

    struct Limits
    {
        qint64 maxBytes = 0;    // the body may be at most this long
        qint64 exactBytes = -1; // the body's length when the caller knows it, -1 when not
        int deadlineMs = 0;     // for the whole request, redirections included; 0: none
        int stallMs = 0;        // fails when fewer than stallBytes arrive within stallMs; 0: no such rule
        qint64 stallBytes = 0;
    };

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts the request, giving up one still running. finished() follows exactly once, after start() has
    // returned, unless abort() comes first.
    void start(const QUrl &url, const Limits &limits);
    // Gives up the request: its connection is closed and nothing more is signalled.
    void abort();
    bool isRunning() const { return current != nullptr; }

    // Tests serve https with a certificate authority of their own: its certificates (a PEM file) are then
    // the only ones trusted, instead of the system's store. Empty: the system's store.
    static void setCertificateAuthorityFile(const QString &path);

Q_SIGNALS:
    // A part of the body, in order; at most HandOverBytes. A slot may call abort().
    void bodyReceived(const QByteArray &data);
    // Body bytes so far, and the length the server announced (-1 when it announced none).
    void progress(qint64 received, qint64 total);
    // The request has ended: the whole body has arrived when `failure` is none.
    void finished(const UpdateFailure &failure);

private:
    friend class HttpFetch;
    // Runs in the owning thread: passes on what the request's thread has handed over.
    void takeOver(const std::shared_ptr<HttpFetch> &fetch);

    QThread thread;
    QObject *worker = nullptr; // lives in `thread`; the requests run in its context
    std::shared_ptr<HttpFetch> current;
    qint64 delivered = 0;
};
