// The update check and the firmware download, as the update page and the firmware dialog both run them,
// against a real HTTP server on 127.0.0.1 that answers as a broken or hostile server would. For every
// answer: how the check and the download end and why, that no file is left that could be flashed unless
// the download succeeded, that the process's memory stays bounded, and that the GUI thread never stops
// for long.

#include "FirmwareDownload.h"
#include "FirmwareInfo.h"
#include "HttpGet.h"
#include "HttpServerProcess.h"
#include "PauseProbe.h"
#include "ProcessMemory.h"
#include "SimProcess.h"
#include "UpdateCheck.h"
#include "UpdateConfig.h"
#include "UpdateTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The device the checks run for: firmware 1.05.
constexpr quint16 DeviceVersion = 105;
// Shorter than in use, so that the rows that must run into them end soon; long enough for every other
// row on a busy machine and in the sanitizer build.
constexpr int DeadlineMs = 5000;
constexpr int StallLimitMs = 3000;
constexpr int WaitMs = 60000;
// The GUI thread may pause this long at most. The goal is 100 ms; a loaded machine and the sanitizer
// build pause now and then for reasons of their own. A download held whole on the GUI thread stops it
// for seconds.
constexpr qint64 LongestPauseMs = 400;
// How much the process's peak memory may grow over one row: a few buffers and the parser's tables, below
// what any of the answers would cost if it were held whole (16 MiB to 1 GiB). AddressSanitizer keeps
// freed memory aside for a while, so there the bytes that only passed through count as well.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 MemoryGrowthKiB = 128 * 1024;
#else
constexpr qint64 MemoryGrowthKiB = 12 * 1024;
#endif

const QString FirmwareName = QStringLiteral("fw.qfwb");

// An update configuration of `version` (as written in the file) for fw.qfwb, with the "size" attribute
// `size` (none when null).
QByteArray config(const char *version, const char *size = nullptr)
{
    QByteArray xml = QByteArray("<config name=\"quellan-m\" version=\"") + version + "\"><files><file name=\"fw.qfwb\"";
    if (size)
        xml += QByteArray(" size=\"") + size + "\"";
    return xml + "/></files><update><item content=\"Smoother hover\"/></update></config>";
}

using UpdateTest::nested;

QByteArray padded(qint64 size)
{
    return UpdateTest::padded(config("120"), size);
}

// The length of `size` bytes as the test server sends them in chunks of 100 bytes, the last chunk included.
int chunkedLength(qsizetype size)
{
    qsizetype total = qsizetype(qstrlen("0\r\n\r\n"));
    for (qsizetype at = 0; at < size; at += 100) {
        const qsizetype part = qMin<qsizetype>(100, size - at);
        total += QByteArray::number(part, 16).size() + 2 + part + 2;
    }
    return int(total);
}

QString checkOutcome(UpdateCheck::Outcome outcome)
{
    switch (outcome) {
    case UpdateCheck::Outcome::Failed:
        return QStringLiteral("failed");
    case UpdateCheck::Outcome::ForeignProduct:
        return QStringLiteral("foreign");
    case UpdateCheck::Outcome::NoUpdate:
        return QStringLiteral("no update");
    case UpdateCheck::Outcome::NewFirmware:
        return QStringLiteral("new firmware");
    }
    return QString();
}

// Where a row's proxy listens: the test server (which is a proxy too), a port where nothing listens, or one
// that never takes a connection; the test server's https port as an https proxy, with a certificate the
// tests' authority signed or a self-signed one; a port that takes the connection and ends it during the
// TLS handshake, with a close or a reset.
enum class ProxyPort { Server, Closed, Silent, Tls, TlsSelfSigned, HandshakeClose, HandshakeReset };

// The proxies of the rows: the address the row asks for, and the variable that names the proxy.
struct ProxyRow
{
    const char *base;
    const char *url;
    const char *variable;
    ProxyPort port;
};

const ProxyRow ProxyRows[] = {
    {"proxy", "http://updates.invalid", "http_proxy", ProxyPort::Server},
    // The server refuses every CONNECT, but to the names below.
    {"refusing proxy", "https://updates.invalid", "https_proxy", ProxyPort::Server},
    // It grants the tunnel to this name, then closes it.
    {"closing proxy", "https://closing.invalid", "https_proxy", ProxyPort::Server},
    // It resets the connection before it answers.
    {"resetting proxy", "https://resetting.invalid", "https_proxy", ProxyPort::Server},
    // It answers with a line that is no status line.
    {"babbling proxy", "https://babbling.invalid", "https_proxy", ProxyPort::Server},
    {"closed proxy", "http://updates.invalid", "http_proxy", ProxyPort::Closed},
    {"silent proxy", "https://updates.invalid", "https_proxy", ProxyPort::Silent},
    {"https proxy", "http://updates.invalid", "http_proxy", ProxyPort::Tls},
    {"untrusted https proxy", "http://updates.invalid", "http_proxy", ProxyPort::TlsSelfSigned},
    {"untrusted https proxy, https server", "https://closing.invalid", "https_proxy", ProxyPort::TlsSelfSigned},
    {"https proxy that closes its handshake", "http://updates.invalid", "http_proxy", ProxyPort::HandshakeClose},
    {"https proxy that resets its handshake", "https://updates.invalid", "https_proxy", ProxyPort::HandshakeReset},
};

// The address of a row's proxy.
QString proxyAddress(ProxyPort port, HttpServerProcess &server)
{
    switch (port) {
    case ProxyPort::Server:
        return server.baseUrl();
    case ProxyPort::Closed:
        return QStringLiteral("http://127.0.0.1:%1").arg(HttpServerProcess::closedPort());
    case ProxyPort::Silent:
        return QStringLiteral("http://127.0.0.1:%1").arg(server.silentPort());
    case ProxyPort::Tls:
        return server.tlsBaseUrl(QStringLiteral("good"));
    case ProxyPort::TlsSelfSigned:
        return server.tlsBaseUrl(QStringLiteral("selfsigned"));
    case ProxyPort::HandshakeClose:
        return QStringLiteral("https://127.0.0.1:%1").arg(server.handshakePort(QStringLiteral("close")));
    case ProxyPort::HandshakeReset:
        return QStringLiteral("https://127.0.0.1:%1").arg(server.handshakePort(QStringLiteral("reset")));
    }
    return QString();
}

QString downloadOutcome(FirmwareDownload::Outcome outcome)
{
    switch (outcome) {
    case FirmwareDownload::Outcome::Ok:
        return QStringLiteral("ok");
    case FirmwareDownload::Outcome::Failed:
        return QStringLiteral("failed");
    case FirmwareDownload::Outcome::SizeWrong:
        return QStringLiteral("size wrong");
    default:
        return QStringLiteral("refused");
    }
}


} // namespace

class tst_UpdateAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void proxyPasswordNeverShown_data();
    void proxyPasswordNeverShown();

private:
    HttpServerProcess server;
    QTemporaryDir tmp;
    std::unique_ptr<QTemporaryDir> work;
    QString startDir;
};

void tst_UpdateAnswers::initTestCase()
{
    QVERIFY(tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    startDir = QDir::currentPath();
    QVERIFY(server.start());
    HttpGet::setCertificateAuthorityFile(HttpServerProcess::certificateAuthority());
    UpdateTest::writeUpdateIni(server.baseUrl());
    QVERIFY2(ProcessMemory::resetPeak(), "the peak memory of the process cannot be reset");
}

void tst_UpdateAnswers::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(work->path()));
}

void tst_UpdateAnswers::cleanup()
{
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    UpdateTest::writeUpdateIni(server.baseUrl());
    QDir::setCurrent(startDir);
    work.reset();
    server.remove(HttpServerProcess::configPath());
    server.remove(HttpServerProcess::firmwarePath(FirmwareName));
    // The check's copies in the temporary directory are gone, whatever the row did.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_UpdateAnswers::answers_data()
{
    QTest::addColumn<QByteArray>("configuration");  // served at the configuration's address (config("110") at
                                                    // moved.xml beside it)
    QTest::addColumn<QByteArray>("configHow");      // how it is served (http_server.py); empty: plainly
    QTest::addColumn<QByteArray>("firmware");       // served as fw.qfwb; empty: nothing there
    QTest::addColumn<QByteArray>("firmwareHow");
    QTest::addColumn<QString>("check");             // how the check ends
    QTest::addColumn<QString>("download");          // how the download of fw.qfwb ends; empty: not tried
    QTest::addColumn<bool>("fetched");              // the download asked the server for the file (else refused)
    QTest::addColumn<QString>("why");               // a part of the reason the check or the download failed
                                                    // ("{proxy}": the proxy's address)
    QTest::addColumn<QString>("base");              // the server's address: empty, its http one; "tls <certificate>",
                                                    // its https one; or one of the proxies of ProxyRows

    const QByteArray fw = UpdateTest::firmware(300);
    const QByteArray fwSize = QByteArray::number(fw.size());
    const QByteArray plain;
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // The update check.
    row("newer") << config("110", fwSize) << plain << fw << plain << "new firmware" << "ok" << true << "" << "";
    row("server error with a configuration") << config("110") << QByteArray(R"({"status": 500})") << plain << plain
                                             << "failed" << "" << false << "server" << "";
    row("compressed unless asked not to") << config("110") << QByteArray(R"({"gzip": "unless identity"})") << plain
                                          << plain << "new firmware" << "" << false << "" << "";
    row("sent compressed, though not asked to") << config("110") << QByteArray(R"({"gzip": true})") << plain << plain
                                                << "failed" << "" << false << "coding" << "";
    row("endless header lines") << plain << QByteArray(R"({"endless_headers": 1000000})") << plain << plain << "failed"
                                << "" << false << "header" << "";
    row("header lines dripped") << plain << QByteArray(R"({"endless_headers": 400})") << plain << plain << "failed"
                                << "" << false << "within" << "";
    row("drip") << config("110") << QByteArray(R"({"drip_ms": 100})") << plain << plain << "failed" << "" << false
                << "within" << "";
    row("nested 5000 deep") << nested(5000) << plain << plain << plain << "failed" << "" << false << "well-formed" << "";
    row("larger than the limit") << padded(UpdateConfig::MaxFileSize + 1) << plain << plain << plain << "failed" << ""
                                 << false << "larger" << "";
    row("32 MiB configuration") << plain << QByteArray(R"({"generate": 33554432})") << plain << plain << "failed" << ""
                                << false << "larger" << "";
    // What the program's own HTTP client has to get right.
    row("sent in chunks") << config("110") << QByteArray(R"({"chunked": true})") << plain << plain << "new firmware"
                          << "" << false << "" << "";
    row("redirected") << plain << QByteArray(R"({"redirect": "moved.xml"})") << plain << plain << "new firmware" << ""
                      << false << "" << "";
    row("redirected in a loop") << plain << QByteArray(R"({"redirect": "Quellan_M_updateConfig.xml"})") << plain
                                << plain << "failed" << "" << false << "redirections" << "";
    row("not HTTP") << plain << QByteArray(R"({"raw": "SSH-2.0-OpenSSH_9.2\r\n"})") << plain << plain << "failed" << ""
                    << false << "not HTTP" << "";
    row("cut short") << config("110") << QByteArray(R"({"cut": 100})") << plain << plain << "failed" << "" << false
                     << "closed" << "";
    row("another product") << QByteArray("<config name=\"Quellan-M\" version=\"300\"/>") << plain << plain << plain
                           << "foreign" << "" << false << "" << "";
    row("version -1") << config("-1") << plain << plain << plain << "failed" << "" << false << "version" << "";
    row("version -65336") << config("-65336") << plain << plain << plain << "failed" << "" << false << "version" << "";
    row("version 0") << config("0") << plain << plain << plain << "no update" << "" << false << "" << "";
    row("version 65535") << config("65535", fwSize) << plain << fw << plain << "new firmware" << "ok" << true << "" << "";
    row("version 65536") << config("65536") << plain << plain << plain << "failed" << "" << false << "version" << "";
    row("version 65600") << config("65600") << plain << plain << plain << "failed" << "" << false << "version" << "";
    row("version 1.10") << config("1.10") << plain << plain << plain << "failed" << "" << false << "version" << "";

    // The size the configuration gives, and the firmware download.
    row("huge size") << config("110", "99999999999") << plain << fw << plain << "new firmware" << "failed" << false
                     << "size" << "";
    row("size beyond 64 bits") << config("110", "99999999999999999999999") << plain << fw << plain << "new firmware"
                               << "failed" << false << "size" << "";
    row("negative size") << config("110", "-5") << plain << fw << plain << "new firmware" << "failed" << false << "size" << "";
    row("size one above the limit") << config("110", QByteArray::number(FirmwareDownload::MaxFirmwareSize + 1)) << plain
                                    << plain << QByteArray(R"({"generate": 16777217})") << "new firmware" << "failed"
                                    << false << "size" << "";
    row("size at the limit") << config("110", QByteArray::number(FirmwareDownload::MaxFirmwareSize)) << plain << plain
                             << QByteArray(R"({"generate": 16777216})") << "new firmware" << "ok" << true << "" << "";
    row("missing size") << config("110") << plain << fw << plain << "new firmware" << "ok" << true << "" << "";
    row("missing size, 1 GiB file") << config("110") << plain << plain << QByteArray(R"({"generate": 1073741824})")
                                    << "new firmware" << "failed" << true << "larger than" << "";
    row("file larger than its size") << config("110", "1000") << plain << plain << QByteArray(R"({"generate": 98304})")
                                     << "new firmware" << "size wrong" << true << "not the 1000" << "";
    row("file sent compressed") << config("110", fwSize) << plain << fw << QByteArray(R"({"gzip": true})")
                                << "new firmware" << "failed" << true << "coding" << "";
    row("file not on the server") << config("110", fwSize) << plain << plain << plain << "new firmware" << "failed"
                                  << true << "server" << "";
    row("file with endless header lines") << config("110") << plain << plain
                                          << QByteArray(R"({"endless_headers": 1000000})") << "new firmware" << "failed"
                                          << true << "header" << "";
    row("file with header lines dripped") << config("110") << plain << plain
                                          << QByteArray(R"({"endless_headers": 400})") << "new firmware" << "failed"
                                          << true << "bytes in" << "";
    row("file dripped") << config("110", fwSize) << plain << fw << QByteArray(R"({"drip_ms": 50})") << "new firmware"
                        << "failed" << true << "bytes in" << "";
    row("file moved to an address that never answers")
        << config("110") << plain << plain << QByteArray(R"({"redirect": "{silent}/QUELLAN_Velk/FirmwareUpdate/fw.qfwb"})")
        << "new firmware" << "failed" << true << "no connection to the server could be made within" << "";
    row("file sent with no size") << config("110") << plain << fw << QByteArray(R"({"status": 204})") << "new firmware"
                                  << "failed" << true << "status 204" << "";
    row("file of no bytes") << config("110") << plain << QByteArray() << QByteArray(R"({"generate": 0})") << "new firmware"
                            << "failed" << true << "empty" << "";

    // A body whose end only the end of the connection tells: complete only when the configuration gives its size.
    const QByteArray big = UpdateTest::firmware(65536);
    const QByteArray bigSize = QByteArray::number(big.size());
    const QByteArray quarterThenClose = R"({"no_length": true, "send_only": 16388})";
    row("no length, cut by a close") << config("110") << plain << big << quarterThenClose << "new firmware" << "failed"
                                     << true << "no length" << "";
    row("no length, cut by a reset") << config("110") << plain << big
                                     << QByteArray(R"({"no_length": true, "send_only": 16388, "reset": true})")
                                     << "new firmware" << "failed" << true << "connection ended" << "";
    row("no length, whole file") << config("110") << plain << big << QByteArray(R"({"no_length": true})")
                                 << "new firmware" << "failed" << true << "no length" << "";
    row("no length, size in the configuration") << config("110", bigSize) << plain << big
                                                << QByteArray(R"({"no_length": true})") << "new firmware" << "ok" << true
                                                << "" << "";
    row("no length, cut, size in the configuration") << config("110", bigSize) << plain << big << quarterThenClose
                                                     << "new firmware" << "size wrong" << true << "not the" << "";
    row("configuration with no length") << config("110") << QByteArray(R"({"no_length": true})") << plain << plain
                                         << "failed" << "" << false << "no length" << "";

    // https, with the tests' own certificate authority.
    row("https") << config("110", fwSize) << plain << fw << plain << "new firmware" << "ok" << true << "" << "tls good";
    row("https, no length, closed without close_notify") << config("110") << plain << big << quarterThenClose
                                                         << "new firmware" << "failed" << true << "connection ended"
                                                         << "tls good";
    row("https redirected to http") << plain << QByteArray(R"({"redirect": "{http}/QUELLAN_Velk/FirmwareUpdate/moved.xml"})")
                                    << plain << plain << "failed" << "" << false << "refused redirection" << "tls good";
    row("self-signed certificate") << config("110") << plain << plain << plain << "failed" << "" << false
                                   << "certificate is not accepted: SSL certificate problem: self-signed" << "tls selfsigned";
    row("certificate for another host") << config("110") << plain << plain << plain << "failed" << "" << false
                                        << "certificate is not accepted: SSL: no alternative certificate subject name"
                                        << "tls otherhost";
    row("expired certificate") << config("110") << plain << plain << plain << "failed" << "" << false
                               << "certificate is not accepted: SSL certificate problem: certificate has expired"
                               << "tls expired";

    // Through a forward proxy (http_proxy): the server is the proxy too, and the name is known to it alone.
    row("through a proxy") << config("110", fwSize) << plain << fw << plain << "new firmware" << "ok" << true << ""
                           << "proxy";
    row("a proxy that refuses the tunnel") << config("110") << plain << plain << plain << "failed" << "" << false
                                           << "the proxy {proxy} refused the tunnel to the server: 407" << "refusing proxy";
    // A proxy's own failures name it, not the server.
    row("a proxy that cannot be connected to") << config("110") << plain << plain << plain << "failed" << "" << false
                                               << "the proxy {proxy} cannot be reached: " << "closed proxy";
    row("a proxy that never accepts") << config("110") << plain << plain << plain << "failed" << "" << false
                                      << "no connection to the proxy {proxy} could be made within" << "silent proxy";
    row("a proxy that resets the tunnel request") << config("110") << plain << plain << plain << "failed" << "" << false
                                                  << "the proxy {proxy} did not answer the request for a tunnel to the "
                                                     "server: Failure when receiving data from the peer"
                                                  << "resetting proxy";
    row("a proxy that answers the tunnel request without a status line")
        << config("110") << plain << plain << plain << "failed" << "" << false
        << "the proxy {proxy} did not answer the request for a tunnel to the server: " << "babbling proxy";

    // Answers that only libcurl's own reading of the header frames right: what counts is what it makes of them.
    const QByteArray cutStream = R"({"no_length": true, "send_only": 16388, "reset": true})";
    row("HTTP/2 offered, stream reset before the end") << config("110") << plain << big << cutStream << "new firmware"
                                                        << "failed" << true << "connection ended" << "tls h2";
    row("two codings, the last one identity")
        << config("110") << plain << fw << QByteArray(R"({"gzip": true, "lines": ["Content-Encoding: identity"]})")
        << "new firmware" << "failed" << true << "coding" << "";
    row("a part of the file not asked for") << config("110") << plain << fw << QByteArray(R"({"range": [0, 99]})")
                                            << "new firmware" << "failed" << true << "answered with status 206" << "";
    // Framing and targets that HTTP calls an error, which libcurl reads one of several ways: the file it
    // would give is not the one the server (or a proxy on the way) meant.
    auto how = [](const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); };
    const QString folded = "a field folded onto a second line, which readers take in different ways: ";
    const QString notAField = "a line that is no field name directly followed by a colon: ";
    const QString more = QString::number(fw.size() + 100);
    const QString size = QString::fromLatin1(fwSize);
    row("two lengths that disagree") << config("110") << plain << fw
                                     << how({{"lines", QJsonArray{"Content-Length: " + more}}, {"extra", 100}})
                                     << "new firmware" << "failed" << true << "lengths that disagree: " + size + ", " + more
                                     << "";
    row("a list of lengths that disagree") << config("110") << plain << fw
                                           << how({{"length", more + ", " + size}, {"extra", 100}}) << "new firmware"
                                           << "failed" << true << "lengths that disagree: " + more + ", " + size << "";
    row("a length with more after its digits") << config("110") << plain << fw
                                                << how({{"length", more + "abc"}, {"extra", 100}}) << "new firmware"
                                                << "failed" << true << "not a number: " + more + "abc" << "";
    row("a hexadecimal length") << config("110") << plain << fw << how({{"length", "0x4e20"}}) << "new firmware"
                                << "failed" << true << "not a number: 0x4e20" << "";
    row("two targets") << config("110") << plain << plain
                       << how({{"redirect", "moved.xml"}, {"lines", QJsonArray{"Location: fw.qfwb"}}}) << "new firmware"
                       << "failed" << true << "more than one way: moved.xml, fw.qfwb" << "";
    row("a folded target") << config("110") << plain << plain
                           << how({{"redirect", "moved.xml"}, {"lines", QJsonArray{" /final"}}}) << "new firmware"
                           << "failed" << true << folded + " /final" << "";
    row("a carriage return inside the target") << config("110") << plain << plain
                                               << how({{"redirect", "moved.xml\r/final"}}) << "new firmware" << "failed"
                                               << true << "control character: Location: moved.xml\\r/final" << "";
    row("a redirection's own answer over its bound, with a size")
        << config("110", fwSize) << plain << plain << how({{"redirect", "moved.xml"}, {"redirect_body", 70000}})
        << "new firmware" << "failed" << true << "redirects to the file is larger than 65536 bytes" << "";
    // What an HTTP/2 server sends first: a SETTINGS frame (one setting).
    const QByteArray settingsFrame("\x00\x00\x06\x04\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x64", 15);
    row("an answer in HTTP/2 to a request in HTTP/1.1")
        << config("110") << plain << fw << how({{"raw", QString::fromLatin1(settingsFrame)}}) << "new firmware"
        << "failed" << true << "answered in HTTP/2" << "tls good";
    row("a proxy's own error") << config("110", fwSize) << plain << fw << how({{"status", 502}}) << "new firmware"
                               << "failed" << true << "the proxy {proxy} or the server behind it answered with status 502"
                               << "proxy";
    row("a proxy that closes the tunnel it opened")
        << config("110") << plain << plain << plain << "failed" << "" << false
        << "the connection through the proxy {proxy} ended before the server answered" << "closing proxy";
    // Transfer codings, and where a body ends, by HTTP's framing rules: with no size in the configuration, the
    // framing alone says which bytes are the file.
    const QString chunkedTwice = "chunked more than once, which HTTP forbids: Transfer-Encoding: chunked, chunked";
    row("chunked twice, in two fields") << config("110") << plain << fw
                                        << how({{"codings", QJsonArray{"chunked", "chunked"}}, {"te_split", true}})
                                        << "new firmware" << "failed" << true << chunkedTwice << "";
    row("chunked twice, in one field") << config("110") << plain << fw << how({{"codings", QJsonArray{"chunked", "chunked"}}})
                                       << "new firmware" << "failed" << true << chunkedTwice << "";
    row("chunked twice, over https") << config("110") << plain << fw << how({{"codings", QJsonArray{"chunked", "chunked"}}})
                                     << "new firmware" << "failed" << true << chunkedTwice << "tls good";
    row("a redirection chunked twice")
        << config("110") << plain << plain
        << how({{"redirect", "moved.xml"}, {"lines", QJsonArray{"Transfer-Encoding: chunked", "Transfer-Encoding: chunked"}}})
        << "new firmware" << "failed" << true << chunkedTwice << "";
    row("a coding before chunked") << config("110") << plain << fw << how({{"codings", QJsonArray{"gzip", "chunked"}}})
                                   << "new firmware" << "failed" << true
                                   << "a coding not asked for: Transfer-Encoding: gzip, chunked" << "";
    row("chunked, then another coding") << config("110") << plain << fw << how({{"codings", QJsonArray{"chunked", "gzip"}}})
                                        << "new firmware" << "failed" << true
                                        << "last transfer coding is not chunked, so its end is not known: "
                                           "Transfer-Encoding: chunked, gzip"
                                        << "";
    const QString inHttp10 = "frames an HTTP/1.0 answer with Transfer-Encoding, which HTTP/1.0 does not have: "
                             "Transfer-Encoding: chunked";
    row("chunked in an HTTP/1.0 answer") << config("110") << plain << fw << how({{"version", "HTTP/1.0"}, {"chunked", true}})
                                         << "new firmware" << "failed" << true << inHttp10 << "";
    row("chunked in an HTTP/1.0 answer, over https") << config("110") << plain << fw
                                                     << how({{"version", "HTTP/1.0"}, {"chunked", true}}) << "new firmware"
                                                     << "failed" << true << inHttp10 << "tls good";
    row("chunked, with a length beside it") << config("110") << plain << fw
                                            << how({{"chunked", true}, {"lines", QJsonArray{"Content-Length: 7"}}})
                                            << "new firmware" << "failed" << true
                                            << "both a transfer coding and a length, which HTTP counts as an error: "
                                               "Transfer-Encoding: chunked; Content-Length: 7"
                                            << "";
    row("a length beyond 64 bits") << config("110") << plain << fw << how({{"length", "99999999999999999999"}})
                                   << "new firmware" << "failed" << true
                                   << "a length larger than 64 bits can hold: 99999999999999999999" << "";
    row("a header line beyond libcurl's own limit")
        << config("110") << QByteArray(R"({"lines": ["X-Filler: )") + QByteArray(150000, 'x') + "\"]}" << plain
        << plain << "failed" << "" << false << "header is larger" << "";

    // HTTP's grammar for every header line (RFC 9112, 5), held before anything is decided. libcurl frames a
    // body by the first line of a folded field while its look-up of the field joins both lines, and passes
    // over a field with a blank before its colon, which a proxy on the way reads: each such answer is
    // refused, naming the line, whatever its framing, with no size in the configuration.
    const QString chunkedSize = QString::number(chunkedLength(big.size()));
    auto chunkedWith = [&](const QString &teLine, const QJsonArray &lines) {
        return how({{"chunked", true}, {"te_line", teLine}, {"lines", lines}});
    };
    row("Transfer-Encoding folded onto a second line")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding:", {" chunked"}) << "new firmware"
        << "failed" << true << folded + " chunked" << "";
    row("Transfer-Encoding folded, over https")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding:", {" chunked"}) << "new firmware"
        << "failed" << true << folded + " chunked" << "tls good";
    row("Transfer-Encoding folded after a comma")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding: ,", {" chunked"}) << "new firmware"
        << "failed" << true << folded + " chunked" << "";
    row("Transfer-Encoding folded, with a length beside it")
        << config("110") << plain << big
        << chunkedWith("Transfer-Encoding:", {" chunked", "Content-Length: " + chunkedSize}) << "new firmware"
        << "failed" << true << folded + " chunked" << "";
    row("Transfer-Encoding folded, cut after half the chunks")
        << config("110") << plain << big
        << how({{"chunked", true}, {"te_line", "Transfer-Encoding:"}, {"lines", QJsonArray{" chunked"}},
                {"chunked_cut", chunkedLength(big.size()) / 2}})
        << "new firmware" << "failed" << true << folded + " chunked" << "";
    row("Transfer-Encoding continued after a tab")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding:", {"\tchunked"}) << "new firmware"
        << "failed" << true << folded + "\\x09chunked" << "";
    row("Transfer-Encoding folded into the line before")
        << config("110") << plain << big << chunkedWith(" Transfer-Encoding: chunked", {}) << "new firmware"
        << "failed" << true << folded + " Transfer-Encoding: chunked" << "";
    row("Transfer-Encoding with a blank before the colon, beside a length")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding : chunked", {"Content-Length: " + chunkedSize})
        << "new firmware" << "failed" << true << notAField + "Transfer-Encoding : chunked" << "";
    row("Transfer-Encoding with a blank before the colon, over https")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding : chunked", {"Content-Length: " + chunkedSize})
        << "new firmware" << "failed" << true << notAField + "Transfer-Encoding : chunked" << "tls good";
    row("Transfer-Encoding with a tab before the colon")
        << config("110") << plain << big << chunkedWith("Transfer-Encoding\t: chunked", {}) << "new firmware"
        << "failed" << true << notAField + "Transfer-Encoding\\x09: chunked" << "";
    row("Content-Length with a blank before the colon")
        << config("110") << plain << fw << how({{"lines", QJsonArray{"Content-Length : " + more}}, {"extra", 100}})
        << "new firmware" << "failed" << true << notAField + "Content-Length : " + more << "";
    row("Content-Length with a tab before the colon")
        << config("110") << plain << fw << how({{"lines", QJsonArray{"Content-Length\t: " + more}}, {"extra", 100}})
        << "new firmware" << "failed" << true << notAField + "Content-Length\\x09: " + more << "";
    row("another field folded") << config("110") << plain << fw
                                << how({{"lines", QJsonArray{"X-Note: first", " second"}}}) << "new firmware"
                                << "failed" << true << folded + " second" << "";
    // libcurl refuses this one itself, before it hands the line over: the reason gives its words.
    row("a line without a colon") << config("110") << plain << fw << how({{"lines", QJsonArray{"X-Note"}}})
                                  << "new firmware" << "failed" << true << notAField + "Header without colon" << "";
    row("a status line among the fields") << config("110") << plain << fw
                                          << how({{"gzip", true}, {"lines", QJsonArray{"HTTP/1.1 200 OK: x"}}})
                                          << "new firmware" << "failed" << true << notAField + "HTTP/1.1 200 OK: x" << "";
    row("a control character in a value") << config("110") << plain << fw << how({{"lines", QJsonArray{"X-Note: a\x01" "b"}}})
                                          << "new firmware" << "failed" << true << "control character: X-Note: a\\x01b"
                                          << "";
    row("an interim answer with a folded line")
        << config("110") << plain << fw << how({{"interim", QJsonArray{"Link: </a>", " rel=preload"}}}) << "new firmware"
        << "failed" << true << folded + " rel=preload" << "";
    row("an interim answer with a blank before a colon")
        << config("110") << plain << fw << how({{"interim", QJsonArray{"Link : </a>"}}}) << "new firmware" << "failed"
        << true << notAField + "Link : </a>" << "";
    row("an interim answer, then the file") << config("110") << plain << fw
                                            << how({{"interim", QJsonArray{"Link: </a>"}}}) << "new firmware" << "ok"
                                            << true << "" << "";
    row("a redirection with a blank before a colon")
        << config("110") << plain << plain << how({{"redirect", "moved.xml"}, {"lines", QJsonArray{"Location : fw.qfwb"}}})
        << "new firmware" << "failed" << true << notAField + "Location : fw.qfwb" << "";

    // Chunks and lengths that libcurl itself cannot read: the reason names the framing.
    row("a chunk size that is no number") << config("110") << plain << fw
                                          << how({{"chunked", true}, {"body_raw", "zz\r\nhello\r\n0\r\n\r\n"}})
                                          << "new firmware" << "failed" << true
                                          << "chunk framing cannot be read: Illegal or missing hexadecimal sequence" << "";
    row("a chunk size of 17 digits") << config("110") << plain << fw
                                     << how({{"chunked", true}, {"body_raw", "00000000000000005\r\nhello\r\n0\r\n\r\n"}})
                                     << "new firmware" << "failed" << true
                                     << "chunk framing cannot be read: Too long hexadecimal number" << "";
    for (const char *length : {"-5", "", ",", "abc"}) {
        row(qPrintable(QStringLiteral("Content-Length \"%1\"").arg(QLatin1String(length))))
            << config("110") << plain << fw << how({{"length", length}}) << "new firmware" << "failed" << true
            << "a length that is not a number: Invalid Content-Length" << "";
    }

    // With neither a length nor chunks, the size in the configuration ends the body, though the connection
    // stays open.
    const QByteArray heldOpen = R"({"no_length": true, "hold_open": true})";
    row("no length, held open, size in the configuration") << config("110", bigSize) << plain << big << heldOpen
                                                           << "new firmware" << "ok" << true << "" << "";
    row("no length, held open, size in the configuration, over https")
        << config("110", bigSize) << plain << big << heldOpen << "new firmware" << "ok" << true << "" << "tls good";
    row("no length, held open") << config("110") << plain << big << heldOpen << "new firmware" << "failed" << true
                                << "fewer than 1024 bytes in 3 s" << "";

    // An https proxy's own failures, and those of a request a proxy carries, name the proxy.
    row("through an https proxy") << config("110", fwSize) << plain << fw << plain << "new firmware" << "ok" << true
                                  << "" << "https proxy";
    row("an https proxy with a certificate not trusted")
        << config("110") << plain << plain << plain << "failed" << "" << false
        << "the certificate of the proxy {proxy} is not accepted: SSL certificate problem: self-signed"
        << "untrusted https proxy";
    row("an https proxy with a certificate not trusted, https server")
        << config("110") << plain << plain << plain << "failed" << "" << false
        << "the certificate of the proxy {proxy} is not accepted: SSL certificate problem: self-signed"
        << "untrusted https proxy, https server";
    row("an https proxy that closes its handshake") << config("110") << plain << plain << plain << "failed" << ""
                                                     << false << "no secure connection to the proxy {proxy}: "
                                                     << "https proxy that closes its handshake";
    row("an https proxy that resets its handshake") << config("110") << plain << plain << plain << "failed" << ""
                                                     << false << "no secure connection to the proxy {proxy}: "
                                                     << "https proxy that resets its handshake";
    const QString notHttpThroughProxy = "the answer through the proxy {proxy} is not HTTP: SSH-2.0";
    row("a proxied request answered without a status line")
        << config("110") << plain << fw << how({{"raw", "SSH-2.0-OpenSSH_9.2\r\n"}}) << "new firmware" << "failed"
        << true << notHttpThroughProxy << "proxy";
    row("a proxied request answered without a status line, https proxy")
        << config("110") << plain << fw << how({{"raw", "SSH-2.0-OpenSSH_9.2\r\n"}}) << "new firmware" << "failed"
        << true << notHttpThroughProxy << "https proxy";
    row("a proxy that takes the request and stays silent")
        << config("110") << plain << fw << how({{"silent", true}}) << "new firmware" << "failed" << true
        << "fewer than 1024 bytes in 3 s from the proxy {proxy} or the server behind it" << "https proxy";
}

void tst_UpdateAnswers::answers()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, configHow);
    QFETCH(QByteArray, firmware);
    QFETCH(QByteArray, firmwareHow);
    QFETCH(QString, download);
    QFETCH(bool, fetched);
    QFETCH(QString, why);
    QFETCH(QString, base);
    QString baseUrl = server.baseUrl();
    if (base.startsWith(QLatin1String("tls "))) {
        baseUrl = server.tlsBaseUrl(base.mid(4));
        QVERIFY(!baseUrl.isEmpty());
    }
    // A request that a proxy carries as a proxied GET names the server's whole address.
    bool proxiedGet = false;
    for (const ProxyRow &proxyRow : ProxyRows) {
        if (base != QLatin1String(proxyRow.base))
            continue;
        baseUrl = QLatin1String(proxyRow.url);
        proxiedGet = baseUrl.startsWith(QLatin1String("http:"));
        const QString proxy = proxyAddress(proxyRow.port, server);
        QVERIFY(!proxy.endsWith(QLatin1Char(':')));
        qputenv(proxyRow.variable, proxy.toUtf8());
        why.replace(QLatin1String("{proxy}"), proxy);
    }
    UpdateTest::writeUpdateIni(baseUrl);
    configHow.replace("{http}", server.baseUrl().toUtf8());
    firmwareHow.replace("{silent}", QByteArray("http://127.0.0.1:") + QByteArray::number(server.silentPort()));
    if (!configuration.isEmpty())
        server.put(HttpServerProcess::configPath(), configuration);
    // Where the redirected rows are sent.
    server.put(QStringLiteral("QUELLAN_Velk/FirmwareUpdate/moved.xml"), config("110"));
    server.behave(HttpServerProcess::configPath(), configHow);
    const QString firmwarePath = HttpServerProcess::firmwarePath(FirmwareName);
    if (!firmware.isEmpty())
        server.put(firmwarePath, firmware);
    server.behave(firmwarePath, firmwareHow);

    const qsizetype requestsBefore = server.requests().size();
    const qint64 memoryBefore = ProcessMemory::statusKiB("VmRSS:");
    QVERIFY(ProcessMemory::resetPeak());
    PauseProbe probe;

    UpdateCheck check;
    check.setDeadlineMs(DeadlineMs);
    QSignalSpy checked(&check, &UpdateCheck::finished);
    QVERIFY(check.start(DeviceVersion));
    QVERIFY(checked.wait(WaitMs));
    QTest::qWait(20);
    QCOMPARE(checked.count(), 1);
    QVERIFY(!check.isRunning());
    QTEST(checkOutcome(check.outcome()), "check");
    if (check.outcome() == UpdateCheck::Outcome::Failed)
        QVERIFY2(check.failureReason().contains(why), qPrintable(check.failureReason()));
    if (check.outcome() == UpdateCheck::Outcome::NewFirmware)
        QVERIFY(check.config().version > DeviceVersion);

    if (!download.isEmpty()) {
        // A file of that name from before: it stays unless the download succeeds.
        const QByteArray earlier("an earlier firmware");
        QVERIFY(QDir().mkdir(QStringLiteral("firmware")));
        QFile earlierFile(QStringLiteral("firmware/") + FirmwareName);
        QVERIFY(earlierFile.open(QIODevice::WriteOnly) && earlierFile.write(earlier) == earlier.size());
        earlierFile.close();
        FirmwareDownload firmwareDownload;
        firmwareDownload.setStallLimitMs(StallLimitMs);
        QSignalSpy downloaded(&firmwareDownload, &FirmwareDownload::finished);
        // Refused at once, or asked the server for the file.
        const bool started = firmwareDownload.start(check.config().firmwareName, check.config().firmwareSize);
        QCOMPARE(started, fetched);
        if (started) {
            QVERIFY(downloaded.wait(WaitMs));
            const QString get = QStringLiteral("GET ") + (proxiedGet ? baseUrl : QString()) + QLatin1Char('/')
                                + firmwarePath + QLatin1Char(' ');
            QVERIFY(SimProcess::waitFor([&] { return server.requests().constLast().startsWith(get); }, WaitMs));
        }
        QCOMPARE(downloadOutcome(firmwareDownload.outcome()), download);
        if (firmwareDownload.outcome() != FirmwareDownload::Outcome::Ok)
            QVERIFY2(firmwareDownload.failureReason().contains(why), qPrintable(firmwareDownload.failureReason()));

        // Only a download that succeeded replaces the earlier file, and nothing else is left in the folder.
        const auto stored = [] {
            return QDir(QStringLiteral("firmware")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        QVERIFY2(SimProcess::waitFor([&] { return stored() == QStringList{FirmwareName}; }, WaitMs),
                 qPrintable(stored().join(QLatin1Char(' '))));
        const QString kept = QStringLiteral("firmware/") + FirmwareName;
        if (firmwareDownload.outcome() != FirmwareDownload::Outcome::Ok) {
            QCOMPARE(UpdateTest::readFile(kept), earlier);
        } else {
            QCOMPARE(firmwareDownload.filePath(), QDir::current().absoluteFilePath(kept));
            if (!firmware.isEmpty())
                QCOMPARE(UpdateTest::readFile(kept), firmware);
        }
    }

    // Every request of the row is made in HTTP/1.1, even where the server offers HTTP/2.
    const QStringList asked = server.requests().mid(requestsBefore);
    QVERIFY2(asked.filter(QRegularExpression(QStringLiteral(" h2$"))).isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
    if (base == QLatin1String("proxy") || (base == QLatin1String("https proxy") && download == QLatin1String("ok"))) {
        // Both files were asked of the proxy, by their whole address.
        QVERIFY2(asked.filter(QStringLiteral("GET http://updates.invalid/QUELLAN_Velk/FirmwareUpdate/")).size() == 2,
                 qPrintable(asked.join(QLatin1Char('\n'))));
    }

    const qint64 longestPause = probe.longestMs();
    const qint64 growth = ProcessMemory::statusKiB("VmHWM:") - memoryBefore;
    qInfo("longest pause of the GUI thread %lld ms, peak memory %lld KiB above the start of the row", longestPause,
          growth);
    QVERIFY2(longestPause <= LongestPauseMs, qPrintable(QStringLiteral("%1 ms").arg(longestPause)));
    QVERIFY2(growth <= MemoryGrowthKiB, qPrintable(QStringLiteral("%1 KiB").arg(growth)));
}

// A proxy whose address holds a user name and a password that libcurl cannot read whole (a '#', a blank, an
// '@' in the password, a scheme it does not take as a proxy's, a password longer than its words): libcurl's
// words quote the address, take the user name for the host, or end in the middle of the password. Neither
// the reason (as logged and as shown) nor any log line holds the user name or the password, and the reason
// still names the proxy's host.
void tst_UpdateAnswers::proxyPasswordNeverShown_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("proxy"); // "{port}": a port where nothing listens
    QTest::addColumn<QString>("url");      // the update server's address, which the proxy would be asked for

    const QByteArray http = "http_proxy";
    const QByteArray https = "https_proxy";
    const QString plainServer = QStringLiteral("http://updates.invalid");
    const QString secureServer = QStringLiteral("https://updates.invalid");
    QTest::newRow("'#' in the password") << http << QByteArray("http://al1ce:pa#s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("a blank in the password") << http << QByteArray("http://al1ce:pa s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("'@' in the password") << http << QByteArray("http://al1ce:pa@s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("':' in the password") << http << QByteArray("http://al1ce:pa:s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("percent-encoded") << http << QByteArray("http://al1ce:pa%23s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("no scheme, '#' in the password") << http << QByteArray("al1ce:pa#s3cr3tPW@127.0.0.1:{port}") << plainServer;
    QTest::newRow("the user name read as the host") << http << QByteArray("http://al1ce:12#s3cr3tPW@127.0.0.1:{port}")
                                                    << plainServer;
    QTest::newRow("a password longer than libcurl's words")
        << http << "http://al1ce:" + QByteArray("s3cr3tPW").repeated(40) + "#x@127.0.0.1:{port}" << plainServer;
    QTest::newRow("an ftp proxy") << https << QByteArray("ftp://al1ce:s3cr3tPW@127.0.0.1:{port}") << secureServer;
    QTest::newRow("an https proxy, a blank in the password")
        << https << QByteArray("https://al1ce:pa s3cr3tPW@127.0.0.1:{port}") << secureServer;
}

void tst_UpdateAnswers::proxyPasswordNeverShown()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, proxy);
    QFETCH(QString, url);
    const QString port = QString::number(HttpServerProcess::closedPort());
    qputenv(variable.constData(), proxy.replace("{port}", port.toLatin1()));
    UpdateTest::writeUpdateIni(url);

    // Every category of the program on, all output captured.
    static QStringList messages;
    messages.clear();
    const QLoggingCategory::CategoryFilter previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *c) {
        c->setEnabled(QtDebugMsg, true);
        c->setEnabled(QtInfoMsg, true);
    });
    const QtMessageHandler previousHandler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { messages << text; });

    UpdateCheck check;
    check.setDeadlineMs(DeadlineMs);
    QSignalSpy checked(&check, &UpdateCheck::finished);
    QVERIFY(check.start(DeviceVersion));
    QVERIFY(checked.wait(WaitMs));
    FirmwareDownload download;
    QSignalSpy downloaded(&download, &FirmwareDownload::finished);
    QVERIFY(download.start(FirmwareName, FirmwareInfo::NoSize));
    QVERIFY(downloaded.wait(WaitMs));

    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(previousFilter);
    QCOMPARE(check.outcome(), UpdateCheck::Outcome::Failed);
    QCOMPARE(download.outcome(), FirmwareDownload::Outcome::Failed);
    const QStringList reasons{check.failureReason(), check.failure().text(), download.failureReason(),
                              download.failure().text()};
    qInfo("%s", qPrintable(check.failureReason()));
    for (const QString &reason : reasons)
        QVERIFY2(reason.contains(QStringLiteral("127.0.0.1:") + port), qPrintable(reason));
    QVERIFY2(messages.join(QLatin1Char('\n')).contains(check.failureReason()), qPrintable(messages.join(QLatin1Char('\n'))));
    for (const QString &text : reasons + messages) {
        QVERIFY2(!text.contains(QLatin1String("s3cr3tPW")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("al1ce")), qPrintable(text));
    }
}

QTEST_MAIN(tst_UpdateAnswers)
#include "tst_updateanswers.moc"
