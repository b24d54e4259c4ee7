// The log line of every flashing event code, as the update page and the firmware dialog show it, in
// English and with the Chinese translation loaded.

#include "FlashwellDialog.h"
#include "UpdateTestSupport.h"
#include "UpgradeEvent.h"
#include "UpgradeEventLines.h"
#include "updatesettingpage.h"

#include <QProgressBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// The markup is compared letter for letter with the result of UpgradeEventLines::line(), so a
// change of heading or colour there has to be made here too. Black marks information and red marks
// errors.
const QString Black = QStringLiteral("<h6><font color=#000000>%1</font></h6>");
const QString Red = QStringLiteral("<h6><font color=#ff0000>%1</font></h6>");

// Only the fields a case needs have to be given. The defaults stand for no port number, no port
// name and no progress.
UpgradeEventData eventData(int code, int portNumber = 0, const QString &portName = QString(), int progress = 0)
{
    UpgradeEventData d;
    d.code = code;
    d.portNumber = portNumber;
    d.portName = portName;
    d.progress = progress;
    return d;
}

// Delivers an event as the flashing job's posting would, and tells whether the receiver took it.
bool deliver(QObject *receiver, const UpgradeEventData &data)
{
    // sendEvent() handles the event before it returns and does not take ownership, so the event
    // can live on the stack; a posted one would have to be on the heap. The result is what the
    // receiver's event handling returned.
    UpgradeEvent e(data);
    return QCoreApplication::sendEvent(receiver, &e);
}

} // namespace

// No job or device is involved: events are built by hand and delivered directly. The first tests
// check the text alone, the later ones what the page and the dialog do with it.
class tst_UpgradeEventLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCode_data();
    void everyCode();
    void portLines_data();
    void portLines();
    void consumersAppendTheLine_data();
    void consumersAppendTheLine();
    void otherEventsPassThrough();
    void chineseInBothContexts();
    void pageProgressLineIsRewrittenInPlace();
    void dialogProgressFollowsTheJob();
};

// The codes are written as plain numbers, so renumbering a constant cannot slip through unnoticed.
// An empty line means that the code logs nothing; 0, 34 and -1 probe the ends of the range.
void tst_UpgradeEventLines::everyCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    const QString none;
    const QList<QPair<int, QString>> table = {
        {0, none},
        {1, Black.arg(QStringLiteral("Exit"))},
        {2, Red.arg(QStringLiteral("Unexpected Reply Error"))},
        {3, Black.arg(QStringLiteral("COM7 open OK"))},
        {4, Red.arg(QStringLiteral("COM7 open error"))},
        {5, none},
        {6, none},
        {7, Red.arg(QStringLiteral("Version Error"))},
        {8, Red.arg(QStringLiteral("Send Check Error"))},
        {9, Red.arg(QStringLiteral("Recv Check Error"))},
        {10, Red.arg(QStringLiteral("Timeout Error"))},
        {11, none},
        {12, Red.arg(QStringLiteral("File Error"))},
        {13, Black.arg(QStringLiteral("File open OK"))},
        {14, Red.arg(QStringLiteral("File Open Error"))},
        {15, none},
        {16, none},
        {17, none},
        {18, Red.arg(QStringLiteral("Erase Error"))},
        {19, Red.arg(QStringLiteral("File Size Error"))},
        {20, Red.arg(QStringLiteral("Length Error"))},
        {21, Black.arg(QStringLiteral("Upgrading now, please wait..."))},
        {22, Black.arg(QStringLiteral("Upgraded OK"))},
        {23, Red.arg(QStringLiteral("Address Error"))},
        {24, Red.arg(QStringLiteral("Flash Error"))},
        {25, none},
        {26, Red.arg(QStringLiteral("Head Error"))},
        {27, Black.arg(QStringLiteral("Upgrade complete, the new firmware is running"))},
        {28, Red.arg(QStringLiteral("Go to App Error"))},
        {29, none},
        {30, none},
        {31, Red.arg(QStringLiteral("Device Error, please check module connection"))},
        {32, Red.arg(QStringLiteral("State Error"))},
        {33, Red.arg(QStringLiteral("The firmware was written and accepted, but the device did not confirm that it "
                                    "started. Power it off and on, then check its firmware version."))},
        {34, none},
        {-1, none},
    };
    // The code is part of the row's name, so a failure tells at once which event is wrong.
    for (const auto &row : table)
        QTest::addRow("code %d", row.first) << row.first << row.second;
}

void tst_UpgradeEventLines::everyCode()
{
    QFETCH(int, code);
    QFETCH(QString, line);
    // Each context is looked up separately by the translator, but without a translation both must
    // fall back to the same English text. The port 7 is passed for every code and shows only in
    // the lines that name a port.
    for (const char *context : {"updatesettingpage", "FlashwellDialog"})
        QCOMPARE(UpgradeEventLines::line(context, code, 7, QStringLiteral("COM7")), line);
}

// A port number above zero is shown as COM and that number, even without a name: 3 gives "COM3".
// With number 0 the name is shown after the word "Port", even if it begins with COM.
void tst_UpgradeEventLines::portLines_data()
{
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("COM12") << 12 << QStringLiteral("COM12") << QStringLiteral("COM12");
    QTest::newRow("number alone") << 3 << QString() << QStringLiteral("COM3");
    QTest::newRow("COM name without a number") << 0 << QStringLiteral("COMx") << QStringLiteral("Port COMx");
    QTest::newRow("device name") << 0 << QStringLiteral("ttyUSB0") << QStringLiteral("Port ttyUSB0");
    QTest::newRow("device path") << 0 << QStringLiteral("/dev/pts/4") << QStringLiteral("Port /dev/pts/4");
    // The line is rich text, so the angle brackets of a name have to be escaped; otherwise the
    // name would be cut and the rest turned bold.
    QTest::newRow("markup in a name is shown, not read")
        << 0 << QStringLiteral("/tmp/<b>x") << QStringLiteral("Port /tmp/&lt;b&gt;x");
}

void tst_UpgradeEventLines::portLines()
{
    QFETCH(int, portNumber);
    QFETCH(QString, portName);
    QFETCH(QString, shown);
    // The success line is tried in the page's context and the failure line in the dialog's, so
    // each port form passes through both.
    QCOMPARE(UpgradeEventLines::line("updatesettingpage", UpgradeEventCode::PortOpenOk, portNumber, portName),
             Black.arg(shown + QStringLiteral(" open OK")));
    QCOMPARE(UpgradeEventLines::line("FlashwellDialog", UpgradeEventCode::PortOpenError, portNumber, portName),
             Red.arg(shown + QStringLiteral(" open error")));
}

void tst_UpgradeEventLines::consumersAppendTheLine_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("information") << int(UpgradeEventCode::FileOpenOk) << QStringLiteral("#000000")
                                 << QStringLiteral("File open OK");
    QTest::newRow("error") << int(UpgradeEventCode::DeviceError) << QStringLiteral("#ff0000")
                           << QStringLiteral("Device Error, please check module connection");
    // A job that gave up on GoToApp is no success: both show it as an error.
    QTest::newRow("GoToApp unconfirmed") << int(UpgradeEventCode::GoToAppUnconfirmed) << QStringLiteral("#ff0000")
                                         << QStringLiteral("The firmware was written and accepted, but the device did "
                                                           "not confirm that it started. Power it off and on, then "
                                                           "check its firmware version.");
    // An empty colour marks the rows without a line; for these the heading and colour checks are
    // skipped.
    QTest::newRow("no line") << int(UpgradeEventCode::CheckOk) << QString() << QString();
    QTest::newRow("unknown code") << 40 << QString() << QString();
}

void tst_UpgradeEventLines::consumersAppendTheLine()
{
    QFETCH(int, code);
    QFETCH(QString, colour);
    QFETCH(QString, text);
    // Declared before the page that holds its address, so it is destroyed after the page.
    TestLink link;
    updatesettingpage page(nullptr, &link);
    FlashwellDialog dialog;
    // The casts give both entries one type, which the braced list needs.
    for (QWidget *consumer : {static_cast<QWidget *>(&page), static_cast<QWidget *>(&dialog)}) {
        // Clearing first leaves the event's own line as the only text, so the first block read
        // below is that line.
        UpdateTest::logPane(consumer)->clear();
        // Codes without a line are still taken by the receiver; they just leave the log empty.
        QVERIFY(deliver(consumer, eventData(code)));
        QCOMPARE(UpdateTest::logText(consumer), text);
        if (!colour.isEmpty()) {
            // A heading in the line's colour.
            const QTextCursor at(UpdateTest::logPane(consumer)->document()->firstBlock());
            QCOMPARE(at.blockFormat().headingLevel(), 6);
            // charFormat() describes the character before the cursor, so the cursor moves one step
            // right to read the first letter's colour.
            QTextCursor inside = at;
            inside.movePosition(QTextCursor::Right);
            QCOMPARE(inside.charFormat().foreground().color(), QColor(colour));
        }
    }
}

void tst_UpgradeEventLines::otherEventsPassThrough()
{
    TestLink link;
    updatesettingpage page(nullptr, &link);
    FlashwellDialog dialog;
    for (QWidget *consumer : {static_cast<QWidget *>(&page), static_cast<QWidget *>(&dialog)}) {
        // The type number alone does not make an upgrade event: this object carries no data, so
        // the receiver has to check the class before it reads any.
        QEvent plain(QEvent::User);  // type 1000 but no record: taken, nothing shown
        QVERIFY(QCoreApplication::sendEvent(consumer, &plain));
        QVERIFY(UpdateTest::logText(consumer).isEmpty());
    }
    // Every other event reaches the widget's own handling: Escape closes the idle dialog.
    dialog.show();
    // The key press needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void tst_UpgradeEventLines::chineseInBothContexts()
{
    QTranslator chinese;
    QVERIFY2(chinese.load(UpdateTest::chineseTranslationFile()), qPrintable(UpdateTest::chineseTranslationFile()));
    // A translator applies to the whole application, so it is removed at the end. If a check
    // returns early, the local object's destructor removes it, and the later tests still see
    // English.
    QCoreApplication::installTranslator(&chinese);
    // The bound is the last code that has a line. A code added after it needs the bound moved, or
    // its translation goes unchecked.
    for (int code = 1; code <= UpgradeEventCode::GoToAppUnconfirmed; ++code) {
        for (const char *context : {"updatesettingpage", "FlashwellDialog"}) {
            const QString english = QString::fromUtf8(UpgradeEventLines::sourceText(code));
            const QString line = UpgradeEventLines::line(context, code, 12, QStringLiteral("COM12"));
            // A code without an English line must not gain one through the translation.
            if (english.isEmpty()) {
                QVERIFY(line.isEmpty());
                continue;
            }
            // The port number is filled in before comparing. With "%1" left in place, the text
            // would always differ from the finished line and a missing translation would pass.
            const QString untranslated = english.contains(QLatin1String("%1")) ? english.arg(12) : english;
            QVERIFY2(line != untranslated, qPrintable(QStringLiteral("%1 in %2").arg(english, QLatin1String(context))));
            // The opening tags, <h6> with 4 characters and the font tag with 20, make up the 24
            // compared here; the translated words start right after them.
            QVERIFY(line.startsWith(english.left(24)));  // the same heading and colour
        }
    }
    // Two exact samples, one for a numbered port and one for a named port, since the loop above
    // only shows that the text differs from English.
    QCOMPARE(UpgradeEventLines::line("FlashwellDialog", UpgradeEventCode::PortOpenOk, 12, QStringLiteral("COM12")),
             Black.arg(QStringLiteral("COM12 打开成功")));
    QCOMPARE(UpgradeEventLines::line("updatesettingpage", UpgradeEventCode::PortOpenError, 0, QStringLiteral("ttyUSB0")),
             Red.arg(QStringLiteral("端口 ttyUSB0 打开失败")));
    QCoreApplication::removeTranslator(&chinese);
}

// The page keeps one progress line at the end of its log; a line added between two progress events is
// lost when the log is rebuilt from the text it had at the first one.
void tst_UpgradeEventLines::pageProgressLineIsRewrittenInPlace()
{
    TestLink link;
    updatesettingpage page(nullptr, &link);
    deliver(&page, eventData(UpgradeEventCode::PortOpenOk, 3, QStringLiteral("COM3")));
    deliver(&page, eventData(UpgradeEventCode::LoadStart));
    // The first progress event remembers the two lines logged so far and adds its own below them.
    deliver(&page, eventData(UpgradeEventCode::Progress, 0, QString(), 42));
    QCOMPARE(UpdateTest::logText(&page),
             QStringLiteral("COM3 open OK\nUpgrading now, please wait...\nUpgrade Progress: 42%"));
    deliver(&page, eventData(UpgradeEventCode::SendCheckError));
    // The log is rebuilt from those two lines plus the new progress, so both the 42% line and the
    // error after it disappear.
    deliver(&page, eventData(UpgradeEventCode::Progress, 0, QString(), 84));
    QCOMPARE(UpdateTest::logText(&page),
             QStringLiteral("COM3 open OK\nUpgrading now, please wait...\nUpgrade Progress: 84%"));
    deliver(&page, eventData(UpgradeEventCode::LoadOk));
    deliver(&page, eventData(UpgradeEventCode::Exit));
    // Lines after the last progress event stay, because nothing rebuilds the log any more.
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("COM3 open OK\nUpgrading now, please wait...\n"
                                                        "Upgrade Progress: 84%\nUpgraded OK\nExit"));
    // The next job's first progress event takes a new snapshot.
    UpdateTest::logPane(&page)->clear();
    deliver(&page, eventData(UpgradeEventCode::FileOpenOk));
    deliver(&page, eventData(UpgradeEventCode::Progress, 0, QString(), 10));
    // If the first job's remembered text were still in use, "COM3 open OK" would return here in
    // place of "File open OK".
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("File open OK\nUpgrade Progress: 10%"));
}

void tst_UpgradeEventLines::dialogProgressFollowsTheJob()
{
    FlashwellDialog dialog;
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    // A child counts as visible only when its window is shown too, so the dialog has to be shown
    // before the bar is checked.
    dialog.show();
    QVERIFY(bar->isHidden());
    // The start of loading brings up the bar at 0 of 100, so later progress values can be set as
    // plain percentages.
    deliver(&dialog, eventData(UpgradeEventCode::LoadStart));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 100);
    deliver(&dialog, eventData(UpgradeEventCode::Progress, 0, QString(), 42));
    QCOMPARE(bar->value(), 42);
    deliver(&dialog, eventData(UpgradeEventCode::LoadOk));
    QVERIFY(bar->isHidden());
    // The 42% went to the bar alone: unlike the page, the dialog writes no progress line in its
    // log.
    QCOMPARE(UpdateTest::logText(&dialog), QStringLiteral("Upgrading now, please wait...\nUpgraded OK"));
}

QTEST_MAIN(tst_UpgradeEventLines)
#include "tst_upgradeeventlines.moc"
