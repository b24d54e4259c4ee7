// The update check against a real HTTP server on 127.0.0.1: the reader of the update configuration, the
// server setting and the names it allows, the page's and the dialog's check, "Packages.xml", the page's
// refresh and the start of the external updater.

#include "ClickedLabel.h"
#include "FlashwellDialog.h"
#include "HttpServerProcess.h"
#include "SimProcess.h"
#include "UpdateConfig.h"
#include "UpdateFailure.h"
#include "UpdateServer.h"
#include "UpdateTestSupport.h"
#include "updatesettingpage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// Limit in milliseconds for waits on the server or on the widgets. They poll a condition, while
// the fixed qWait() pauses below serve cases where nothing is expected to happen.
constexpr int WaitMs = 20000;

// Builds a well-formed configuration for the product name the reader accepts. A "%1" in the file
// name is filled with the version, so config(110) offers "Quellan_M_V110.qfwb"; a name without the
// marker is used as given. The version is not checked, which lets rows pass -1 or 65656 on
// purpose.
QByteArray config(int version, const QString &name = QStringLiteral("Quellan_M_V%1.qfwb"),
                  const QStringList &notes = {QStringLiteral("Smoother hover")})
{
    // The version is filled in first and the name last, so nothing in the name is searched for
    // markers afterwards.
    QByteArray xml = QStringLiteral("<config name=\"quellan-m\" version=\"%1\"><files><file name=\"%2\" size=\"20\" "
                                    "path=\"x\"/></files><update>")
                         .arg(version)
                         .arg(name.contains(QLatin1String("%1")) ? name.arg(version) : name)
                         .toUtf8();
    // Notes go in unescaped: a quote, "&" or "<" in one would break the XML. An empty list leaves
    // an empty update element.
    for (const QString &n : notes)
        xml += QStringLiteral("<item content=\"%1\"/>").arg(n).toUtf8();
    return xml + "</update></config>";
}

using UpdateTest::nested;

// Starts from version 120, which is newer than the 105 the page tests give the device. If the size
// limit were not kept, the page would announce new firmware instead of a failed check.
QByteArray padded(qint64 size)
{
    return UpdateTest::padded(config(120), size);
}

// Reads a widget's text by object name, trying a label first and then a push button. The name must
// belong to one of the two, as the second lookup is used without a null check.
QString text(QWidget *w, const char *name)
{
    if (auto *label = w->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return w->findChild<QPushButton *>(QLatin1String(name))->text();
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test and each of its
// data rows. The server and the temporary directory are shared by all of them, so a test that
// changes the setting or the served file relies on init() to put it back for the next.
class tst_UpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void configReader_data();
    void configReader();
    void serverSetting_data();
    void serverSetting();
    void firmwareNames_data();
    void firmwareNames();

    void pageCheck_data();
    void pageCheck();
    void failedCheckReplacesTheEarlierAnswer();
    void pageCheckWithoutServer();
    void oversizedConfigurationIsNotDownloaded();
    void overlappingChecksAndPrivateCopies();
    void pageRefresh();
    void packageVersion_data();
    void packageVersion();
    void externalUpdater();
    void failureReasonsInChinese();

    void dialogShowsWhatThePageKnows();
    void dialogRefresh_data();
    void dialogRefresh();

private:
    // Runs one check of the page and waits until it has read the answer.
    bool checkOnce(updatesettingpage &page, int requestsBefore);
    // Names of the configuration copies now in the temporary directory. An empty list means no
    // check has a copy on disk, which also holds before a check has made one.
    QStringList tempCopies() const;

    // One server for the whole run. Its request list grows from test to test, so tests compare
    // against a count taken beforehand, not against absolute numbers.
    HttpServerProcess server;
    QTemporaryDir tmp;
};

void tst_UpdateCheck::initTestCase()
{
    QVERIFY(tmp.isValid());
    // The checks' copies go to this test's own temporary directory.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Confirms that the redirection took effect. tempCopies() looks in QDir::tempPath(), and
    // copies left by another program there would upset the checks in cleanup(). The canonical path
    // is compared because the directory may be reached through a link.
    QCOMPARE(QDir::tempPath(), QDir(tmp.path()).canonicalPath());
    // The server must be up before the first init(), which writes its address into the setting.
    QVERIFY(server.start());
}

void tst_UpdateCheck::init()
{
    // Points the program at the test server. A test that needs another server, or none, overwrites
    // this in its own body.
    UpdateTest::writeUpdateIni(server.baseUrl());
    UpdateTest::writePackagesXml(QByteArray());
    // With nothing put there, a request for the configuration gets a 404. The rows with an empty
    // "served" column depend on this.
    server.remove(HttpServerProcess::configPath());
}

void tst_UpdateCheck::cleanup()
{
    // Makes the test that left a copy behind fail itself, with the file names in the message,
    // instead of disturbing the next one.
    QVERIFY2(tempCopies().isEmpty(), qPrintable(tempCopies().join(QLatin1Char(' '))));
}

QStringList tst_UpdateCheck::tempCopies() const
{
    // QDir::System is needed to list a link whose target is gone; links to existing files are
    // listed as files. The pattern also matches the fixed name "Quellan_M_updateConfig.xml" that
    // one test plants.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("Quellan_M_updateConfig*")}, QDir::Files | QDir::System);
}

// The caller passes the request count from before the call. The request is awaited first because
// the directory is also empty before the check has made its copy, so waiting for that alone could
// end too early. Returns false when either wait runs out.
bool tst_UpdateCheck::checkOnce(updatesettingpage &page, int requestsBefore)
{
    page.updateParameterInfo();
    // Done when the server has answered and the page has read and removed its copy.
    return server.waitForRequests(requestsBefore + 1, WaitMs)
        && SimProcess::waitFor([&] { return tempCopies().isEmpty(); }, WaitMs);
}

// ---- the reader, the setting, the names

void tst_UpdateCheck::configReader_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<bool>("product");
    QTest::addColumn<int>("version");  // -1: not a version the program can keep
    QTest::addColumn<QString>("name");
    // -1 means no size was given; FirmwareInfo::BadSize means one is there but is not a usable
    // number.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("notes");

    QTest::newRow("whole file") << config(105, QStringLiteral("fw.qfwb"), {QStringLiteral("one"), QStringLiteral("two")})
                                << true << true << 105 << "fw.qfwb" << qint64(20) << "one\r\ntwo\r\n";
    // A missing version attribute is valid and counts as 0, while an empty one, two rows further
    // down, is not valid.
    QTest::newRow("no version") << QByteArray("<r name=\"quellan-m\"/>") << true << true << 0 << "" << qint64(-1) << "";
    QTest::newRow("version not a number")
        << QByteArray("<r name=\"quellan-m\" version=\"1.05\"/>") << true << true << -1 << "" << qint64(-1) << "";
    QTest::newRow("version empty") << QByteArray("<r name=\"quellan-m\" version=\"\"/>") << true << true << -1 << ""
                                   << qint64(-1) << "";
    QTest::newRow("version 65535") << QByteArray("<r name=\"quellan-m\" version=\"65535\"/>") << true << true << 65535
                                   << "" << qint64(-1) << "";
    // Kept in 16 bits, 65536 would turn into 0, so the reader has to refuse it rather than cut it.
    // The row before holds the largest value that fits.
    QTest::newRow("version above 16 bits") << QByteArray("<r name=\"quellan-m\" version=\"65536\"/>") << true << true
                                           << -1 << "" << qint64(-1) << "";
    QTest::newRow("negative version") << QByteArray("<r name=\"quellan-m\" version=\"-1\"/>") << true << true << -1
                                      << "" << qint64(-1) << "";
    // The product name is compared with its case. The document still counts as parsed, but its
    // version 300 and its file name are not taken over.
    QTest::newRow("another product's name")
        << QByteArray("<r name=\"Quellan-M\" version=\"300\"><files><f name=\"x\"/></files></r>") << true << false << 0
        << "" << qint64(-1) << "";
    QTest::newRow("no name") << QByteArray("<r version=\"300\"><files><f name=\"x\"/></files></r>") << true << false
                             << 0 << "" << qint64(-1) << "";
    // The last files element decides, and within it the first child: "b" with size 2 is expected,
    // neither "a" nor "c". The child element's own name does not matter.
    QTest::newRow("a later files element wins")
        << QByteArray("<r name=\"quellan-m\" version=\"2\"><files><f name=\"a\" size=\"1\"/></files>"
                      "<files><g name=\"b\" size=\"2\"/><h name=\"c\"/></files></r>")
        << true << true << 2 << "b" << qint64(2) << "";
    // Name and size belong together: the second element has no name, so its size 2 must not be
    // paired with "a".
    QTest::newRow("a later files element without a name keeps the first")
        << QByteArray("<r name=\"quellan-m\" version=\"2\"><files><f name=\"a\" size=\"1\"/></files>"
                      "<files><g size=\"2\"/></files></r>")
        << true << true << 2 << "a" << qint64(1) << "";
    // Notes are collected in document order over both update elements, each ended by "\r\n".
    // Content outside an update element, here "no", is left out.
    QTest::newRow("notes of two update elements, items without content skipped")
        << QByteArray("<r name=\"quellan-m\" version=\"3\"><update><i content=\"1\"/><i/><i content=\"2\"/></update>"
                      "<other content=\"no\"/><update><j content=\"3\"/><k content=\"4\"/></update></r>")
        << true << true << 3 << "" << qint64(-1) << "1\r\n2\r\n3\r\n4\r\n";
    // An unusable size does not fail the parse. The name is kept and the size is marked, so it can
    // be told apart from a missing one.
    QTest::newRow("size not a number")
        << QByteArray("<r name=\"quellan-m\" version=\"3\"><files><f name=\"a\" size=\"big\"/></files></r>") << true
        << true << 3 << "a" << FirmwareInfo::BadSize << "";
    QTest::newRow("negative size")
        << QByteArray("<r name=\"quellan-m\" version=\"3\"><files><f name=\"a\" size=\"-4\"/></files></r>") << true
        << true << 3 << "a" << FirmwareInfo::BadSize << "";
    // The root's attributes could be read before the error is met, yet nothing of them may remain:
    // the version is 0, not 3, and the product does not match.
    QTest::newRow("not well-formed") << QByteArray("<r name=\"quellan-m\" version=\"3\">") << false << false << 0 << ""
                                     << qint64(-1) << "";
    QTest::newRow("an HTML error page") << QByteArray("<html><body>not found<br></body></html>") << false << false
                                        << 0 << "" << qint64(-1) << "";
    // The format needs three levels; a little more is still read, a document built to exhaust the reader
    // is not.
    QTest::newRow("unknown elements a few levels down")
        << QByteArray("<r name=\"quellan-m\" version=\"3\"><x><y><z><w/></z></y></x><files><f name=\"a\"/></files></r>")
        << true << true << 3 << "a" << qint64(-1) << "";
    // The pair pins the depth limit: 16 levels are read, 17 are refused just like broken XML. The
    // helper's argument is one less than the depth in the row's name.
    QTest::newRow("nested 16 deep") << nested(15) << true << true << 120 << "deep.qfwb" << qint64(-1) << "";
    QTest::newRow("nested 17 deep") << nested(16) << false << false << 0 << "" << qint64(-1) << "";
    QTest::newRow("nested 100000 deep") << nested(100000) << false << false << 0 << "" << qint64(-1) << "";
}

void tst_UpdateCheck::configReader()
{
    QFETCH(QByteArray, xml);
    const UpdateConfig c = UpdateConfig::parse(xml);
    QTEST(c.parsed, "parsed");
    QTEST(c.forThisProduct, "product");
    // Folds validity and value into one column. A valid version lies between 0 and 65535, so -1
    // cannot be mistaken for one.
    QTEST(c.versionValid ? int(c.version) : -1, "version");
    QTEST(c.firmwareName, "name");
    // Needs no column: on every row the flag must agree with whether the name is empty.
    QCOMPARE(c.hasFirmwareName, !c.firmwareName.isEmpty());
    QTEST(c.firmwareSize, "size");
    QTEST(c.notes, "notes");
}

void tst_UpdateCheck::serverSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("base");
    // A null value makes the test write no setting at all. In the second column, an empty base
    // means there is no usable server.
    QTest::newRow("not set") << QString() << QString();
    QTest::newRow("host") << "http://updates.example.org" << "http://updates.example.org";
    // Blanks around the address are dropped and the port is kept. The next row shows that a folder
    // stays while its trailing slash goes.
    QTest::newRow("port, surrounding blanks") << "  http://127.0.0.1:8080  " << "http://127.0.0.1:8080";
    QTest::newRow("https with a folder and a trailing slash") << "https://example.org/mirror/"
                                                              << "https://example.org/mirror";
    QTest::newRow("another scheme") << "ftp://example.org" << QString();
    QTest::newRow("no host") << "http://" << QString();
    QTest::newRow("a local path") << "/srv/updates" << QString();
    // Paths are appended to the base address; after a "?" they would become part of the query.
    QTest::newRow("a query") << "http://example.org/?a=1" << QString();
}

void tst_UpdateCheck::serverSetting()
{
    QFETCH(QString, value);
    const QString ini = tmp.filePath(QStringLiteral("setting.ini"));
    // The rows share this path, so the value of the row before has to go, above all for a row that
    // writes none.
    QFile::remove(ini);
    if (!value.isNull()) {
        // The inner scope matters: QSettings writes to the file at the latest in its destructor,
        // so the value is on disk before baseUrl() reads it.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(UpdateServer::SettingsKey, value);
    }
    QTEST(UpdateServer::baseUrl(ini), "base");
}

void tst_UpdateCheck::firmwareNames_data()
{
    QTest::addColumn<QString>("name");
    // Empty here and in the next column means the name is refused.
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("requestPath");  // as sent to the server
    const QString dir = QStringLiteral("/QUELLAN_Velk/FirmwareUpdate/");
    QTest::newRow("plain") << "Quellan_M_V1.05.qfwb" << "Quellan_M_V1.05.qfwb" << dir + "Quellan_M_V1.05.qfwb";
    // The folder stays in the request, but only the last part becomes the local file name.
    QTest::newRow("in a server folder") << "v1/fw.qfwb" << "fw.qfwb" << dir + "v1/fw.qfwb";
    // An unencoded "#" would start a fragment and cut the request short at "fw ". Here the blank
    // becomes %20 and the hash %23.
    QTest::newRow("blank and hash") << "fw #1.qfwb" << "fw #1.qfwb" << dir + "fw%20%231.qfwb";
    // Each "%" is itself encoded as %25, so "%2e" is sent as "%252e". The name therefore cannot
    // turn into ".." when the server decodes it once.
    QTest::newRow("percent is taken literally") << "%2e%2e%2ffw" << "%2e%2e%2ffw" << dir + "%252e%252e%252ffw";
    // Percent codes stand for UTF-8 bytes: two characters of three bytes each give six codes.
    QTest::newRow("Chinese") << QStringLiteral("固件.qfwb") << QStringLiteral("固件.qfwb")
                             << dir + "%E5%9B%BA%E4%BB%B6.qfwb";
    QTest::newRow("leading dot") << ".fw" << ".fw" << dir + ".fw";
    // Refused are empty and dot parts, absolute paths, backslashes, colons, control characters, a
    // dot or blank at the end, Windows device names in any case and with any extension, and
    // characters Windows does not allow in file names. The row names are percent-encoded so that
    // line breaks and tabs stay readable in the test output.
    for (const char *refused : {"", ".", "..", "../fw.qfwb", "v1/../../fw.qfwb", "/etc/passwd", "v1/", "a//b",
                                "..\\fw.qfwb", "a\\b.qfwb", "C:fw.qfwb", "fw.qfwb:stream", "fw\nx.qfwb", "fw\tx",
                                "fw.qfwb.", "fw.qfwb ", "CON", "nul.qfwb", "Com1.txt", "a?b", "a*b", "a<b>", "a|b",
                                "a\"b"})
        QTest::addRow("refused %s", QByteArray(refused).toPercentEncoding().constData()) << refused << QString() << QString();
}

void tst_UpdateCheck::firmwareNames()
{
    QFETCH(QString, name);
    QFETCH(QString, requestPath);
    QTEST(UpdateServer::localFirmwareName(name), "local");
    // Built from the setting that init() wrote, which is why host and port must be the test
    // server's.
    const QUrl url = UpdateServer::firmwareUrl(name);
    // A refused name must give an invalid URL, so that no request can be made from it.
    if (requestPath.isEmpty()) {
        QVERIFY(!url.isValid());
        return;
    }
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.port(), int(server.port()));
    // Compared fully encoded, as a decoded form would hide whether "%" and "#" were escaped.
    QCOMPARE(url.path(QUrl::FullyEncoded), requestPath);
    QVERIFY(!url.hasQuery() && !url.hasFragment());
}

// ---- the page's check

void tst_UpdateCheck::pageCheck_data()
{
    QTest::addColumn<QByteArray>("served");  // empty: nothing there (404)
    // When false, the label must keep "Online Upgrade" whatever the check found, while the
    // firmware details are still stored.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("latest");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");

    // Not the same words as "No Update": this text is expected when the file was read but is for
    // another product.
    const QString untouched = QStringLiteral("No updates");
    const QString failed = QStringLiteral("Update check failed");
    QTest::newRow("newer") << config(110) << true << "New firmware available!" << 110 << "Quellan_M_V110.qfwb"
                           << "Smoother hover\r\n";
    // pageCheck() sets the device to 105, so 110 is newer, 105 the same and 100 older. Unless the
    // version is newer, only the number is kept: name and notes stay empty although the served
    // file has both.
    QTest::newRow("same") << config(105) << true << "No Update" << 105 << "" << "";
    QTest::newRow("older") << config(100) << true << "No Update" << 100 << "" << "";
    QTest::newRow("no version") << QByteArray("<r name=\"quellan-m\"/>") << true << "No Update" << 0 << "" << "";
    QTest::newRow("version 65535") << config(65535) << true << "New firmware available!" << 65535
                                   << "Quellan_M_V65535.qfwb" << "Smoother hover\r\n";
    QTest::newRow("another product") << QByteArray("<r name=\"Quellan-M\" version=\"300\"/>") << true << untouched << 0
                                     << "" << "";
    QTest::newRow("broken XML") << QByteArray("<r name=\"quellan-m\" version=\"300\"><files>") << true << failed << 0
                                << "" << "";
    QTest::newRow("not on the server") << QByteArray() << true << failed << 0 << "" << "";
    QTest::newRow("newer, not connected") << config(110) << false << "Online Upgrade" << 110 << "Quellan_M_V110.qfwb"
                                          << "Smoother hover\r\n";
    QTest::newRow("failed, not connected") << config(-1) << false << "Online Upgrade" << 0 << "" << "";
    // A version is kept in 16 bits: one that is no whole number from 0 to 65535 makes the check fail.
    QTest::newRow("version -1") << config(-1) << true << failed << 0 << "" << "";
    // Cut to 16 bits, -65336 would become 200 (65536 - 65336), which is newer than 105 and would
    // wrongly announce firmware. In the next row 65656 would become 120 in the same way.
    QTest::newRow("version -65336") << config(-65336) << true << failed << 0 << "" << "";
    QTest::newRow("version above 16 bits") << config(65536 + 120) << true << failed << 0 << "" << "";
    // Not read at all: a file far larger than the genuine one, and one nested deeper than the format.
    QTest::newRow("larger than the limit") << padded(UpdateConfig::MaxFileSize + 1) << true << failed << 0 << "" << "";
    QTest::newRow("nested 5000 deep") << nested(5000) << true << failed << 0 << "" << "";
    QTest::newRow("nested 200000 deep") << nested(200000) << true << failed << 0 << "" << "";
}

void tst_UpdateCheck::pageCheck()
{
    QFETCH(QByteArray, served);
    QFETCH(bool, connected);
    // An empty array means the file is not put on the server, so the answer is the 404 expected
    // below.
    if (!served.isEmpty())
        server.put(HttpServerProcess::configPath(), served);
    TestLink link;
    // Device 19 is the one the page shows a product name for, and 105 is version 1.05.
    link.setDevice(19, 105);
    link.setConnected(connected);
    updatesettingpage page(nullptr, &link);
    QVERIFY(checkOnce(page, int(server.requests().size())));
    // Checks that the newest request asked for the configuration and got the intended status, so a
    // failed label cannot come from a wrong address.
    QCOMPARE(server.requests().constLast(),
             QStringLiteral("GET /%1 %2").arg(HttpServerProcess::configPath()).arg(served.isEmpty() ? 404 : 200));
    QTEST(text(&page, "labelUpdateFirmware"), "label");
    const FirmwareInfo info = page.latestFirmware();
    // The cast matches the column's type, as QTEST compares values of the same type.
    QTEST(int(info.version), "latest");
    QTEST(info.name, "name");
    QTEST(info.notes, "notes");
}

// A check that fails after one that found new firmware: the label no longer says there is new firmware,
// while what the earlier check learned is still what the firmware dialog is given.
void tst_UpdateCheck::failedCheckReplacesTheEarlierAnswer()
{
    TestLink link;
    link.setDevice(19, 105);
    link.setConnected(true);
    updatesettingpage page(nullptr, &link);
    server.put(HttpServerProcess::configPath(), config(110));
    QVERIFY(checkOnce(page, int(server.requests().size())));
    QCOMPARE(text(&page, "labelUpdateFirmware"), QStringLiteral("New firmware available!"));

    // The server still answers with status 200 here. The check fails on the content, since -1 is
    // not a version that can be kept.
    server.put(HttpServerProcess::configPath(), config(-1));
    QVERIFY(checkOnce(page, int(server.requests().size())));
    QCOMPARE(text(&page, "labelUpdateFirmware"), QStringLiteral("Update check failed"));
    // A version of 0 here would mean the failed check had wiped what the first one learned.
    QCOMPARE(page.latestFirmware().version, quint16(110));
    QCOMPARE(page.latestFirmware().name, QStringLiteral("Quellan_M_V110.qfwb"));
}

void tst_UpdateCheck::pageCheckWithoutServer()
{
    TestLink link;
    link.setDevice(19, 105);
    link.setConnected(true);
    server.put(HttpServerProcess::configPath(), config(110));

    // Nothing listens there: the check fails and leaves nothing behind.
    UpdateTest::writeUpdateIni(QStringLiteral("http://127.0.0.1:%1").arg(HttpServerProcess::closedPort()));
    {
        // Lives in its own block, so this page is gone before the part without a server starts.
        updatesettingpage page(nullptr, &link);
        page.updateParameterInfo();
        // checkOnce() cannot be used: nothing reaches the test server, so there is no request to
        // count and the label is the sign to wait for.
        QVERIFY(SimProcess::waitFor([&] { return text(&page, "labelUpdateFirmware") == QLatin1String("Update check failed"); },
                                    WaitMs));
        QVERIFY(tempCopies().isEmpty());
        QCOMPARE(page.latestFirmware().version, quint16(0));
    }
    // No server set: no check at all.
    const int before = int(server.requests().size());
    // An unset server and one with a refused scheme must behave alike.
    for (const QString &value : {QString(), QStringLiteral("ftp://127.0.0.1")}) {
        UpdateTest::writeUpdateIni(value);
        updatesettingpage page(nullptr, &link);
        page.updateParameterInfo();
        QVERIFY(tempCopies().isEmpty());
        // There is no event to wait for when nothing should happen, so a fixed pause gives an
        // unwanted request time to arrive before the count is compared.
        QTest::qWait(200);
        QCOMPARE(page.latestFirmware().version, quint16(0));
    }
    QCOMPARE(server.requests().size(), before);
}

// A configuration of many megabytes is not fetched whole: the check stops the transfer at the limit.
void tst_UpdateCheck::oversizedConfigurationIsNotDownloaded()
{
    // 32 MiB is 512 times the 65536 bytes named in the dialog's failure message, enough for the
    // server to be still sending when the page gives up.
    server.put(HttpServerProcess::configPath(), padded(32 * 1024 * 1024));
    TestLink link;
    link.setDevice(19, 105);
    link.setConnected(true);
    updatesettingpage page(nullptr, &link);
    QVERIFY(checkOnce(page, int(server.requests().size())));
    // The label alone would look the same if the page had fetched everything and then refused it.
    // Only the server can tell that the transfer was broken off.
    QVERIFY(server.waitForAborted(QLatin1Char('/') + HttpServerProcess::configPath(), WaitMs));
    QCOMPARE(text(&page, "labelUpdateFirmware"), QStringLiteral("Update check failed"));
    QCOMPARE(page.latestFirmware().version, quint16(0));
}

// Every refresh starts a check; one still running is replaced. The copy of the configuration has a name
// of its own each time, made by the page alone: a file or link prepared under the old fixed name in the
// temporary directory is neither read nor written.
void tst_UpdateCheck::overlappingChecksAndPrivateCopies()
{
    QTemporaryDir elsewhere;
    // Target of the planted link. Any write through the link would change this text, and reading
    // it as a configuration would give no version.
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString planted = QDir::tempPath() + QStringLiteral("/Quellan_M_updateConfig.xml");
    QVERIFY(QFile::link(victim, planted));

    server.put(HttpServerProcess::configPath(), config(120));
    TestLink link;
    link.setDevice(19, 105);
    link.setConnected(true);
    updatesettingpage page(nullptr, &link);
    const int before = int(server.requests().size());
    page.updateParameterInfo();
    page.updateParameterInfo();
    page.updateParameterInfo();
    // The planted link matches the pattern of tempCopies(), so the list never becomes empty here
    // and checkOnce() would time out. The copies are gone once the link is the only entry.
    QVERIFY(SimProcess::waitFor([&] { return tempCopies() == QStringList{QStringLiteral("Quellan_M_updateConfig.xml")}; },
                                WaitMs));
    // Only one request is certain: a check that is replaced early may never reach the server, so
    // three must not be expected.
    QVERIFY(server.waitForRequests(before + 1));
    QVERIFY(SimProcess::waitFor([&] { return page.latestFirmware().version == 120; }, WaitMs));
    QCOMPARE(text(&page, "labelUpdateFirmware"), QStringLiteral("New firmware available!"));

    QFile f(victim);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
    // The link itself must also survive, neither deleted nor replaced by a regular file.
    QVERIFY(QFileInfo(planted).isSymLink());
    // Has to go before cleanup(), which would otherwise report it as a copy left behind.
    QFile::remove(planted);
}

// ---- the page's own fields

void tst_UpdateCheck::pageRefresh()
{
    // Without a server no check runs, so what the labels show comes from the refresh alone.
    UpdateTest::writeUpdateIni(QString());
    TestLink link;
    updatesettingpage page(nullptr, &link);
    QCOMPARE(text(&page, "labelDeviceId"), QStringLiteral("----------------------"));
    QCOMPARE(text(&page, "label_11"), QStringLiteral("-----------------"));

    page.updateParameterInfo();  // before the first valid frame
    QCOMPARE(text(&page, "label_11"), QStringLiteral("0.00"));
    QCOMPARE(text(&page, "labelDeviceId"), QStringLiteral("----------------------"));
    QCOMPARE(text(&page, "labelUpdateFirmware"), QStringLiteral("Online Upgrade"));

    // Device 7 is not the supported one: its version appears, as 255 becomes "2.55", but the name
    // keeps its dashes.
    link.setDevice(7, 255);
    link.setConnected(true);
    page.updateParameterInfo();
    QCOMPARE(text(&page, "label_11"), QStringLiteral("2.55"));
    QCOMPARE(text(&page, "labelDeviceId"), QStringLiteral("----------------------"));

    link.setDevice(19, 105);
    page.updateParameterInfo();
    QCOMPARE(text(&page, "labelDeviceId"), QStringLiteral("Quellan Multi-Rotor Controller"));
    QCOMPARE(text(&page, "label_11"), QStringLiteral("1.05"));
    // Another device later: the supported one stays shown.
    link.setDevice(3, 120);
    page.updateParameterInfo();
    QCOMPARE(text(&page, "labelDeviceId"), QStringLiteral("Quellan Multi-Rotor Controller"));
    QCOMPARE(text(&page, "label_11"), QStringLiteral("1.20"));
}

void tst_UpdateCheck::packageVersion_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("shown");
    const QString dashes = QStringLiteral("-----------------");
    QTest::newRow("missing") << QByteArray() << dashes;
    QTest::newRow("one package") << QByteArray("<Packages><Package><Version>1.2.3</Version></Package></Packages>")
                                 << "1.2.3";
    // Only a Version inside a Package counts, so the 9 under Other is passed over and 2.0 replaces
    // 1.0.
    QTest::newRow("the last version wins")
        << QByteArray("<Packages><Package><Version>1.0</Version></Package><Other><Version>9</Version></Other>"
                      "<Package><Name>x</Name><Version>2.0</Version></Package></Packages>")
        << "2.0";
    // The root must be Packages; a lone Package is not enough.
    QTest::newRow("another root") << QByteArray("<Package><Version>1.0</Version></Package>") << dashes;
    QTest::newRow("not XML") << QByteArray("<Packages><Package>") << dashes;
}

void tst_UpdateCheck::packageVersion()
{
    QFETCH(QByteArray, xml);
    UpdateTest::writeUpdateIni(QString());
    UpdateTest::writePackagesXml(xml);
    TestLink link;
    updatesettingpage page(nullptr, &link);
    page.updateParameterInfo();
    QTEST(text(&page, "labelSoftwareVersion"), "shown");
}

// "Update Online" starts the updater in the current directory, without a shell; a missing updater is
// passed over in silence.
void tst_UpdateCheck::externalUpdater()
{
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    // The updater is looked for in the current directory, so the test moves to an empty one it
    // controls. The old directory is put back at the end because this setting holds for the whole
    // process.
    QVERIFY(QDir::setCurrent(work.path()));
    TestLink link;
    updatesettingpage page(nullptr, &link);
    auto *label = page.findChild<ClickedLabel *>(QStringLiteral("labelSoftwareUpdateOnline"));
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(label, Qt::LeftButton);  // no updater there
    QTest::qWait(100);

    const QString marker = work.filePath(QStringLiteral("updater ran"));
    {
        QFile updater(work.filePath(QStringLiteral("Updater")));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        // The script writes its number of arguments to a relative path. The marker thus shows both
        // that it ran in this directory and that it was given no arguments.
        updater.write("#!/bin/sh\necho \"$#\" > \"updater ran\"\n");
        updater.close();
        // Without the execute permission the file could not be started.
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTest::mouseClick(label, Qt::LeftButton);
    // Waits for content rather than existence: the shell creates the file before echo writes to
    // it, so it may be seen empty for a moment.
    QVERIFY(SimProcess::waitFor([&] { return QFileInfo(marker).size() > 0; }, WaitMs));
    QFile ran(marker);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    QCOMPARE(ran.readAll().trimmed(), QByteArray("0"));  // no arguments
    QVERIFY(QDir::setCurrent(before));
}

// ---- the dialog

void tst_UpdateCheck::dialogShowsWhatThePageKnows()
{
    FlashwellDialog dialog;
    auto *download = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonDownloadFirmware"));
    QVERIFY(!download->isEnabled());
    // The button starts with this spelling; after a refresh dialogRefresh() expects "Download".
    QCOMPARE(download->text(), QStringLiteral("DownLoad"));
    QCOMPARE(text(&dialog, "label_3"), QStringLiteral("--------"));
    dialog.setCurrentVersion(105);
    QCOMPARE(text(&dialog, "label_3"), QStringLiteral("1.05"));

    FirmwareInfo info;
    // Version 99 is not offered, even with a name and notes: the pane stays empty and the button
    // disabled.
    info.version = 99;
    info.name = QStringLiteral("fw.qfwb");
    info.notes = QStringLiteral("a\r\n");
    dialog.setLatestFirmware(info);
    QVERIFY(UpdateTest::logText(&dialog).isEmpty());
    QVERIFY(!download->isEnabled());

    // 100 is still below the current 105 and yet is offered. The dialog does not compare with the
    // device's version here, so a check for older firmware would break this test.
    info.version = 100;
    info.notes = QStringLiteral("first\r\n<b>second</b>\r\n");
    dialog.setLatestFirmware(info);
    QVERIFY(download->isEnabled());
    // The server's notes are shown as they are, markup included.
    QCOMPARE(UpdateTest::logText(&dialog),
             QStringLiteral("The latest firmware version: 1.00\nUpdate:\nfirst\n<b>second</b>\n"));
}

void tst_UpdateCheck::dialogRefresh_data()
{
    QTest::addColumn<QString>("base");       // "server", "closed" or a setting
    QTest::addColumn<QByteArray>("served");  // empty: nothing there
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("downloadEnabled");

    const QString serverError = QStringLiteral("Server error: Can Not Check Update Information!");
    QTest::newRow("newer") << "server" << config(105, QStringLiteral("fw.qfwb"), {QStringLiteral("Better GPS")})
                           << "The latest firmware version: 1.05\nUpdate:\nBetter GPS\n" << true;
    // After a refresh the version is printed without trailing zeros: 200 gives "2" and 110 gives
    // "1.1". setLatestFirmware() in the test above prints 100 as "1.00" instead, so the two texts
    // must not be merged.
    QTest::newRow("general format 2") << "server" << config(200, QStringLiteral("fw.qfwb"), {})
                                      << "The latest firmware version: 2\nUpdate:\n" << true;
    QTest::newRow("general format 1.1") << "server" << config(110, QStringLiteral("fw.qfwb"), {})
                                        << "The latest firmware version: 1.1\nUpdate:\n" << true;
    // The dialog's current version is 100 in this test. The button is enabled even though there is
    // nothing newer.
    QTest::newRow("same") << "server" << config(100) << "No updates available!" << true;
    // A configuration that is read but is for another product: the Download button works, for the firmware
    // known from before, but the check is not left "Checking".
    QTest::newRow("another product") << "server" << QByteArray("<r name=\"x\" version=\"300\"/>") << serverError << true;
    // A failure says why on a line of its own (here the start of it).
    const QString reason = serverError + QStringLiteral("\nReason: ");
    QTest::newRow("broken XML") << "server" << QByteArray("<r name=\"quellan-m\"")
                                << reason + "the update configuration is not well-formed XML within its limits" << false;
    QTest::newRow("not on the server") << "server" << QByteArray() << reason + "the server answered with status 404"
                                       << false;
    // The text ends with the colon because the rest is the system's own wording, which can differ.
    // Rows with a reason are therefore compared by their start only.
    QTest::newRow("server down") << "closed" << config(105) << reason + "the server cannot be reached: " << false;
    QTest::newRow("version 65535") << "server" << config(65535, QStringLiteral("fw.qfwb"), {})
                                   << "The latest firmware version: 655.35\nUpdate:\n" << true;
    QTest::newRow("version -1") << "server" << config(-1)
                                << reason + "the version is not a whole number from 0 to 65535" << false;
    // Cut to 16 bits, 65600 would be 64 and read as older firmware; a failure must be reported
    // instead of "No updates available!".
    QTest::newRow("version above 16 bits") << "server" << config(65600)
                                           << reason + "the version is not a whole number from 0 to 65535" << false;
    QTest::newRow("larger than the limit") << "server" << padded(UpdateConfig::MaxFileSize + 1)
                                           << reason + "the answer is larger than 65536 bytes" << false;
    QTest::newRow("nested 5000 deep") << "server" << nested(5000)
                                      << reason + "the update configuration is not well-formed XML within its limits"
                                      << false;
    // The file is on the server but is not asked for. Without a server there is no reason line, so
    // the pane must match exactly.
    QTest::newRow("no server set") << "" << config(105) << serverError << false;
}

void tst_UpdateCheck::dialogRefresh()
{
    QFETCH(QString, base);
    QFETCH(QByteArray, served);
    QFETCH(QString, pane);
    QFETCH(bool, downloadEnabled);
    // The two words stand for addresses known only at run time; other values, the empty one
    // included, go into the setting as they are.
    if (base == QLatin1String("server"))
        base = server.baseUrl();
    else if (base == QLatin1String("closed"))
        base = QStringLiteral("http://127.0.0.1:%1").arg(HttpServerProcess::closedPort());
    UpdateTest::writeUpdateIni(base);
    if (!served.isEmpty())
        server.put(HttpServerProcess::configPath(), served);

    FlashwellDialog dialog;
    dialog.setCurrentVersion(100);
    auto *download = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonDownloadFirmware"));
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonRefresh"))->click();
    // The click itself changes the text, before any answer has come.
    QCOMPARE(download->text(), QStringLiteral("Download"));
    // Both conditions are needed: the directory is also empty before the copy is made, and the
    // pane can already hold text while the check is running.
    QVERIFY(SimProcess::waitFor([&] { return tempCopies().isEmpty() && UpdateTest::logText(&dialog) != QLatin1String(""); },
                                WaitMs));
    // Done once the copy is gone and, for a readable answer, the button is enabled.
    const bool reasonGiven = pane.contains(QLatin1String("\nReason: "));
    // Exact for rows without a reason, so extra text fails them; rows with one may go on after the
    // expected start.
    auto shown = [&] {
        const QString text = UpdateTest::logText(&dialog);
        return text == pane || (reasonGiven && text.startsWith(pane));
    };
    QVERIFY(SimProcess::waitFor(shown, WaitMs));
    // Gives a late change time to show up. The pane is then compared again, so a text that was
    // right only for a moment does not pass.
    QTest::qWait(50);
    QVERIFY2(shown(), qPrintable(UpdateTest::logText(&dialog)));
    QCOMPARE(download->isEnabled(), downloadEnabled);
}

// Every reason a check or a download can give has its Chinese words, which keep the values filled in (an
// address with "%2" in it included).
void tst_UpdateCheck::failureReasonsInChinese()
{
    QTranslator chinese;
    QVERIFY2(chinese.load(UpdateTest::chineseTranslationFile()), qPrintable(UpdateTest::chineseTranslationFile()));
    QCoreApplication::installTranslator(&chinese);
    const QStringList values{QStringLiteral("http://x/%2e"), QStringLiteral("1024")};
    // Relies on None being the first kind and Store the last. A kind added after Store would not
    // be tested until this bound is moved.
    for (int kind = UpdateFailure::None + 1; kind <= UpdateFailure::Store; ++kind) {
        const UpdateFailure failure(UpdateFailure::Kind(kind), values);
        const QString english = failure.english();
        const QString chinese = failure.text();
        QVERIFY2(!english.isEmpty() && chinese != english, qPrintable(english));
        // Not every reason uses both values, so the two languages are compared with each other: a
        // value must be in both texts or in neither.
        for (const QString &value : values)
            QVERIFY2(english.contains(value) == chinese.contains(value), qPrintable(english + QLatin1Char('|') + chinese));
    }
    // Taken out again so that later tests see the English texts they compare with.
    QCoreApplication::removeTranslator(&chinese);
    QCOMPARE(UpdateFailure(UpdateFailure::Redirect, values).english(), QStringLiteral("refused redirection to http://x/%2e"));
}

// Supplies main() with the application object the widgets need. The class is declared in a source
// file, so the moc output has to be included after it.
QTEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
