#include <QtTest>
#include "LinkFrame.h"
class tst_LinkCodec : public QObject { Q_OBJECT
private Q_SLOTS:
    void crc() { const char *s = "123456789"; QCOMPARE(crc16Xmodem(reinterpret_cast<const quint8*>(s), 9), quint16(0x31C3)); }
};
QTEST_GUILESS_MAIN(tst_LinkCodec)
#include "tst_linkcodec.moc"
