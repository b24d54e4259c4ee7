// A log paragraph as the update page and the firmware dialog lay it out: an HTTP field name quoted in a
// reason is not broken across two lines where the pane is wide enough for it, and nothing else in the text
// changes.

#include "PlainTextLog.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

namespace {

// The lines of the pane's last paragraph as laid out at `width` pixels.
QStringList laidOutLines(QTextEdit &log, int width)
{
    log.document()->setTextWidth(width);
    log.document()->documentLayout()->blockBoundingRect(log.document()->lastBlock());
    const QTextBlock block = log.document()->lastBlock();
    QStringList lines;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        lines << block.text().mid(line.textStart(), line.textLength());
    }
    return lines;
}

QString shown(QString text)
{
    return text.remove(QChar(0x2060));
}

} // namespace

class tst_PlainTextLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldNamesStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << QStringLiteral(u"原因：应答被多次分块编码，这是 HTTP 所禁止的：Transfer-Encoding: chunked, chunked");
        QTest::newRow("English") << QStringLiteral("Reason: the answer is chunked more than once, which HTTP forbids: "
                                                   "Transfer-Encoding: chunked, chunked; no Content-Length.");
    }
    void fieldNamesStayWhole()
    {
        QFETCH(QString, text);
        QTextEdit log;
        appendPlainParagraph(&log, text);
        QCOMPARE(shown(log.toPlainText()), text);
        // From the narrowest pane the longest field name fits in (narrower, any word is broken anywhere).
        const int narrowest = QFontMetrics(log.document()->defaultFont()).horizontalAdvance(QStringLiteral("Transfer-Encoding:"))
                + 2 * int(log.document()->documentMargin()) + 2;
        for (int width = narrowest; width <= 700; width += 3) {
            const QStringList lines = laidOutLines(log, width);
            for (const QString &line : lines) {
                const QString visible = shown(line).trimmed();
                QVERIFY2(!visible.endsWith(QLatin1String("Transfer-")) && !visible.endsWith(QLatin1String("Content-")),
                         qPrintable(QStringLiteral("at %1 px: %2").arg(width).arg(shown(lines.join(QLatin1Char('|'))))));
            }
        }
    }

    // Hyphens elsewhere, in a path or a file name say, are left as they are: copied from the pane, the name
    // is the same.
    void otherHyphensUntouched()
    {
        QTextEdit log;
        const QString text = QStringLiteral("cannot store /tmp/tst_firmwaredownload-LqQMHb/work/Fw-Image.qfwb, "
                                            "/tmp/x-Ab/Cd-Ef, quellan-m_1.10.qfwb: self-signed, Quellan-M, 2-3 <b>-</b>");
        appendPlainParagraph(&log, text);
        QCOMPARE(log.toPlainText(), text);
    }
};

QTEST_MAIN(tst_PlainTextLog)
#include "tst_plaintextlog.moc"
