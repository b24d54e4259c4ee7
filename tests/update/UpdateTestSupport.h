#pragma once

#include "PortlessLink.h"

#include <QString>

class QTextEdit;
class QWidget;

// A link without a port whose device, version and connection a test sets.
class TestLink : public PortlessLink
{
public:
    void setConnected(bool on) { connected = on; }
    void setDevice(quint8 id, quint8 version)
    {
        deviceId = id;
        firmwareVersion = version;
    }
};

namespace UpdateTest {

// Writes "update.ini" beside the test program with this server base; an empty base removes the file.
void writeUpdateIni(const QString &baseUrl);
// Writes "Packages.xml" beside the test program; empty content removes it.
void writePackagesXml(const QByteArray &content);

// The log pane of the update page or the firmware dialog, and its text.
QTextEdit *logPane(QWidget *pageOrDialog);
QString logText(QWidget *pageOrDialog);
QString logHtml(QWidget *pageOrDialog);

// A configuration of a newer version (1.20, firmware "deep.qfwb") whose root holds `levels` elements nested
// in each other.
QByteArray nested(int levels);
// The configuration `xml` padded to `size` bytes with a comment.
QByteArray padded(QByteArray xml, qint64 size);

// A firmware file: a 4-byte header and `imageLength` bytes of image that depend on `seed`.
QByteArray firmware(int imageLength, quint32 seed = 5);
// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The main program's compiled Chinese translation, as the build lays it out.
QString chineseTranslationFile();

} // namespace UpdateTest
