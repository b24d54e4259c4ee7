#include "HttpGet.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

namespace {

// A chunk-size line is a hexadecimal number, perhaps with extensions: far shorter than this.
constexpr int MaxChunkLine = 1024;

bool isDigits(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

HttpGet::HttpGet(QObject *parent)
    : QObject(parent)
{
}

HttpGet::~HttpGet()
{
    abort();
}

void HttpGet::start(const QUrl &address)
{
    abort();
    redirects = 0;
    connectTo(address);
}

void HttpGet::abort()
{
    closeSocket();
}

void HttpGet::connectTo(const QUrl &address)
{
    url = address;
    state = State::StatusLine;
    framing = Framing::UntilClose;
    input.clear();
    headerBytes = 0;
    statusCode = 0;
    reasonPhrase.clear();
    contentLength = -1;
    chunked = false;
    location.clear();
    contentEncoding.clear();
    remaining = 0;
    received = 0;

    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
#if QT_CONFIG(ssl)
    if (secure && QSslSocket::supportsSsl()) {
        auto *tls = new QSslSocket(this);
        connect(tls, &QSslSocket::encrypted, this, &HttpGet::sendRequest);
        socket = tls;
    }
#endif
    if (!secure && scheme == QLatin1String("http")) {
        socket = new QTcpSocket(this);
        connect(socket, &QAbstractSocket::connected, this, &HttpGet::sendRequest);
    }
    if (!socket || url.host().isEmpty()) {
        // Ends on the next turn of the event loop, as every request does, after start() has returned.
        socket = new QTcpSocket(this);
        const QString why = QStringLiteral("cannot fetch ") + url.toDisplayString(QUrl::RemoveUserInfo);
        QTimer::singleShot(0, socket, [this, request = socket, why] {
            if (socket == request)
                fail(why);
        });
        return;
    }
    socket->setReadBufferSize(ReadBufferSize);
    connect(socket, &QIODevice::readyRead, this, &HttpGet::readFromSocket);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpGet::socketClosed);
    connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            socketClosed();
        else if (socket)
            fail(socket->errorString());
    });
#if QT_CONFIG(ssl)
    if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        tls->connectToHostEncrypted(url.host(), quint16(url.port(443)));
        return;
    }
#endif
    socket->connectToHost(url.host(), quint16(url.port(80)));
}

void HttpGet::sendRequest()
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    const QByteArray agent = QCoreApplication::applicationName().toLatin1();
    socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host
                  + "\r\nAccept-Encoding: identity\r\nConnection: close\r\nUser-Agent: "
                  + (agent.isEmpty() ? QByteArray("Quellan") : agent) + "\r\n\r\n");
}

void HttpGet::readFromSocket()
{
    // The socket holds at most ReadBufferSize; `input` keeps only an unfinished line between reads.
    while (socket && socket->bytesAvailable() > 0) {
        const qint64 room = ReadBufferSize - input.size();
        if (room <= 0) {
            fail(QStringLiteral("a line of the answer is too long"));
            return;
        }
        input += socket->read(room);
        if (!parse())
            return;
    }
}

void HttpGet::socketClosed()
{
    if (!socket)
        return;
    readFromSocket();
    if (!socket)
        return;
    if (state == State::Body && framing == Framing::UntilClose)
        succeed();
    else
        fail(QStringLiteral("the server closed the connection before the end of its answer"));
}

bool HttpGet::takeLine(QByteArray *line)
{
    const bool header = state == State::StatusLine || state == State::Headers || state == State::Trailers;
    const int end = input.indexOf('\n');
    if (end < 0) {
        if (header ? headerBytes + input.size() > MaxHeaderBytes : input.size() > MaxChunkLine)
            fail(QStringLiteral("the answer's header is larger than %1 bytes").arg(MaxHeaderBytes));
        return false;
    }
    *line = input.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    input.remove(0, end + 1);
    if (header) {
        headerBytes += end + 1;
        if (headerBytes > MaxHeaderBytes) {
            fail(QStringLiteral("the answer's header is larger than %1 bytes").arg(MaxHeaderBytes));
            return false;
        }
    } else if (end > MaxChunkLine) {
        fail(QStringLiteral("a chunk of the answer is malformed"));
        return false;
    }
    return true;
}

bool HttpGet::parse()
{
    QByteArray line;
    while (socket) {
        switch (state) {
        case State::StatusLine: {
            if (!takeLine(&line))
                return socket != nullptr;
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3 || !isDigits(parts[1]))
                return fail(QStringLiteral("the server's answer is not HTTP"));
            statusCode = parts[1].toInt();
            reasonPhrase = line.mid(parts[0].size() + parts[1].size() + 2);
            state = State::Headers;
            break;
        }
        case State::Headers:
            if (!takeLine(&line))
                return socket != nullptr;
            if (!(line.isEmpty() ? headersDone() : headerLine(line)))
                return false;
            break;
        case State::Body:
        case State::ChunkData: {
            if (input.isEmpty())
                return true;
            const bool counted = state == State::ChunkData || framing == Framing::Length;
            const qint64 size = counted ? qMin<qint64>(input.size(), remaining) : input.size();
            const QByteArray data = input.left(int(size));
            input.remove(0, int(size));
            if (counted)
                remaining -= size;
            if (!deliver(data))
                return false;
            if (counted && remaining == 0) {
                if (state == State::Body)
                    return succeed();
                state = State::ChunkEnd;
            }
            break;
        }
        case State::ChunkSize: {
            if (!takeLine(&line))
                return socket != nullptr;
            const int extensions = line.indexOf(';');
            const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
            bool ok = false;
            const qint64 size = digits.toLongLong(&ok, 16);
            if (!ok || size < 0 || digits.size() > 15)
                return fail(QStringLiteral("a chunk of the answer is malformed"));
            remaining = size;
            state = size == 0 ? State::Trailers : State::ChunkData;
            break;
        }
        case State::ChunkEnd:
            if (!takeLine(&line))
                return socket != nullptr;
            if (!line.isEmpty())
                return fail(QStringLiteral("a chunk of the answer is malformed"));
            state = State::ChunkSize;
            break;
        case State::Trailers:
            if (!takeLine(&line))
                return socket != nullptr;
            if (line.isEmpty())
                return succeed();
            break;
        }
    }
    return false;
}

bool HttpGet::headerLine(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    // A line folded onto the one before is obsolete, and no update server sends one.
    if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t'))
        return fail(QStringLiteral("a header line of the answer is malformed"));
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        if (!isDigits(value) || value.size() > 18 || (contentLength >= 0 && contentLength != value.toLongLong()))
            return fail(QStringLiteral("the answer's length is malformed"));
        contentLength = value.toLongLong();
    } else if (name == "transfer-encoding") {
        for (const QByteArray &coding : value.toLower().split(',')) {
            if (coding.trimmed() != "chunked")
                return fail(QStringLiteral("the answer is sent in a coding not asked for: ") + QString::fromLatin1(value));
        }
        chunked = true;
    } else if (name == "content-encoding") {
        contentEncoding = value.toLower();
    } else if (name == "location") {
        location = value;
    }
    return true;
}

bool HttpGet::headersDone()
{
    if (statusCode >= 100 && statusCode < 200) {
        // An interim answer (103 Early Hints, say): the real one follows, within the same header budget.
        state = State::StatusLine;
        contentLength = -1;
        chunked = false;
        location.clear();
        contentEncoding.clear();
        return true;
    }
    if (statusCode == 301 || statusCode == 302 || statusCode == 303 || statusCode == 307 || statusCode == 308) {
        const QUrl next = url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
        const QString scheme = next.scheme().toLower();
        // Never from https to http, as browsers do.
        const bool safer = scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && url.scheme().toLower() == QLatin1String("http"));
        if (location.isEmpty() || !next.isValid() || !safer)
            return fail(QStringLiteral("refused redirection to ") + QString::fromLatin1(location));
        if (++redirects > MaxRedirects)
            return fail(QStringLiteral("more than %1 redirections").arg(MaxRedirects));
        closeSocket();
        connectTo(next);
        return false;
    }
    if (statusCode < 200 || statusCode > 299)
        return fail(QStringLiteral("server replied: %1 %2").arg(statusCode).arg(QString::fromLatin1(reasonPhrase)));
    if (!contentEncoding.isEmpty() && contentEncoding != "identity")
        return fail(QStringLiteral("the answer is sent in a coding not asked for: ")
                    + QString::fromLatin1(contentEncoding));
    if (chunked) {
        framing = Framing::Chunked;
        contentLength = -1;
        state = State::ChunkSize;
    } else {
        framing = contentLength >= 0 ? Framing::Length : Framing::UntilClose;
        remaining = contentLength;
        state = State::Body;
    }
    Q_EMIT progress(0, contentLength);
    if (socket && framing == Framing::Length && remaining == 0)
        succeed();
    return socket != nullptr;
}

bool HttpGet::deliver(const QByteArray &data)
{
    received += data.size();
    Q_EMIT bodyReceived(data);
    if (socket)
        Q_EMIT progress(received, contentLength);
    return socket != nullptr;
}

bool HttpGet::fail(const QString &error)
{
    if (!socket)
        return false;
    closeSocket();
    Q_EMIT finished(false, error);
    return false;
}

bool HttpGet::succeed()
{
    closeSocket();
    Q_EMIT finished(true, QString());
    return false;
}

void HttpGet::closeSocket()
{
    if (!socket)
        return;
    QTcpSocket *old = socket;
    socket = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}
