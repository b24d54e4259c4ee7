#include "PlainTextLog.h"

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
