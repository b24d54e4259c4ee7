#include "PlainTextLog.h"

#include <QRegularExpression>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

void appendPlainParagraph(QTextEdit *log, const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A field name of HTTP, such as Transfer-Encoding, is one word: a word joiner (U+2060, which shows
    // nothing) after each hyphen keeps the line from breaking there, as it would between any two words. Only
    // whole words of capitalised parts are taken, never part of a path or a file name.
    static const QRegularExpression fieldName(QStringLiteral("(?<![\\w/.-])[A-Z][a-z]+(?:-[A-Z][a-z]+)+(?![\\w/-]|\\.\\w)"));
    QString joined;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = fieldName.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        joined += plain.mid(from, m.capturedStart() - from);
        joined += m.captured().replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
        from = m.capturedEnd();
    }
    plain = joined + plain.mid(from);
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    // A paragraph of its own with the default look, not that of the line before (a red heading, say).
    if (log->document()->isEmpty())
        cursor.setBlockFormat(QTextBlockFormat());
    else
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(plain, QTextCharFormat());
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
}
