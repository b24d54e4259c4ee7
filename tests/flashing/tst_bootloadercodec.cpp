// The bootloader protocol and the firmware file rule, without a port: fixed vectors.

#include "BootloaderCodec.h"
#include "BootloaderReplyFinder.h"
#include "FirmwareFile.h"

#include <QtTest>

#include <random>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
}

class tst_BootloaderCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crc_data();
    void crc();
    void requests_data();
    void requests();
    void replies_data();
    void replies();
    void parserKeepsScanning();
    void replyFinder_data();
    void replyFinder();
    void replyFinderKeepsLittle();
    void imageLength_data();
    void imageLength();
    void progressAndHeader();
};

void tst_BootloaderCodec::crc_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x31C3;
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("erase 4096") << hex("03 00 10 00 00") << 0xADB1;
    QTest::newRow("reply payload") << hex("04 80 00 00 00") << 0x543E;
    // Appended high byte first, the CRC makes the CRC of the whole run 0: the reply parser relies on it.
    QTest::newRow("payload and its crc") << hex("04 80 00 00 00 54 3e") << 0;
}

void tst_BootloaderCodec::crc()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(BootloaderCodec::crc16(reinterpret_cast<const quint8 *>(bytes.constData()), quint32(bytes.size()))), crc);
}

void tst_BootloaderCodec::requests_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("erase 4096") << BootloaderCodec::requestFrame(BootloaderCodec::eraseFlashPayload(4096))
                                << hex("eb 90 05 05 03 00 10 00 00 ad b1");
    QTest::newRow("connect") << BootloaderCodec::requestFrame(BootloaderCodec::connectPayload(hex("12 34 56 78")))
                             << hex("eb 90 0a 0a 01") + QByteArray("QLBTL") + hex("12 34 56 78 8a 73");
    QTest::newRow("apphead") << BootloaderCodec::requestFrame(BootloaderCodec::appHeadPayload()) << hex("eb 90 01 01 05 50 a5");
    QTest::newRow("gotoapp") << BootloaderCodec::requestFrame(BootloaderCodec::goToAppPayload()) << hex("eb 90 01 01 06 60 c6");
    const QByteArray block = QByteArray(16, '\x5a');
    QTest::newRow("loaddata layout") << BootloaderCodec::requestFrame(BootloaderCodec::loadDataPayload(0x12345678, block)).left(9 + 16)
                                     << hex("eb 90 15 15 04 78 56 34 12") + block;
    // The Check request carries at most one block, from image offset 0.
    const QByteArray check = BootloaderCodec::requestFrame(BootloaderCodec::checkPayload(QByteArray(200, '\x11')));
    QTest::newRow("check carries 128 bytes") << check.left(9) + QByteArray::number(check.size())
                                             << hex("eb 90 85 85 02 00 00 00 00") + QByteArray::number(4 + 133 + 2);
}

void tst_BootloaderCodec::requests()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void tst_BootloaderCodec::replies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("value");  // -1: left unchanged
    const QByteArray loadOk = hex("eb 90 05 05 04 80 00 00 00 54 3e");
    QTest::newRow("LoadDataOk 128") << loadOk << 0x04 << qint64(128);
    QByteArray altered = loadOk;
    altered[10] = char(altered[10] ^ 1);
    QTest::newRow("last byte altered") << altered << 0x17 << qint64(-1);
    QTest::newRow("ten bytes") << loadOk.left(10) << 0x1A << qint64(-1);
    QTest::newRow("nothing") << QByteArray() << 0x1A << qint64(-1);
    QTest::newRow("twelve bytes") << loadOk + char(0) << 0x1A << qint64(-1);
    // Read as the 11 bytes of one wait: the frame does not end within them.
    QTest::newRow("stray byte first") << (char(0x55) + loadOk).left(11) << 0x17 << qint64(-1);
    QTest::newRow("unequal length bytes") << hex("eb 90 05 06 04 80 00 00 00 54 3e") << 0x17 << qint64(-1);
    QTest::newRow("length too large") << hex("eb 90 07 07 04 80 00 00 00 54 3e") << 0x17 << qint64(-1);
    // Frames of another length are no replies, however good their CRC: an empty one (its CRC 00 00 is
    // right) before a reply cut short, and a one-byte payload with its CRC.
    QTest::newRow("empty frame, then part of a reply") << hex("eb 90 00 00 00 00 eb 90 05 05 04") << 0x17 << qint64(-1);
    QTest::newRow("one-byte frame") << hex("eb 90 01 01 04 40 84 00 00 00 00") << 0x17 << qint64(-1);
    QTest::newRow("two-byte frame") << hex("eb 90 02 02 04 80 5d 4c 00 00 00") << 0x17 << qint64(-1);
    // A status the device sends itself comes back unchanged, 0x17 and 0x1A included.
    QTest::newRow("device says RecvCheckError") << BootloaderCodec::replyFrame(0x17, 7) << 0x17 << qint64(7);
    QTest::newRow("device says Timeout") << BootloaderCodec::replyFrame(0x1A, 0) << 0x1A << qint64(0);
    QTest::newRow("version") << BootloaderCodec::replyFrame(1, 11) << 0x01 << qint64(11);
    QTest::newRow("large value") << BootloaderCodec::replyFrame(4, 0xFFFFFF80u) << 0x04 << qint64(0xFFFFFF80u);
}

void tst_BootloaderCodec::replies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(qint64, value);
    quint32 got = 0xDEADBEEF;
    bool framed = false;
    QCOMPARE(int(BootloaderCodec::decodeReply(bytes, &got, &framed)), status);
    QCOMPARE(framed, value >= 0);
    QCOMPARE(qint64(got), value >= 0 ? value : qint64(0xDEADBEEF));
}

void tst_BootloaderCodec::parserKeepsScanning()
{
    // EB EB 90 05 05, a five-byte payload and its CRC: the frame starts at the second EB.
    const QByteArray reply = BootloaderCodec::replyFrame(4, 256);
    const QByteArray twelve = char(0xEB) + reply;
    quint8 out[BootloaderFrame::ParserOutputSize] = {};
    QVERIFY(BootloaderCodec::parse(int(twelve.size()), reinterpret_cast<const quint8 *>(twelve.constData()), out));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 7), reply.mid(4));
    // Within an 11-byte reply wait the same bytes are not recognised.
    quint32 value = 0;
    QCOMPARE(int(BootloaderCodec::decodeReply(twelve.left(11), &value)), 0x17);

    // A found reply stays found, and what follows it (the start of another reply, a whole one) does not
    // change it.
    for (const QByteArray &after : {hex("eb 90 05"), hex("eb 90 05 05 06 01 02"), BootloaderCodec::replyFrame(6, 7)}) {
        const QByteArray two = reply + after;
        quint8 first[BootloaderFrame::ParserOutputSize] = {};
        QVERIFY(BootloaderCodec::parse(int(two.size()), reinterpret_cast<const quint8 *>(two.constData()), first));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(first), 7), reply.mid(4));
    }
}

// The replies found in bytes that arrive in pieces: each piece is fed, then every reply taken out. A reply
// is "status/value", "damaged" for a header whose CRC fails.
void tst_BootloaderCodec::replyFinder_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<int>("kept");  // bytes still held at the end

    const QByteArray loadOk = BootloaderCodec::replyFrame(4, 128);
    const QByteArray goOk = BootloaderCodec::replyFrame(6, 0);
    const QStringList one = {QStringLiteral("04/128")};
    QTest::newRow("whole reply") << QList<QByteArray> {loadOk} << one << 0;
    for (int cut = 1; cut < 11; ++cut)
        QTest::addRow("cut after %d bytes", cut) << QList<QByteArray> {loadOk.left(cut), loadOk.mid(cut)} << one << 0;
    QList<QByteArray> bytes;
    for (char c : loadOk)
        bytes << QByteArray(1, c);
    QTest::newRow("a byte at a time") << bytes << one << 0;
    // The tail of a reply comes with the next reply: each is found, in order.
    QTest::newRow("tail with the next reply") << QList<QByteArray> {loadOk.left(5), loadOk.mid(5) + goOk}
                                              << QStringList {"04/128", "06/0"} << 0;
    QTest::newRow("a reply and the start of another")
        << QList<QByteArray> {loadOk + goOk.left(7)} << one << 7;
    QTest::newRow("stray bytes before and between")
        << QList<QByteArray> {hex("55 00 eb") + loadOk + hex("90 eb eb") + goOk} << QStringList {"04/128", "06/0"} << 0;
    QTest::newRow("EB EB 90 header") << QList<QByteArray> {char(0xEB) + loadOk} << one << 0;
    QTest::newRow("the link's frames are no replies") << QList<QByteArray> {hex("be a0 05 05 04 80 00 00 00 54 3e")}
                                                      << QStringList {} << 0;
    // Frames of another length or with unequal length bytes start no reply, whatever their CRC.
    QTest::newRow("empty frame") << QList<QByteArray> {hex("eb 90 00 00 00 00") + loadOk} << one << 0;
    QTest::newRow("one-byte frame") << QList<QByteArray> {hex("eb 90 01 01 04 40 84") + loadOk} << one << 0;
    QTest::newRow("unequal length bytes") << QList<QByteArray> {hex("eb 90 05 06 04 80 00 00 00 54 3e")}
                                          << QStringList {} << 0;
    QByteArray altered = loadOk;
    altered[10] = char(altered[10] ^ 1);
    QTest::newRow("damaged, then a good one") << QList<QByteArray> {altered, goOk} << QStringList {"damaged", "06/0"} << 0;
    // A reply cut short is completed by the start of the next one: damaged, and the next one is still found.
    QTest::newRow("cut short, then a whole one")
        << QList<QByteArray> {loadOk.left(10), goOk} << QStringList {"damaged", "06/0"} << 0;
    QTest::newRow("the device's own RecvCheckError") << QList<QByteArray> {BootloaderCodec::replyFrame(0x17, 7)}
                                                     << QStringList {"17/7"} << 0;
    QTest::newRow("large value") << QList<QByteArray> {BootloaderCodec::replyFrame(4, 0xFFFFFF80u)}
                                 << QStringList {"04/4294967168"} << 0;
    QTest::newRow("nothing yet") << QList<QByteArray> {hex("eb 90 05 05 04")} << QStringList {} << 5;
}

void tst_BootloaderCodec::replyFinder()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, found);
    QFETCH(int, kept);
    BootloaderReplyFinder finder;
    QStringList got;
    for (const QByteArray &piece : pieces) {
        finder.feed(piece);
        for (BootloaderReplyFinder::Reply r = finder.next(); r.kind != BootloaderReplyFinder::Reply::None;
             r = finder.next()) {
            got << (r.kind == BootloaderReplyFinder::Reply::Damaged
                        ? QStringLiteral("damaged")
                        : QStringLiteral("%1/%2").arg(r.status, 2, 16, QLatin1Char('0')).arg(r.value));
        }
    }
    QCOMPARE(got, found);
    QCOMPARE(int(finder.buffered()), kept);
}

// Whatever comes in, what the finder keeps after taking the replies out is less than one reply.
void tst_BootloaderCodec::replyFinderKeepsLittle()
{
    std::mt19937 random(3);
    BootloaderReplyFinder finder;
    int found = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray noise;
        for (int i = 0; i < 64; ++i) {
            // Mostly header bytes, so that false starts are common.
            const quint8 pick[] = {0xEB, 0x90, 0x05, quint8(random())};
            noise.append(char(pick[random() % 4]));
        }
        finder.feed(noise + (round % 50 == 0 ? BootloaderCodec::replyFrame(5, quint32(round)) : QByteArray()));
        for (auto r = finder.next(); r.kind != BootloaderReplyFinder::Reply::None; r = finder.next())
            found += r.kind == BootloaderReplyFinder::Reply::Valid && r.status == 5;
        QVERIFY(finder.buffered() < BootloaderFrame::ReplySize);
    }
    QCOMPARE(found, 40);  // every reply among the noise
    finder.reset();
    QCOMPARE(int(finder.buffered()), 0);
}

void tst_BootloaderCodec::imageLength_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint32>("length");
    for (int size = 0; size < 4; ++size)
        QTest::addRow("%d bytes", size) << qint64(size) << false << 0u;
    QTest::newRow("header only") << qint64(4) << true << 0u;
    QTest::newRow("4 + 16") << qint64(20) << true << 16u;
    QTest::newRow("4 + 20") << qint64(24) << false << 0u;
    QTest::newRow("4 + 300") << qint64(304) << false << 0u;
    QTest::newRow("4 + 304") << qint64(308) << true << 304u;
    QTest::newRow("largest 32-bit image") << qint64(4) + 0xFFFFFFF0ll << true << 0xFFFFFFF0u;
    // 2^32 + 16 is a multiple of 16 but would wrap around to 16 in the protocol's 32-bit numbers.
    QTest::newRow("beyond 32 bits") << qint64(4) + 0x100000010ll << false << 0u;
}

void tst_BootloaderCodec::imageLength()
{
    QFETCH(qint64, fileSize);
    QFETCH(bool, accepted);
    QFETCH(quint32, length);
    quint32 got = 0;
    QCOMPARE(FirmwareFile::imageLength(fileSize, &got), accepted);
    if (accepted)
        QCOMPARE(got, length);
}

void tst_BootloaderCodec::progressAndHeader()
{
    QCOMPARE(FirmwareFile::progressPercent(128, 304), 42);
    QCOMPARE(FirmwareFile::progressPercent(256, 304), 84);
    QCOMPARE(FirmwareFile::progressPercent(304, 304), 100);
    QCOMPARE(FirmwareFile::progressPercent(0, 0), 100);
    // written x 100 passes 2^32 from an image of 43 MB on.
    QCOMPARE(FirmwareFile::progressPercent(50000000, 100000000), 50);
    QCOMPARE(FirmwareFile::progressPercent(4000000000u, 0xFFFFFFF0u), 93);

    QCOMPARE(FirmwareFile::headerValue(hex("12 34 56 78")), qint32(0x78563412));
    QCOMPARE(FirmwareFile::headerValue(hex("ff ff ff ff")), qint32(-1));
}

QTEST_GUILESS_MAIN(tst_BootloaderCodec)
#include "tst_bootloadercodec.moc"
