// HTTP's rules for an answer, apart from any transfer: the grammar of a header line and where a body ends,
// as tables of what libcurl would hand over and read. How the update client applies them to real answers:
// tst_updateanswers.

#include "HttpRules.h"

#include <QtTest>

Q_DECLARE_METATYPE(HttpRules::Line)
Q_DECLARE_METATYPE(HttpRules::BodyEnd)

class tst_HttpRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineGrammar_data();
    void lineGrammar();
    void bodyEnd_data();
    void bodyEnd();
};

void tst_HttpRules::lineGrammar_data()
{
    QTest::addColumn<QByteArray>("line"); // as libcurl hands it over, with its end
    QTest::addColumn<HttpRules::Line>("where");
    QTest::addColumn<int>("kind");        // UpdateFailure::Kind
    QTest::addColumn<QString>("named");   // what the refusal shows of the line

    using L = HttpRules::Line;
    const int sound = UpdateFailure::None;
    QTest::newRow("status line") << QByteArray("HTTP/1.1 200 OK\r\n") << L::Status << sound << "";
    QTest::newRow("status line, a carriage return inside")
        << QByteArray("HTTP/1.1 200 O\rK\r\n") << L::Status << int(UpdateFailure::BadHeaderLine) << "HTTP/1.1 200 O\\rK";
    QTest::newRow("field") << QByteArray("Content-Length: 5\r\n") << L::Field << sound << "";
    QTest::newRow("field ended by LF alone") << QByteArray("Content-Length: 5\n") << L::Field << sound << "";
    QTest::newRow("end of the header") << QByteArray("\r\n") << L::Field << sound << "";
    QTest::newRow("a tab in a value") << QByteArray("X-Note: a\tb\r\n") << L::Field << sound << "";
    QTest::newRow("no blank after the colon") << QByteArray("X-Note:a\r\n") << L::Field << sound << "";
    QTest::newRow("an empty value") << QByteArray("Transfer-Encoding:\r\n") << L::Field << sound << "";
    QTest::newRow("bytes beyond ASCII in a value") << QByteArray("X-Note: caf\xe9\x85\r\n") << L::Field << sound << "";
    QTest::newRow("every token character in a name") << QByteArray("!#$%&'*+-.^_`|~09azAZ: x\r\n") << L::Field << sound << "";

    const int folded = UpdateFailure::FoldedLine;
    QTest::newRow("folded with a blank") << QByteArray(" chunked\r\n") << L::Field << folded << " chunked";
    QTest::newRow("folded with a tab") << QByteArray("\tchunked\r\n") << L::Field << folded << "\\x09chunked";
    QTest::newRow("a blank line of blanks") << QByteArray("  \r\n") << L::Field << folded << "  ";

    const int notAField = UpdateFailure::NotAField;
    QTest::newRow("a blank before the colon") << QByteArray("Transfer-Encoding : chunked\r\n") << L::Field << notAField
                                              << "Transfer-Encoding : chunked";
    QTest::newRow("a tab before the colon") << QByteArray("Content-Length\t: 5\r\n") << L::Field << notAField
                                            << "Content-Length\\x09: 5";
    QTest::newRow("no colon") << QByteArray("X-Note\r\n") << L::Field << notAField << "X-Note";
    QTest::newRow("no name") << QByteArray(": x\r\n") << L::Field << notAField << ": x";
    QTest::newRow("a separator in the name") << QByteArray("X(Note): x\r\n") << L::Field << notAField << "X(Note): x";
    QTest::newRow("a status line among the fields") << QByteArray("HTTP/1.1 200 OK\r\n") << L::Field << notAField
                                                    << "HTTP/1.1 200 OK";
    QTest::newRow("a byte beyond ASCII in the name") << QByteArray("Caf\xe9: x\r\n") << L::Field << notAField
                                                     << "Caf\\xe9: x";

    const int control = UpdateFailure::BadHeaderLine;
    QTest::newRow("a carriage return inside a value") << QByteArray("Location: a\rb\r\n") << L::Field << control
                                                      << "Location: a\\rb";
    QTest::newRow("a carriage return before the end") << QByteArray("X-Note: a\r\r\n") << L::Field << control
                                                       << "X-Note: a\\r";
    QTest::newRow("a NUL in a value") << QByteArray("X-Note: a\0b\r\n", 13) << L::Field << control << "X-Note: a\\x00b";
    QTest::newRow("DEL in a value") << QByteArray("X-Note: a\x7f\r\n") << L::Field << control << "X-Note: a\\x7f";
    QTest::newRow("escape in a value") << QByteArray("X-Note: \x1b[2J\r\n") << L::Field << control << "X-Note: \\x1b[2J";
    QTest::newRow("a long line is shown in part") << QByteArray("X-Note: ") + QByteArray(200, 'x') + "\x01\r\n" << L::Field
                                                  << control << "X-Note: " + QString(92, QLatin1Char('x')) + "...";
}

void tst_HttpRules::lineGrammar()
{
    QFETCH(QByteArray, line);
    QFETCH(HttpRules::Line, where);
    QFETCH(int, kind);
    QFETCH(QString, named);
    const UpdateFailure fault = HttpRules::lineFault(line, where);
    QCOMPARE(int(fault.kind), kind);
    if (fault.failed())
        QCOMPARE(fault.args, QStringList{named});
}

void tst_HttpRules::bodyEnd_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArrayList>("transferEncoding");
    QTest::addColumn<QByteArrayList>("contentLength");
    QTest::addColumn<qint64>("framedBy"); // as libcurl frames the body
    QTest::addColumn<HttpRules::BodyEnd>("end");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("named");

    using E = HttpRules::BodyEnd;
    const QByteArrayList none;
    const QByteArrayList chunked{"chunked"};
    const int ok = UpdateFailure::None;
    QTest::newRow("neither") << 11 << none << none << qint64(-1) << E::Connection << qint64(-1) << ok << "";
    QTest::newRow("a length") << 11 << none << QByteArrayList{"100"} << qint64(100) << E::Length << qint64(100) << ok << "";
    QTest::newRow("a length twice, the same") << 11 << none << QByteArrayList{"100", "0100"} << qint64(100) << E::Length
                                              << qint64(100) << ok << "";
    QTest::newRow("a list of one length") << 11 << none << QByteArrayList{"100, 100,"} << qint64(100) << E::Length
                                          << qint64(100) << ok << "";
    QTest::newRow("the largest length") << 11 << none << QByteArrayList{"9223372036854775807"}
                                        << qint64(9223372036854775807) << E::Length << qint64(9223372036854775807) << ok << "";
    QTest::newRow("chunked") << 11 << chunked << none << qint64(-1) << E::LastChunk << qint64(-1) << ok << "";
    QTest::newRow("Chunked, after an empty element") << 11 << QByteArrayList{", Chunked"} << none << qint64(-1)
                                                     << E::LastChunk << qint64(-1) << ok << "";

    QTest::newRow("chunked in HTTP/1.0") << 10 << chunked << QByteArrayList{"5"} << qint64(5) << E::Refused << qint64(-1)
                                         << int(UpdateFailure::TransferEncodingHttp10) << "Transfer-Encoding: chunked";
    QTest::newRow("chunked twice in one field") << 11 << QByteArrayList{"chunked, chunked"} << none << qint64(-1)
                                                << E::Refused << qint64(-1) << int(UpdateFailure::ChunkedTwice)
                                                << "Transfer-Encoding: chunked, chunked";
    QTest::newRow("chunked twice in two fields, beside a length")
        << 11 << QByteArrayList{"chunked", "chunked"} << QByteArrayList{"5"} << qint64(5) << E::Refused << qint64(-1)
        << int(UpdateFailure::ChunkedTwice) << "Transfer-Encoding: chunked, chunked";
    QTest::newRow("chunked, then gzip") << 11 << QByteArrayList{"chunked, gzip"} << none << qint64(-1) << E::Refused
                                        << qint64(-1) << int(UpdateFailure::ChunkedNotLast)
                                        << "Transfer-Encoding: chunked, gzip";
    QTest::newRow("an empty coding") << 11 << QByteArrayList{""} << none << qint64(-1) << E::Refused << qint64(-1)
                                     << int(UpdateFailure::ChunkedNotLast) << "Transfer-Encoding: ";
    QTest::newRow("gzip, then chunked") << 11 << QByteArrayList{"gzip", "chunked"} << none << qint64(-1) << E::Refused
                                        << qint64(-1) << int(UpdateFailure::Coding) << "Transfer-Encoding: gzip, chunked";
    QTest::newRow("chunked beside a length") << 11 << chunked << QByteArrayList{"7"} << qint64(-1) << E::Refused
                                             << qint64(-1) << int(UpdateFailure::LengthBesideChunked)
                                             << "Transfer-Encoding: chunked; Content-Length: 7";
    QTest::newRow("chunked beside a length that is no number")
        << 11 << chunked << QByteArrayList{"x"} << qint64(-1) << E::Refused << qint64(-1)
        << int(UpdateFailure::LengthBesideChunked) << "Transfer-Encoding: chunked; Content-Length: x";

    QTest::newRow("digits, then more") << 11 << none << QByteArrayList{"5abc"} << qint64(5) << E::Refused << qint64(-1)
                                       << int(UpdateFailure::LengthNotNumber) << "5abc";
    QTest::newRow("an empty list") << 11 << none << QByteArrayList{","} << qint64(-1) << E::Refused << qint64(-1)
                                   << int(UpdateFailure::LengthNotNumber) << ",";
    QTest::newRow("two lengths") << 11 << none << QByteArrayList{"5", "6"} << qint64(6) << E::Refused << qint64(-1)
                                 << int(UpdateFailure::LengthsDisagree) << "5, 6";
    QTest::newRow("a list of two lengths") << 11 << none << QByteArrayList{"6, 5"} << qint64(6) << E::Refused
                                           << qint64(-1) << int(UpdateFailure::LengthsDisagree) << "6, 5";
    QTest::newRow("beyond 64 bits") << 11 << none << QByteArrayList{"9223372036854775808"} << qint64(-1) << E::Refused
                                    << qint64(-1) << int(UpdateFailure::LengthTooLarge) << "9223372036854775808";
    QTest::newRow("libcurl frames by another length") << 11 << none << QByteArrayList{"100"} << qint64(99) << E::Refused
                                                      << qint64(-1) << int(UpdateFailure::LengthNotNumber) << "100";
}

void tst_HttpRules::bodyEnd()
{
    QFETCH(int, version);
    QFETCH(QByteArrayList, transferEncoding);
    QFETCH(QByteArrayList, contentLength);
    QFETCH(qint64, framedBy);
    QFETCH(HttpRules::BodyEnd, end);
    QFETCH(qint64, length);
    QFETCH(int, kind);
    QFETCH(QString, named);
    HttpRules::Framing framing;
    framing.version = version;
    framing.transferEncoding = transferEncoding;
    framing.contentLength = contentLength;
    framing.framedBy = framedBy;
    const HttpRules::BodyVerdict verdict = HttpRules::bodyEnd(framing);
    QCOMPARE(verdict.end, end);
    QCOMPARE(verdict.length, length);
    QCOMPARE(int(verdict.refusal.kind), kind);
    if (verdict.refusal.failed())
        QCOMPARE(verdict.refusal.args, QStringList{named});
}

QTEST_GUILESS_MAIN(tst_HttpRules)
#include "tst_httprules.moc"
