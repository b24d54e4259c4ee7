// HTTP's rules for an answer, apart from any transfer: where a body ends, as a table of what libcurl would
// read. How the update client applies them to real answers: tst_updateanswers.

#include "HttpRules.h"

#include <QtTest>

Q_DECLARE_METATYPE(HttpRules::BodyEnd)

class tst_HttpRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodyEnd_data();
    void bodyEnd();
};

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
