#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpSocket;

// One HTTP/1.1 GET from the update server, on the thread that owns it, held to limits an update server
// never comes near: the update check and the firmware download fetch their files with it.
//
// Why not QNetworkAccessManager: Qt reads an answer's header lines on its own network thread, one byte
// per system call, into memory without limit; a server that sends header lines for ever keeps that thread
// reading, where no abort reaches it, and the process grows as long as the server goes on. Here the
// status line and the header fields together may take MaxHeaderBytes, the socket never holds more than
// ReadBufferSize, and abort() closes the connection at once.
//
// What it speaks: "http" and "https" addresses (https with the system's certificate checks); the answer's
// body by length, chunked, or up to the end of the connection; no compression (it asks for "identity"
// and refuses any other content coding); redirects, at most MaxRedirects, never from https to http.
// Anything else the server sends that is not HTTP ends the request as failed.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 ReadBufferSize = 64 * 1024;
    static constexpr int MaxHeaderBytes = 32 * 1024;
    static constexpr int MaxRedirects = 5;

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts the request, giving up one still running.
    void start(const QUrl &url);
    // Gives up the request: the connection is closed and nothing more is signalled.
    void abort();
    bool isRunning() const { return socket != nullptr; }

Q_SIGNALS:
    // A part of the body, in order; at most ReadBufferSize bytes. A slot may call abort().
    void bodyReceived(const QByteArray &data);
    // Body bytes so far, and the length the server announced (-1 when it announced none).
    void progress(qint64 received, qint64 total);
    // The request has ended: the whole body has arrived when `ok`, otherwise `error` says why.
    void finished(bool ok, const QString &error);

private:
    enum class State { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };
    enum class Framing { Length, Chunked, UntilClose };

    void connectTo(const QUrl &url);
    void sendRequest();
    void readFromSocket();
    void socketClosed();
    // Works through `input`; false when the request has ended.
    bool parse();
    bool takeLine(QByteArray *line);
    bool headerLine(const QByteArray &line);
    bool headersDone();
    bool deliver(const QByteArray &data);
    // Both end the request and return false, as parse() does once the request has ended.
    bool fail(const QString &error);
    bool succeed();
    void closeSocket();

    QTcpSocket *socket = nullptr;  // of the running request; null when none runs
    QUrl url;
    int redirects = 0;
    State state = State::StatusLine;
    Framing framing = Framing::UntilClose;
    QByteArray input;
    int headerBytes = 0;
    int statusCode = 0;
    QByteArray reasonPhrase;
    qint64 contentLength = -1;
    bool chunked = false;
    QByteArray location;
    QByteArray contentEncoding;
    qint64 remaining = 0;  // of the body (Length) or of the current chunk
    qint64 received = 0;
};
