// Start-up and the main window: "sys.ini" and the language, the saved port, the single-instance notice,
// the title bar's language menu, manual and feedback buttons, Write Flash and the summary page's links.

#include "AdvanceSettingPage.h"
#include "AssistantMain.h"
#include "AssistantTestSupport.h"
#include "Language.h"
#include "MySplashScreen.h"
#include "SimProcess.h"
#include "SingleInstance.h"
#include "SysIni.h"
#include "TestLocale.h"
#include "Vexlink.h"
#include "WidgetTestHelpers.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "titleWidget.h"
#include "toolWidget.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace AssistantTest;

namespace {

// Looks the button up by object name among the title bar's children; a name that matches nothing
// yields null, and the callers pass the result straight to a mouse click.
QPushButton *titleButton(mainWidget &w, const char *name)
{
    return w.titleBarWidget()->findChild<QPushButton *>(QLatin1String(name));
}

// Opens the language menu as a user does and hands it to `inMenu` while it is open.
void openLanguageMenu(mainWidget &w, const std::function<void(QMenu *)> &inMenu)
{
    // `seen` lives on this stack and the handler refers to it, so the menu has to open and close
    // within the click below.
    bool seen = false;
    // The handler is installed before the click, because the click does not come back while the
    // menu is open; whatever has to happen in the menu must be prepared beforehand.
    onModal([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        // False means "not mine", so a message box that opens while this handler is installed is
        // left alone.
        if (!menu)
            return false;
        seen = true;
        inMenu(menu);
        return true;
    });
    QTest::mouseClick(titleButton(w, "menuButton"), Qt::LeftButton);
    // Without this check a menu that never opened would pass unnoticed, since `inMenu` and the
    // checks inside it would simply not run. A failure here leaves this helper, not the test that
    // called it.
    QVERIFY(seen);
}

// Clicks the menu entry `text` once the menu's own event loop runs again.
void chooseLater(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            // The position is worked out now, while the menu is laid out, and copied into the
            // lambda along with the menu pointer.
            const QPoint at = menu->actionGeometry(action).center();
            // Clicking from inside the handler would act on the menu before its own loop is
            // running again. The zero timer puts the click off until then, and with the menu as
            // context object the click is dropped if the menu is destroyed first.
            QTimer::singleShot(0, menu, [menu, at] { QTest::mouseClick(menu, Qt::LeftButton, {}, at); });
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no menu entry ") + text));
}

// What the test saw of the message boxes. The texts and the icon belong to the latest box, while
// `count` adds up, so a count of 1 also proves that no second box followed, and 0 means the other
// fields are still defaults.
struct SeenBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    int count = 0;
};

// Notes every message box that opens and closes it with OK.
void answerMessageBoxes(SeenBox &seen)
{
    // The handler keeps a reference to `seen`, not a copy, so the caller's object must exist
    // whenever a box can still open. It goes in before the action under test, as a modal box
    // blocks the code that opens it.
    onModal([&seen](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return false;
        // The properties are read before OK is clicked, because the click ends the box.
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        ++seen.count;
        box->button(QMessageBox::Ok)->click();
        return true;
    });
}

// Chooses `entry` in the language menu and answers the message box that follows.
SeenBox chooseLanguage(mainWidget &w, const QString &entry)
{
    SeenBox box;
    // Two handlers work together here: this one takes the message box, the one from
    // openLanguageMenu() takes the menu. Both are in place before the menu entry is clicked.
    answerMessageBoxes(box);
    openLanguageMenu(w, [entry](QMenu *menu) { chooseLater(menu, entry); });
    // The box may come up after the menu has closed and openLanguageMenu() has returned, so events
    // are awaited until it is counted, for 20 seconds at the longest. On a timeout the returned
    // count is 0 and the caller's comparison fails.
    SimProcess::waitFor([&box] { return box.count > 0; }, 20000);
    return box;
}

} // namespace

// Stands in for the desktop when a URL is opened. QDesktopServices calls the handler by slot name,
// so `open` has to remain a slot taking a QUrl, in a class with Q_OBJECT.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// Qt Test runs the private slots in the order they are declared: initTestCase() once at the start,
// init() before every test and every data row, cleanupTestCase() at the end. A slot named like a
// test plus "_data" fills that test's table. Most tests build a fresh mainWidget, and what passes
// from one window to the next is "sys.ini" and `g_language`.
class tst_MainWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void startupWithoutSettings();
    void savedPort_data();
    void savedPort();
    void languageAtStartup_data();
    void languageAtStartup();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();
    void languageSwitchTakesEffectAtNextStart();
    void languageSwitchWithoutWritableSettings();
    void secondInstanceShowsNotice();
    void fullStartAndQuit();
    void manualFollowsLanguage_data();
    void manualFollowsLanguage();
    void manualThatCannotBeOpenedIsNamed_data();
    void manualThatCannotBeOpenedIsNamed();
    void feedbackStartsAProcessPerClick();
    void writeFlashWithoutAControllerIsRefused();
    void summaryLinksShowTheirTab();
    void windowShape();

private:
    // The directory supplies unique path prefixes for the port names; no port files are created in
    // it, so opening such a port fails.
    QTemporaryDir portDir;
    QStringList ports;  // as the link lists them: sorted by name
};

void tst_MainWidget::initTestCase()
{
    QVERIFY(portDir.isValid());
    // Port names the link lists without opening them; sorted as plain strings.
    for (const char *name : {"p1", "p10", "p2"})
        ports << portDir.filePath(QLatin1String(name));
    // The names travel in one variable, separated by colons, and must be set before the first
    // window builds its link. As strings "p10" sorts before "p2", so the combo box is expected to
    // show p1, p10, p2 at 0, 1 and 2.
    qputenv("QUELLAN_EXTRA_PORTS", ports.join(QLatin1Char(':')).toLocal8Bit());
}

void tst_MainWidget::init()
{
    // A window saves its port when it is destroyed, so without this reset a test would start with
    // the port or language left by the one before. An empty list leaves no file at all, which
    // secondInstanceShowsNotice() depends on.
    writeSysIni({});
}

void tst_MainWidget::cleanupTestCase()
{
    // init() clears up before a test, not after it, so the file written by the last window has to
    // be removed here.
    writeSysIni({});
}

void tst_MainWidget::startupWithoutSettings()
{
    MySplashScreen splash(QPixmap(QStringLiteral(":/images/loadingpage.png")));
    QCOMPARE(splash.pixmap().size(), QSize(517, 316));
    QList<int> progress;
    // Connected before the window exists, since the constructor itself drives the progress bar.
    // valueChanged() is emitted for real changes alone, so the list holds the distinct steps in
    // order.
    connect(splash.findChild<QProgressBar *>(), &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
    QString firstPort;
    {
        // A value that is no language: finding English afterwards proves that start-up sets the
        // variable, and that it was not merely left over.
        g_language = 7;
        mainWidget w(&splash);
        QCOMPARE(progress, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(g_language, quint8(Language::English));
        QCOMPARE(w.size(), QSize(850, 600));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        QCOMPARE(w.connectionBarWidget()->pushButtonConnect->text(), QStringLiteral("Connect"));
        QComboBox *combo = w.connectionBarWidget()->comboBoxPort;
        // At least three, to leave room for other ports on the machine; the listed test names are
        // still expected to come first.
        QVERIFY(combo->count() >= 3);
        QCOMPARE(combo->currentIndex(), 0);
        firstPort = combo->itemText(0);
        QCOMPARE(firstPort, ports.first());
        // The combo box passes its selection on through the event loop, so the link has the name
        // only after events have been processed.
        QCoreApplication::processEvents();
        QCOMPARE(w.vexlink()->getPortName(), firstPort);
        QCOMPARE(w.statusBarWidget()->stateText(), QStringLiteral("Unconnected"));
        QCOMPARE(w.pageContainerWidget()->pageStack()->currentIndex(), 0);
    }
    // Read after the inner block has ended, because the port is written while the window shuts
    // down. `firstPort` is declared outside the block for this reason.
    QCOMPARE(readSysIni(SysIni::PortKey).toString(), firstPort);
    // The English default is used but not stored: the language key appears once a user has chosen
    // a language.
    QVERIFY(!sysIniContains(SysIni::LangKey));
}

void tst_MainWidget::savedPort_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("selected");
    QTest::newRow("saved port listed first") << ports.at(0) << 0;
    QTest::newRow("saved port listed last") << ports.at(2) << 2;
    // p7 is a plausible path in the same directory but is not among the listed names, so the first
    // port is taken.
    QTest::newRow("saved port gone") << portDir.filePath(QStringLiteral("p7")) << 0;
    QTest::newRow("empty") << QString() << 0;
    // Ends in p2 but differs as a whole string from the listed path. Matching by file name would
    // select 2 here; the expected 0 shows that the full name counts.
    QTest::newRow("not a port name") << portDir.filePath(QStringLiteral("../p2")) << 0;
}

void tst_MainWidget::savedPort()
{
    QFETCH(QString, saved);
    QFETCH(int, selected);
    writeSysIni({{SysIni::PortKey, saved}});
    {
        mainWidget w(nullptr);
        QComboBox *combo = w.connectionBarWidget()->comboBoxPort;
        QCOMPARE(combo->currentIndex(), selected);
        // The combo's own changes reach the link from the event loop, after the restored name.
        QCoreApplication::processEvents();
        QCOMPARE(w.vexlink()->getPortName(), combo->itemText(selected));
    }
    // The shutdown writes the port that was really selected: with p7 stored, index 0 was chosen
    // and the file now holds p1, so a stale name does not survive a session.
    QCOMPARE(readSysIni(SysIni::PortKey).toString(), ports.at(selected));
}

void tst_MainWidget::languageAtStartup_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("connectText");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("English") << QVariant(0) << 0 << "Connect" << "English";
    QTest::newRow("Chinese") << QVariant(1) << 1 << QString::fromUtf8("连接") << QString::fromUtf8("中文");
    // 2 is kept as it is, yet there is no third language: the texts fall back to English and
    // neither menu entry is ticked.
    QTest::newRow("neither") << QVariant(2) << 2 << "Connect" << QString();
    // Text that is not a number converts to 0, which is English.
    QTest::newRow("not a number") << QVariant(QStringLiteral("zh")) << 0 << "Connect" << "English";
    // The language is held in 8 bits: 257 is 256 + 1, so 1 remains and the program starts in
    // Chinese.
    QTest::newRow("low 8 bits") << QVariant(257) << 1 << QString::fromUtf8("连接") << QString::fromUtf8("中文");
}

void tst_MainWidget::languageAtStartup()
{
    QFETCH(QVariant, stored);
    QFETCH(int, language);
    QFETCH(QString, connectText);
    QFETCH(QString, ticked);
    writeSysIni({{SysIni::LangKey, stored}});
    mainWidget w(nullptr);
    w.show();
    QCOMPARE(int(g_language), language);
    QCOMPARE(w.connectionBarWidget()->pushButtonConnect->text(), connectText);
    QStringList entries;
    QStringList ticks;
    QPoint menuAt;
    openLanguageMenu(w, [&](QMenu *menu) {
        // The position has to be noted while the menu is open; it is compared after the menu has
        // gone.
        menuAt = menu->pos();
        for (QAction *a : menu->actions()) {
            entries << a->text();
            QVERIFY(a->isCheckable());
            if (a->isChecked())
                ticks << a->text();
        }
        // Closing the menu ends its event loop; until then the click in openLanguageMenu() does
        // not return.
        menu->close();
    });
    QCOMPARE(entries.size(), 2);
    // An empty `ticked` stands for no tick at all. It is turned into an empty list, because a list
    // holding one empty string would not compare equal.
    QCOMPARE(ticks, ticked.isEmpty() ? QStringList() : QStringList(ticked));
    // The menu opens at a fixed offset from the window's corner, converted to screen coordinates,
    // wherever the window is placed.
    QCOMPARE(menuAt, w.mapToGlobal(QPoint(mainWidget::MenuX, mainWidget::MenuY)));
}

void tst_MainWidget::numbersFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Chinese") << 1;
    QTest::newRow("neither") << 2;
}

// On a system that writes 7,30 the voltage boxes still show and take a decimal point, in every language
// of the program, as its summary page and live battery voltage write them.
void tst_MainWidget::numbersFollowTheLanguage()
{
    QFETCH(int, language);
    writeSysIni({{SysIni::LangKey, language}});
    // Set up before the locale is changed, so that the test locale comes back on every way out,
    // including the early return of a failed comparison.
    const auto restore = qScopeGuard(pinTestLocale);
    // The default must change before the window is built, because widgets take their locale when
    // they are created. A box that followed it would show "7,30V".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    mainWidget w(nullptr);
    auto *page = w.pageContainerWidget()->findChild<AdvanceSettingPage *>();
    QVERIFY(page);
    // The boxes take edits once a controller's block has been read.
    SimProcess sim;
    QVERIFY(connectToSim(w.vexlink(), sim));
    auto *first = childNamed<QDoubleSpinBox>(page, "doubleSpinBoxFirstLevelVoltage");
    childNamed<QComboBox>(page, "comboBoxVoltageRecommandSettings")->setCurrentIndex(1);  // 2S
    QCOMPARE(first->text(), QStringLiteral("7.30V"));
    w.show();
    // Typing needs the box on screen, so both levels are switched: the tab within the page, then
    // the page within the stack.
    page->setCurrentTab(AdvanceSettingPage::VoltageTab);
    w.pageContainerWidget()->pageStack()->setCurrentWidget(page);
    typeInto(first, QStringLiteral("12.34"));
    // The block holds the voltage in hundredths of a volt, so 12.34 becomes 1234. Had the point
    // been refused or read as a group separator, the number would differ.
    QCOMPARE(int(uavParam.protectVolt1), 1234);
    QCOMPARE(first->text(), QStringLiteral("12.34V"));
}

// A language choice is written and announced; the running program keeps its language until restarted.
void tst_MainWidget::languageSwitchTakesEffectAtNextStart()
{
    {
        mainWidget w(nullptr);
        w.show();
        const SeenBox box = chooseLanguage(w, QStringLiteral("Chinese"));
        // The title follows the running language, "Info" here, while the text is Chinese in both
        // directions; its colour is red after choosing Chinese and black after choosing English.
        QCOMPARE(box.count, 1);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Info"));
        QCOMPARE(box.text, QString::fromUtf8("<font color = 'red'>请重启应用程序!</font>"));
        QCOMPARE(readSysIni(SysIni::LangKey).toString(), QStringLiteral("1"));
        QCOMPARE(g_language, quint8(Language::English));
        QCOMPARE(w.connectionBarWidget()->pushButtonConnect->text(), QStringLiteral("Connect"));

        QString ticked;
        // The menu is opened a second time to see that the tick still marks the language in use,
        // not the one just stored for the next start.
        openLanguageMenu(w, [&](QMenu *menu) {
            for (QAction *a : menu->actions())
                if (a->isChecked())
                    ticked = a->text();
            menu->close();
        });
        QCOMPARE(ticked, QStringLiteral("English"));
    }
    {
        // The first window is gone by now, so this one starts as a new program would and reads the
        // 1 that the choice left in the file.
        mainWidget w(nullptr);
        w.show();
        QCOMPARE(g_language, quint8(Language::Chinese));
        QCOMPARE(w.connectionBarWidget()->pushButtonConnect->text(), QString::fromUtf8("连接"));
        // Menu entries are found by their displayed text, so the entry for English has to be asked
        // for in Chinese here.
        const SeenBox box = chooseLanguage(w, QString::fromUtf8("英文"));
        QCOMPARE(box.count, 1);
        QCOMPARE(box.title, QString::fromUtf8("提示"));
        QCOMPARE(box.text, QString::fromUtf8("<font color = 'black'>请重启应用程序!</font>"));
        QCOMPARE(readSysIni(SysIni::LangKey).toString(), QStringLiteral("0"));
    }
}

// When "sys.ini" cannot be written the user is told so, instead of being asked to restart for nothing.
void tst_MainWidget::languageSwitchWithoutWritableSettings()
{
    // A directory of that name makes the write fail whatever rights the user has, which removing
    // write permission would not do for an administrator.
    QVERIFY(QDir().mkpath(SysIni::path()));  // a directory where the file should be
    {
        mainWidget w(nullptr);
        w.show();
        const SeenBox box = chooseLanguage(w, QStringLiteral("Chinese"));
        QCOMPARE(box.count, 1);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(QLatin1String("could not be saved")), qPrintable(box.text));
        // A failed save must not also ask for a restart, since the next start would still find the
        // old setting.
        QVERIFY(!box.text.contains(QLatin1String("restart")));
    }
    writeSysIni({});
}

void tst_MainWidget::secondInstanceShowsNotice()
{
    // The process id keeps the key apart from other test runs and from a running assistant.
    const QString key = QStringLiteral("QuellanAssistantTest-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    // `first` must be the one that obtains the key; it then holds it for the whole test, and
    // runAssistant() with the same key finds it taken.
    QVERIFY(!first.isRunning());
    SeenBox box;
    answerMessageBoxes(box);
    // This returns by itself because the handler closes the notice; no event loop of a main window
    // is ever entered.
    QCOMPARE(runAssistant(*qApp, key), 0);
    QCOMPARE(box.count, 1);
    QCOMPARE(box.title, QStringLiteral("Notice"));
    QCOMPARE(box.text, QStringLiteral("You have open a program!"));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<mainWidget *>(w));
    // Being turned away must leave no trace: init() removed the file, and a window that had been
    // built and destroyed would have written its port.
    QVERIFY(!QFile::exists(SysIni::path()));
}

// The whole start: splash, window, event loop; the close button quits and the shutdown saves the port.
void tst_MainWidget::fullStartAndQuit()
{
    // The suffix gives this start a key different from that of the second-instance test, so it is
    // not refused.
    const QString key = QStringLiteral("QuellanAssistantTest-%1-full").arg(QCoreApplication::applicationPid());
    QString title;
    bool splashGone = false;
    bool iconLoaded = false;
    // runAssistant() blocks until the program quits, so the checks have to come from inside its
    // event loop. The timer looks for the window again and again, as it does not exist yet when
    // the timer starts.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *w = qobject_cast<mainWidget *>(top);
            // Close only from the event loop: a quit before it runs would be lost.
            if (!w || !w->isVisible() || QThread::currentThread()->loopLevel() == 0)
                continue;
            // Stopped before the click, so that no further tick tests or closes a window that is
            // already on its way out.
            poll->stop();
            // Title, splash and icon are recorded here because the window is gone once
            // runAssistant() returns.
            title = w->windowTitle();
            splashGone = true;
            // `splashGone` starts this pass as true, and a single splash screen among the
            // top-level widgets turns it false for good.
            for (QWidget *other : QApplication::topLevelWidgets())
                splashGone = splashGone && !qobject_cast<MySplashScreen *>(other);
            iconLoaded = !QApplication::windowIcon().isNull();
            // The right mouse button is used on purpose of the check: the close button has to
            // answer it too, or the event loop would keep running.
            QTest::mouseClick(titleButton(*w, "closeButton"), Qt::RightButton);
        }
    });
    poll->start(10);
    QCOMPARE(runAssistant(*qApp, key), 0);
    delete poll;
    QCOMPARE(title, QStringLiteral("Quellan-M Assistant"));
    QVERIFY(splashGone);
    QVERIFY(iconLoaded);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quellan-M Assistant"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Vantor"));
    QCOMPARE(readSysIni(SysIni::PortKey).toString(), ports.first());
}

void tst_MainWidget::manualFollowsLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("manual");
    QTest::newRow("English") << 0 << "Manual/Quellan_M_Manual_EN.pdf";
    QTest::newRow("Chinese") << 1 << "Manual/Quellan_M_Manual_ZH.pdf";
    // No manual belongs to this language value: the click opens nothing and shows no message.
    QTest::newRow("neither") << 2 << QString();
}

void tst_MainWidget::manualFollowsLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, manual);
    writeSysIni({{SysIni::LangKey, language}});
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    SeenBox box;
    // No box is expected, but one that did appear would block the click; the handler closes and
    // counts it, so the test fails on the count instead of hanging.
    answerMessageBoxes(box);
    {
        mainWidget w(nullptr);
        QTest::mouseClick(titleButton(w, "helpButton"), Qt::LeftButton);
    }
    dropModalHandlers();
    // The handler is registered for the whole program and is not owned by it, so it is withdrawn
    // before `catcher` goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(box.count, 0);
    if (manual.isEmpty()) {
        QVERIFY(catcher.urls.isEmpty());
    } else {
        QCOMPARE(catcher.urls.size(), 1);
        // The manual's path is relative to the current directory, not to the program's own, so the
        // test has to run where the manuals are laid out.
        QCOMPARE(catcher.urls.at(0), QUrl::fromLocalFile(QDir::current().absoluteFilePath(manual)));
        QVERIFY2(QFile::exists(catcher.urls.at(0).toLocalFile()), "the manual is laid out beside the program");
    }
}

// A manual that is not there, or that no program can show, is not a silent click: a message says so and
// where the manual is.
void tst_MainWidget::manualThatCannotBeOpenedIsNamed_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("text");
    // The %1 stays in the table and is replaced in the test, because the full path depends on the
    // directory that is current at that time.
    const QString noViewerEn = QStringLiteral("The manual cannot be opened: no program to show PDF files was found. "
                                              "You can open it with a PDF viewer yourself:\n%1");
    const QString noViewerZh = QString::fromUtf8("无法打开说明书：找不到可以显示 PDF 文件的程序。您可以自己用 PDF 阅读器打开：\n%1");
    const QString missingEn = QStringLiteral("The manual cannot be opened: this file is missing:\n%1");
    const QString missingZh = QString::fromUtf8("无法打开说明书：缺少此文件：\n%1");
    QTest::newRow("no viewer, English") << 0 << true << "Manual/Quellan_M_Manual_EN.pdf" << noViewerEn;
    QTest::newRow("no viewer, Chinese") << 1 << true << "Manual/Quellan_M_Manual_ZH.pdf" << noViewerZh;
    QTest::newRow("no file, English") << 0 << false << "Manual/Quellan_M_Manual_EN.pdf" << missingEn;
    QTest::newRow("no file, Chinese") << 1 << false << "Manual/Quellan_M_Manual_ZH.pdf" << missingZh;
}

void tst_MainWidget::manualThatCannotBeOpenedIsNamed()
{
    QFETCH(int, language);
    QFETCH(bool, fileThere);
    QFETCH(QString, manual);
    QFETCH(QString, text);
    writeSysIni({{SysIni::LangKey, language}});
    // The manual is looked for in the current directory: one without it stands for an installation that
    // lacks it.
    QTemporaryDir elsewhere;
    const QString home = QDir::currentPath();
    // Declared after `elsewhere`, so it runs first at the end of the test: the old directory is
    // current again before the temporary one is deleted.
    const auto back = qScopeGuard([&home] { QDir::setCurrent(home); });
    if (!fileThere)
        QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Computed after the change of directory, so it names the place where the window will look.
    const QString path = QDir::current().absoluteFilePath(manual);
    QCOMPARE(QFile::exists(path), fileThere);

    QList<QUrl> asked;
    SeenBox box;
    answerMessageBoxes(box);
    {
        mainWidget w(nullptr);
        // Replaces the call to the desktop, so the result does not depend on whether this machine
        // has a PDF viewer.
        w.setDocumentOpener([&asked](const QUrl &url) {
            asked << url;
            return false;  // no program takes it, as where no PDF viewer is installed
        });
        QTest::mouseClick(titleButton(w, "helpButton"), Qt::LeftButton);
    }
    dropModalHandlers();
    // A missing file is noticed before the opener is tried, so it is not asked at all; an existing
    // file is offered exactly once.
    QCOMPARE(asked, fileThere ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    QCOMPARE(box.count, 1);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, language == 0 ? QStringLiteral("Info") : QString::fromUtf8("提示"));
    QCOMPARE(box.text, text.arg(QDir::toNativeSeparators(path)));
}

void tst_MainWidget::feedbackStartsAProcessPerClick()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/QuellanOpinara");
    const QString log = dir + QStringLiteral("/feedback-starts.log");
    // A log from an earlier run would add its lines to the count.
    QFile::remove(log);
    {
        // A small shell script takes the place of the feedback program. Each start appends one
        // line to the log beside it, found through the script's own path, whatever the current
        // directory is.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho started >> \"$(dirname \"$0\")/feedback-starts.log\"\n");
        // Closed before it is started: Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto lines = [&] {
        // Until the first process has written, there is no log and the count is 0.
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    {
        mainWidget w(nullptr);
        QTest::mouseClick(titleButton(w, "feedbackButton"), Qt::LeftButton);
        QTest::mouseClick(titleButton(w, "feedbackButton"), Qt::LeftButton);
    }
    // The processes run on their own after the window is gone, so their lines are awaited. Two
    // clicks must give two lines: the second click is not swallowed because one was already
    // started.
    QTRY_COMPARE_WITH_TIMEOUT(lines(), 2, 20000);
    QFile::remove(program);
    QFile::remove(log);
}

// A port that did not open has no controller behind it: "Write Flash" is unavailable, and a request that
// still arrives is refused with a notice rather than announced and kept for a later connection.
void tst_MainWidget::writeFlashWithoutAControllerIsRefused()
{
    mainWidget w(nullptr);
    toolWidget *bar = w.connectionBarWidget();
    QCoreApplication::processEvents();  // the selected port reaches the link
    bar->pushButtonConnect->click();    // the listed name is no device: the open fails
    QTRY_COMPARE(w.statusBarWidget()->messageText(), QStringLiteral("COM port open failed"));
    // The connection button keeps "Disconnect" although the open failed, so its text says nothing
    // about a controller being there; the disabled Write Flash button does.
    QCOMPARE(bar->pushButtonConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(!bar->pushButtonWriteFlash->isEnabled());

    // A click on a disabled button would do nothing, so the signal is emitted directly to reach
    // the refusal behind it.
    Q_EMIT bar->writeFlash();
    QCOMPARE(w.statusBarWidget()->messageText(),
             QStringLiteral("Command not sent: the controller is not connected, or its parameters are still being read."));
    // The pending command is still Connect; had the request been queued, WriteFlash would stand
    // here and go out on a later connection.
    QCOMPARE(w.vexlink()->polling().pendingCommand, quint8(LinkCommand::Connect));
}

// Every summary value leads to the page and tab where it is set.
void tst_MainWidget::summaryLinksShowTheirTab()
{
    // `row` is the page in both the connection bar's list and the stack, 1 for the basic and 2 for
    // the advanced page; `tab` is the index within that page. A page or tab that moves needs its
    // numbers changed here.
    const struct
    {
        const char *label;
        int row;
        int tab;
    } links[] = {
        {"labelTextModelType", 1, 0},
        {"labelTextIMUOrientation", 1, 1},
        {"labelTextIMUX", 1, 1},
        {"labelTextIMUY", 1, 1},
        {"labelTextIMUZ", 1, 1},
        {"labelTextGPSX", 1, 1},
        {"labelTextGPSY", 1, 1},
        {"labelTextGPSZ", 1, 1},
        {"labelTextReceiverType", 1, 2},
        {"labelTextBasicPitch", 1, 3},
        {"labelTextBasicRoll", 1, 3},
        {"labelTextBasicYaw", 1, 3},
        {"labelTextBasicVertical", 1, 3},
        {"labelTextAttitudePitch", 1, 3},
        {"labelTextAttitudeRoll", 1, 3},
        {"labelTextAttitudeVertical", 1, 3},
        {"labelTextChannelMapping", 1, 4},
        {"labelTextMotorIdleSpeed", 2, 0},
        {"labelTextFailSafeMethods", 2, 1},
        {"labelTextGoHomeHeading", 2, 1},
        {"labelTextGoHomeSwitch", 2, 1},
        {"labelTextIntelligentOrientationControl", 2, 2},
        {"labelTextCurrentVoltage", 2, 3},
        {"labelTextFirstLevelProtection", 2, 3},
        {"labelTextSecondLevelProtection", 2, 3},
    };
    mainWidget w(nullptr);
    QListWidget *list = w.connectionBarWidget()->listWidgetPage;
    QStackedWidget *stack = w.pageContainerWidget()->pageStack();
    ViewPage *summary = w.pageContainerWidget()->summaryPage();
    for (const auto &l : links) {
        // The link before this one left another page on screen, so each turn goes back to the
        // summary through the list, as a user would.
        list->setCurrentRow(0);
        QCOMPARE(stack->currentIndex(), 0);
        auto *label = summary->findChild<QLabel *>(QLatin1String(l.label));
        QVERIFY2(label, l.label);
        QTest::mouseClick(label, Qt::LeftButton);
        // List and stack are compared separately: the link has to move the highlighted entry as
        // well as the page.
        QCOMPARE(list->currentRow(), l.row);
        QCOMPARE(stack->currentIndex(), l.row);
        auto *tabs = stack->widget(l.row)->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(tabs);
        // The label's name goes into the failure message, as the loop alone would not tell which
        // link went wrong.
        QVERIFY2(tabs->currentIndex() == l.tab, l.label);
        // Start the next link from another tab, so a link that forgets its tab is seen.
        tabs->setCurrentIndex(l.tab == 0 ? 1 : 0);
    }
}

void tst_MainWidget::windowShape()
{
    mainWidget w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Rendering the window once makes sure that it has been painted and laid out before its mask
    // is read.
    w.grab();
    const QRegion mask = w.mask();
    QVERIFY(!mask.isEmpty());
    // At 850 by 600 the last pixel is 849, 599. All four corner pixels must be cut away.
    for (const QPoint corner : {QPoint(0, 0), QPoint(849, 0), QPoint(0, 599), QPoint(849, 599)})
        QVERIFY(!mask.contains(corner));
    // The middles of the top and left edges, and points 5 pixels in from two corners, must remain:
    // the rounding takes the corners and not a border all round.
    for (const QPoint inside : {QPoint(5, 5), QPoint(425, 0), QPoint(0, 300), QPoint(844, 594)})
        QVERIFY(mask.contains(inside));
    // The title bar replaces the system's own, where a double click often maximizes; here the
    // fixed size has to hold.
    QTest::mouseDClick(w.titleBarWidget(), Qt::LeftButton, {}, QPoint(100, 10));
    QCOMPARE(w.size(), QSize(850, 600));
    QVERIFY(!w.isMaximized());
}

QTEST_MAIN(tst_MainWidget)
#include "tst_mainwidget.moc"
