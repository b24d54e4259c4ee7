// The bootloader protocol and the firmware file rule, without a port: fixed vectors.

#include "BootloaderCodec.h"
#include "FirmwareFile.h"

#include <QtTest>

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
