/*
 * Prepares what the update tests feed to the program and reads back what it shows. Proxy variables
 * are cleared during static initialization, before main() runs; the other helpers are called by
 * the tests to replace settings files, build XML and firmware bytes, or read the log pane.
 */
#include "UpdateTestSupport.h"

#include "UpdateServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTextEdit>

#include <random>

namespace {

// The tests talk to their own servers on 127.0.0.1: a proxy of the machine they run on is not asked. The
// test of the proxy sets its own.
void noProxies()
{
    for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
}
Q_CONSTRUCTOR_FUNCTION(noProxies)

} // namespace

namespace UpdateTest {

void writeUpdateIni(const QString &baseUrl)
{
    const QString path = UpdateServer::settingsFile();
    // Removed first so that no key of an earlier test survives; an empty address leaves no file at
    // all.
    QFile::remove(path);
    if (baseUrl.isEmpty())
        return;
    // QSettings writes its changes out when destroyed, so the file is complete on return.
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(UpdateServer::SettingsKey, baseUrl);
}

void writePackagesXml(const QByteArray &content)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Packages.xml");
    QFile::remove(path);
    if (content.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qWarning("cannot write %s", qPrintable(path));
}

QTextEdit *logPane(QWidget *pageOrDialog)
{
    return pageOrDialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
}

QString logText(QWidget *pageOrDialog)
{
    return logPane(pageOrDialog)->toPlainText();
}

QString logHtml(QWidget *pageOrDialog)
{
    return logPane(pageOrDialog)->toHtml();
}

QByteArray nested(int levels)
{
    // The depth comes from unknown elements after a valid file list: nested(2) adds
    // <a><a></a></a>.
    return "<config name=\"quellan-m\" version=\"120\"><files><file name=\"deep.qfwb\"/></files>"
        + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels) + "</config>";
}

QByteArray padded(QByteArray xml, qint64 size)
{
    // The comment marks take 7 bytes, so 100 bytes padded to 1000 get 893 x's. `size` must be at
    // least 7 more than the length of `xml`. Inserting after the first '>' keeps an XML
    // declaration at the very start, where it has to be.
    xml.insert(xml.indexOf('>') + 1, "<!--" + QByteArray(size - xml.size() - 7, 'x') + "-->");
    return xml;
}

QByteArray firmware(int imageLength, quint32 seed)
{
    // Four fixed bytes precede the image, so the result is imageLength + 4 bytes long. The same
    // seed gives the same bytes on every run.
    QByteArray bytes = QByteArray::fromHex("0b0c0d0e");
    std::mt19937 random(seed);
    for (int i = 0; i < imageLength; ++i)
        bytes.append(char(random() & 0xFF));
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString chineseTranslationFile()
{
    return QStringLiteral(QUELLAN_BIN_DIR "/language/QuellanRidorIdiruAssistant_zh.qm");
}

} // namespace UpdateTest
