#pragma once

class QString;
class QTextEdit;

// Appends `text` to a log pane as a paragraph of plain text: markup in it is shown, never interpreted, and
// CR LF or LF start a new line. For texts that come from outside (file names, the update server's notes). A
// word of capitalised parts joined by hyphens, as an HTTP field name, is kept on one line.
void appendPlainParagraph(QTextEdit *log, const QString &text);
