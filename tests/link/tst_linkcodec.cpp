// The parameter block layout, the pieces, the frame builder and the receiver's framing, without any I/O.

#include "LinkFrame.h"
#include "UavParamBlock.h"

#include <QtTest>

#include <cstring>
#include <numeric>

namespace {

// Independent, bit-by-bit CRC to check the nibble-table version against.
quint16 referenceCrc(const QByteArray &data)
{
    // Starts from 0 with polynomial 0x1021, no bit reflection and no final inversion. An empty
    // input therefore gives 0, and zero bytes leave a zero register at zero.
    quint16 crc = 0;
    for (char c : data) {
        // The byte enters at the top of the register, so its most significant bit is shifted out
        // first.
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// A controller frame with a given echo, head and payload byte pattern, with a correct checksum.
QByteArray controllerFrame(quint8 echo, quint8 head, quint8 fill = 0)
{
    QByteArray f(64, '\0');
    f[0] = char(0xBE);
    f[1] = char(0xA0);
    f[4] = char(echo);
    f[45] = char(head);
    // Each payload byte is fill plus its position: fill 1 gives 47 at byte 46 and 62 at byte 61.
    // With the fills used here (0 to 9) no value exceeds 70, so the payload cannot contain a 0xBE
    // that looks like a header.
    for (int i = 46; i < 62; ++i)
        f[i] = char(fill + i);
    // The checksum covers bytes 0 to 61 and is stored high byte first, the opposite of the
    // two-byte fields in the parameter block.
    const quint16 crc = referenceCrc(f.left(62));
    f[62] = char(crc >> 8);
    f[63] = char(crc & 0xFF);
    return f;
}

struct Collected
{
    QList<QByteArray> frames;
    FrameReceiver::FrameHandler handler()
    {
        // The handler captures this, so the Collected object must outlive each use of the handler
        // and stay where it is.
        return [this](const LinkFrame &f) {
            // This constructor makes a deep copy, so the stored frame does not depend on the
            // LinkFrame after the callback returns.
            frames << QByteArray(reinterpret_cast<const char *>(f.data()), int(f.size()));
        };
    }
};

// The handler is built anew for each call, but an unfinished frame stays in rx and the results add
// up in out. Successive calls therefore act as consecutive reads of one stream.
void feed(FrameReceiver &rx, const QByteArray &bytes, Collected &out)
{
    rx.feed(reinterpret_cast<const quint8 *>(bytes.constData()), size_t(bytes.size()), out.handler());
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. QFETCH looks columns up by name and type, so both must match addColumn.
// The class has no fields, so no test leaves state in it for the next.
class tst_LinkCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crcVectors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crc");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("check string") << QByteArray("123456789") << 0x31C3;
        QTest::newRow("one byte") << QByteArray("A") << 0x58E5;
        QTest::newRow("zeros") << QByteArray(62, '\0') << 0;
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        // Here the expected value comes from referenceCrc, so the two implementations are compared
        // over every byte value.
        QTest::newRow("all bytes") << all << int(referenceCrc(all));
    }
    void crcVectors()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crc);
        QCOMPARE(int(crc16Xmodem(reinterpret_cast<const quint8 *>(data.constData()), size_t(data.size()))), crc);
    }

    void fieldTableCoversTheBlockOnce()
    {
        QCOMPARE(uavParamFieldCount(), 198);
        int next = 0, twoByte = 0;
        for (int i = 0; i < uavParamFieldCount(); ++i) {
            const UavParamField &f = uavParamFields()[i];
            // Requiring each offset to equal the running total rules out both gaps and overlaps,
            // and fixes the table in block order. The totals agree: 186 one-byte fields and 12
            // two-byte fields make 186 + 24 = 210 bytes.
            QCOMPARE(int(f.offset), next);
            if (f.size == 2) {
                ++twoByte;
                QCOMPARE(f.offset % 2, 0);
            }
            next += f.size;
        }
        QCOMPARE(next, 210);
        QCOMPARE(twoByte, 12);
        // QVERIFY leaves the test on failure, so a missing name is reported here and the next line
        // does not dereference null.
        QVERIFY(uavParamFieldByName("protectVolt2"));
        QCOMPARE(int(uavParamFieldByName("protectVolt2")->offset), 0x50);
        QVERIFY(!uavParamFieldByName("nonsense"));
    }

    void fieldValuesKeepSignAndByteOrder()
    {
        // Values are set through the field table, then checked through the struct members, the raw
        // bytes and the getter. 1110 is 0x0456, so 0x56 belongs at 0x4E and 0x04 at 0x4F. The
        // negative values show that the getter extends the sign: servoRev3 must come back as -1,
        // not 255.
        UavParamBlock b = {};
        setUavParamFieldValue(b, *uavParamFieldByName("imuDistY"), -20);
        setUavParamFieldValue(b, *uavParamFieldByName("protectVolt1"), 1110);
        setUavParamFieldValue(b, *uavParamFieldByName("servoRev3"), -1);
        QCOMPARE(b.imuDistY, qint16(-20));
        QCOMPARE(b.protectVolt1, quint16(1110));
        QCOMPARE(b.servoRev3, qint8(-1));
        const auto *bytes = reinterpret_cast<const quint8 *>(&b);
        QCOMPARE(bytes[0x4E], quint8(1110 & 0xFF));
        QCOMPARE(bytes[0x4F], quint8(1110 >> 8));
        QCOMPARE(uavParamFieldValue(b, *uavParamFieldByName("imuDistY")), -20);
        QCOMPARE(uavParamFieldValue(b, *uavParamFieldByName("servoRev3")), -1);
        QCOMPARE(uavParamFieldValue(b, *uavParamFieldByName("protectVolt1")), 1110);
    }

    void piecesCarryEveryByteOnce()
    {
        int seen[210] = {};
        for (int piece = 1; piece <= ParamPieceCount; ++piece) {
            const ParamPiece &p = paramPiece(piece);
            int payloadUsed = 0;
            for (int r = 0; r < p.runCount; ++r) {
                // The runs of a piece must be packed in the payload without gaps, each starting
                // where the previous one ended.
                QCOMPARE(int(p.runs[r].payloadStart), payloadUsed);
                payloadUsed += p.runs[r].length;
                for (int i = 0; i < p.runs[r].length; ++i)
                    ++seen[p.runs[r].blockOffset + i];
            }
            QVERIFY(payloadUsed <= ParamPieceSize);
            // Thirteen full pieces and a last one of two bytes give 13 * 16 + 2 = 210, the size of
            // the block.
            QCOMPARE(payloadUsed, piece == 14 ? 2 : 16);
        }
        // A count of 0 would be a byte that is never transferred, and 2 a byte carried by two
        // pieces.
        for (int i = 0; i < 210; ++i)
            QVERIFY2(seen[i] == 1, qPrintable(QStringLiteral("block byte 0x%1").arg(i, 2, 16, QLatin1Char('0'))));
        // No two-byte field is split between pieces.
        for (int i = 0; i < uavParamFieldCount(); ++i) {
            const UavParamField &f = uavParamFields()[i];
            if (f.size != 2)
                continue;
            // Both bytes have to lie in the same run, which is stricter than the same piece. A
            // field at 0x50 needs a run that also covers 0x51.
            bool whole = false;
            for (int piece = 1; piece <= ParamPieceCount; ++piece) {
                const ParamPiece &p = paramPiece(piece);
                for (int r = 0; r < p.runCount; ++r)
                    whole |= f.offset >= p.runs[r].blockOffset && f.offset + 1 < p.runs[r].blockOffset + p.runs[r].length;
            }
            QVERIFY2(whole, f.name);
        }
    }

    void piecesRoundTrip()
    {
        UavParamBlock src;
        auto *s = reinterpret_cast<quint8 *>(&src);
        // As 7 is odd, the 210 values modulo 256 are all different, so a byte copied to the wrong
        // place shows up. None of them is 0 or 0xEE, which the checks below rely on.
        for (int i = 0; i < 210; ++i)
            s[i] = quint8(i * 7 + 3);
        UavParamBlock dst = {};
        for (int piece = 1; piece <= ParamPieceCount; ++piece) {
            quint8 payload[16];
            writeParamPiece(src, piece, payload);
            readParamPiece(dst, piece, payload);
        }
        QVERIFY(std::memcmp(&src, &dst, 210) == 0);

        // Piece 6: protectVolt2, then the gains from 0x64; piece 13: the channel map; piece 14: two bytes.
        quint8 payload[16];
        writeParamPiece(src, 6, payload);
        QCOMPARE(payload[0], s[0x50]);
        QCOMPARE(payload[1], s[0x51]);
        QCOMPARE(payload[2], s[0x64]);
        QCOMPARE(payload[15], s[0x71]);
        writeParamPiece(src, 13, payload);
        QCOMPARE(payload[0], s[0x52]);
        QCOMPARE(payload[15], s[0x61]);
        writeParamPiece(src, 14, payload);
        QCOMPARE(payload[0], s[0x62]);
        QCOMPARE(payload[1], s[0x63]);
        // The buffer still holds piece 13, whose bytes are all nonzero, so this shows that
        // writeParamPiece clears the unused part of the payload.
        for (int i = 2; i < 16; ++i)
            QCOMPARE(payload[i], quint8(0));

        // A received piece 14 changes only 0x62 and 0x63.
        UavParamBlock before = src;
        quint8 junk[16];
        std::memset(junk, 0xEE, sizeof junk);
        // s points into src, so it shows the block after this call, while before keeps the old
        // contents for comparison.
        readParamPiece(src, 14, junk);
        for (int i = 0; i < 210; ++i)
            QCOMPARE(s[i], (i == 0x62 || i == 0x63) ? quint8(0xEE) : reinterpret_cast<quint8 *>(&before)[i]);
    }

    void transmitFrame_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("head");
        QTest::addColumn<QList<int>>("nonZero");  // bytes that may differ from 0 (besides the checksum)
        QTest::addColumn<bool>("payloadFromBlock");
        QTest::newRow("telemetry0, no command") << 0 << 0xC0 << QList<int>{0, 1, 45} << false;
        QTest::newRow("idle head") << 0 << 0 << QList<int>{0, 1} << false;
        QTest::newRow("read1 with connect") << 3 << 0x81 << QList<int>{0, 1, 4, 45} << false;
        // Byte 45 is not in the list, so the frame must carry 0 there instead of the head. The
        // heads 15, 0x80 and 0xC5 lie just outside the upload, read and telemetry ranges.
        QTest::newRow("head 15 is not sent") << 0 << 15 << QList<int>{0, 1} << false;
        QTest::newRow("head 0x80 is not sent") << 0 << 0x80 << QList<int>{0, 1} << false;
        QTest::newRow("head 0xC5 is not sent") << 0 << 0xC5 << QList<int>{0, 1} << false;
        QList<int> upload{0, 1, 4, 45};
        for (int i = 46; i < 62; ++i)
            upload << i;
        QTest::newRow("upload 1 with motor test") << 16 << 1 << upload << true;
        // Piece 14 fills only bytes 46 and 47, so the other 14 payload bytes must be 0.
        QTest::newRow("upload 14") << 0 << 14 << QList<int>{0, 1, 45, 46, 47} << true;
    }
    void transmitFrame()
    {
        QFETCH(int, command);
        QFETCH(int, head);
        QFETCH(QList<int>, nonZero);
        QFETCH(bool, payloadFromBlock);
        UavParamBlock block;
        // The block is nonzero throughout and the frame starts as 0xFF, so both block data in the
        // wrong frame and a byte left unwritten are caught.
        std::memset(&block, 0x5A, sizeof block);
        LinkFrame frame;
        frame.fill(0xFF);
        assembleTxFrame(frame, quint8(command), quint8(head), block);
        QCOMPARE(frame[0], quint8(0xAB));
        QCOMPARE(frame[1], quint8(0xCD));
        QCOMPARE(int(frame[4]), command);
        for (int i = 2; i < 62; ++i) {
            if (!nonZero.contains(i))
                QVERIFY2(frame[i] == 0, qPrintable(QString::number(i)));
        }
        if (nonZero.contains(45))
            QCOMPARE(int(frame[45]), head);
        if (payloadFromBlock) {
            quint8 expected[16];
            writeParamPiece(block, head, expected);
            QVERIFY(std::memcmp(frame.data() + 46, expected, 16) == 0);
        }
        const quint16 crc = referenceCrc(QByteArray(reinterpret_cast<const char *>(frame.data()), 62));
        QCOMPARE(frame[62], quint8(crc >> 8));
        QCOMPARE(frame[63], quint8(crc & 0xFF));
    }

    void receiverFraming_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<int>>("heads");  // heads of the frames handed on, in order

        // The three frames have different heads, so the list of heads alone tells which frames
        // were handed on.
        const QByteArray a = controllerFrame(0, 0x81, 1), b = controllerFrame(3, 0xC0, 2), c = controllerFrame(0, 0xC3, 9);
        QByteArray bad = a;
        bad[63] = char(bad[63] ^ 1);

        QTest::newRow("one frame") << QList<QByteArray>{a} << QList<int>{0x81};
        QTest::newRow("second 0xBE keeps the hunt") << QList<QByteArray>{QByteArray(1, char(0xBE)) + a} << QList<int>{0x81};
        QTest::newRow("BE 00 A0 starts nothing")
                << QList<QByteArray>{QByteArray("\xBE\x00\xA0", 3) + a.mid(2)} << QList<int>{};
        QTest::newRow("split 10 + 54") << QList<QByteArray>{a.left(10), a.mid(10)} << QList<int>{0x81};
        QTest::newRow("byte by byte") << [&] {
            QList<QByteArray> r;
            for (char ch : a)
                r << QByteArray(1, ch);
            return r;
        }() << QList<int>{0x81};
        QTest::newRow("two frames, junk first") << QList<QByteArray>{QByteArray("\x01\x02\xA0\x33", 4) + a + b}
                                               << QList<int>{0x81, 0xC0};
        QTest::newRow("bad checksum, then good") << QList<QByteArray>{bad + b} << QList<int>{0xC0};
        // A lost byte: the broken frame borrows the next frame's first byte, fails, and the rescan finds
        // the next frame's header among the borrowed bytes.
        QTest::newRow("lost byte costs one frame") << QList<QByteArray>{a.left(30) + a.mid(31) + b + c}
                                                  << QList<int>{0xC0, 0xC3};
        // Noise holding a header: the false frame swallows the real one, the rescan gives it back.
        QTest::newRow("false header in noise") << QList<QByteArray>{QByteArray("\xBE\xA0\x11\x22", 4) + a + b}
                                              << QList<int>{0x81, 0xC0};
        // The false header plus the first 62 bytes of a make up 64 bytes, complete only in the
        // third read. After the checksum fails, the rescan must keep those 62 bytes and wait for
        // the last two of a.
        QTest::newRow("false header across reads") << QList<QByteArray>{QByteArray("\xBE\xA0", 2), a.left(40), a.mid(40) + b}
                                                  << QList<int>{0x81, 0xC0};
    }
    void receiverFraming()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<int>, heads);
        FrameReceiver rx;
        Collected out;
        for (const QByteArray &r : reads)
            feed(rx, r, out);
        QList<int> got;
        for (const QByteArray &f : out.frames) {
            // Without the cast, a signed char would turn head 0x81 into -127 in the list of int.
            got << quint8(f[45]);
            QCOMPARE(quint8(f[0]), quint8(0xBE));
            QCOMPARE(quint8(f[1]), quint8(0xA0));
        }
        // Comparing whole lists also catches a frame that is missing, extra or out of order.
        QCOMPARE(got, heads);
    }

    void receiverResetDropsPartialFrame()
    {
        const QByteArray a = controllerFrame(0, 0x81), b = controllerFrame(0, 0xC0);
        FrameReceiver rx;
        Collected out;
        feed(rx, a.left(20), out);
        // The receiver has taken 20 of 64 bytes, header included, when it is reset. The 64 bytes
        // of b must then form a frame by themselves.
        rx.reset();
        feed(rx, b, out);
        QCOMPARE(out.frames.size(), 1);
        QCOMPARE(quint8(out.frames[0][45]), quint8(0xC0));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_LinkCodec)
#include "tst_linkcodec.moc"
