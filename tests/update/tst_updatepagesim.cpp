// The update page and its firmware dialog flashing the simulated controller over a pseudo-terminal: the
// link lets go of the port, the job flashes, the log tells the steps, Cancel stops the job, and the port
// goes back to the link as each starter does it (the page leaves it to the user, the dialog reconnects).

#include "AssistantTestSupport.h"
#include "ClickedLabel.h"
#include "FlashwellDialog.h"
#include "HttpServerProcess.h"
#include "SimProcess.h"
#include "UpdateTestSupport.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"
#include "updatesettingpage.h"

#include <QApplication>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using UpdateTest::firmware;
using UpdateTest::readFile;

namespace {

// Upper bound in milliseconds for one wait on the simulator, the server or a flashing job. The
// dialog test passes four times this to its handler, because three such waits run inside it.
constexpr int WaitMs = 30000;

// One button both starts and cancels the job, so the tests read the state from its text: "Start
// Upgrade" when idle, "Cancel" while a job runs. The lookup goes by object name, which must stay
// the same as in the page.
QPushButton *startButton(QWidget *page)
{
    return page->findChild<QPushButton *>(QStringLiteral("pushButtonStartUpgrade"));
}

// Answers the page's file dialog with `path`, or cancels it when `path` is empty.
void answerFileDialog(const QString &path)
{
    // The handler acts only after this function has returned, when the dialog is up, so the path
    // is captured by value. It returns false for a widget that is not a file dialog.
    AssistantTest::onModal([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return false;
        if (path.isEmpty()) {
            dialog->reject();
            return true;
        }
        // This is the object name of the name field in Qt's own file dialog, so the helper needs
        // that dialog and not a native one.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        // done() is public in QDialog but protected in QFileDialog, hence the cast; the virtual
        // call still reaches the file dialog. Going past accept() also skips its check that the
        // file exists, which lets refusedStarts() choose a missing file.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        return true;
    });
}

// The answer has to be arranged first: click() opens the modal dialog and comes back only when it
// has been closed, so callers can check the log straight after this.
void chooseFile(updatesettingpage *page, const QString &path)
{
    answerFileDialog(path);
    page->findChild<QPushButton *>(QStringLiteral("pushButtonOpenFile"))->click();
}

} // namespace

// Each test gets a new simulator process and a link already connected to it, so every one starts
// with the port in use.
class tst_UpdatePageSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void chosenFileIsLogged();
    void refusedStarts();
    void localUpgrade_data();
    void localUpgrade();
    void cancelDuringUpgrade();
    void mainWindowShowsThePortReleased();
    void dialogDownloadsFlashesAndReconnects();

private:
    QString writeFirmware(const QByteArray &bytes);

    QTemporaryDir dir;
    // Where the simulator writes what was flashed into it. A test compares it with the firmware
    // file without its first four bytes.
    QString imageOut;
    std::unique_ptr<SimProcess> sim;
    // Made in init() and given back in cleanup(); the pages and containers in the tests only
    // borrow it.
    Vexlink *link = nullptr;
};

void tst_UpdatePageSim::initTestCase()
{
    QVERIFY(dir.isValid());
    imageOut = dir.filePath(QStringLiteral("flashed.bin"));
    // The dialog test overwrites these settings with its server's address and writes this same
    // state back at its end.
    UpdateTest::writeUpdateIni(QString());
}

void tst_UpdatePageSim::init()
{
    // The path is shared by all tests, so an old image has to go: cancelDuringUpgrade() takes the
    // file's absence as proof that nothing was flashed.
    QFile::remove(imageOut);
    sim = std::make_unique<SimProcess>(QStringList{QStringLiteral("--image-out"), imageOut});
    QVERIFY(sim->isRunning());
    link = Vexlink::createClass();
    QVERIFY(AssistantTest::connectToSim(link, *sim));
}

void tst_UpdatePageSim::cleanup()
{
    // The link goes before the simulator, so that it lets go of the port while the other end still
    // exists.
    Vexlink::destroyClass(link);
    link = nullptr;
    sim.reset();
}

// Each call truncates and refills the same file, so an earlier firmware is gone once a new one is
// written. A short write counts as a failure; the path is returned even then, with a warning in
// the test output.
QString tst_UpdatePageSim::writeFirmware(const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("local.qfwb"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void tst_UpdatePageSim::chosenFileIsLogged()
{
    updatesettingpage page(nullptr, link);
    chooseFile(&page, QString());  // cancelled before anything was chosen
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("Firmware File: "));
    const QString path = writeFirmware(firmware(16));
    chooseFile(&page, path);
    chooseFile(&page, QString());  // cancelled: the earlier choice stays
    // Three uses of the dialog leave three lines: an empty one, the chosen path, and that path
    // again for the cancelled third. arg() fills both places with the same path.
    QCOMPARE(UpdateTest::logText(&page),
             QStringLiteral("Firmware File: \nFirmware File: %1\nFirmware File: %1").arg(path));
}

// Without a file nothing is touched; without a usable port name the port is already released.
void tst_UpdatePageSim::refusedStarts()
{
    updatesettingpage page(nullptr, link);
    // The count tells how far a start got: 0 when it was refused before asking for the port, 1
    // when the port was released first.
    QSignalSpy released(&page, &updatesettingpage::displayCloseCOMPort);
    startButton(&page)->click();
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("Firmware not exist!"));
    QCOMPARE(released.count(), 0);
    QVERIFY(link->isConnected());

    chooseFile(&page, dir.filePath(QStringLiteral("missing.qfwb")));
    startButton(&page)->click();
    // The whole log is compared, so this also shows that a start clears the "Firmware File" line
    // left by the choice before it.
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("Firmware not exist!"));
    QVERIFY(link->isConnected());

    chooseFile(&page, writeFirmware(firmware(16)));
    const QString port = link->getPortName();
    // Blanking the name does not close the open port. The start thus passes the file check and
    // releases the port before it finds the name unusable.
    link->setPortName(QString());
    startButton(&page)->click();
    QCOMPARE(UpdateTest::logText(&page), QStringLiteral("Port name error! Make sure you have select right port!"));
    QCOMPARE(released.count(), 1);
    QVERIFY(!link->isConnected());
    QVERIFY(!link->isPortOpen());
    QCOMPARE(startButton(&page)->text(), QStringLiteral("Start Upgrade"));
    link->setPortName(port);
}

// A job that goes through, and jobs that fail after the last block: only GoToAppOk is shown as success.
void tst_UpdatePageSim::localUpgrade_data()
{
    QTest::addColumn<QString>("fault");  // steering command; empty for none
    QTest::addColumn<QString>("outcome");
    // The outcome is the line expected between "Upgraded OK" and "Exit".
    QTest::newRow("upgraded") << QString() << "Upgrade complete, the new firmware is running";
    QTest::newRow("AppHead refused") << "boot fault apphead 1 status 0x18" << "Head Error";
    QTest::newRow("GoToApp refused") << "boot fault gotoapp 1 status 0x1B" << "Go to App Error";
    QTest::newRow("GoToApp answered as EraseFlash") << "boot fault gotoapp 1 status 3" << "Unexpected Reply Error";
}

void tst_UpdatePageSim::localUpgrade()
{
    QFETCH(QString, fault);
    QFETCH(QString, outcome);
    // The fault has to be set before the start, so that it is waiting when the job reaches that
    // command.
    if (!fault.isEmpty())
        QVERIFY(sim->send(fault));
    const QByteArray file = firmware(304);
    // The page is taken from its container, so the spy below also proves that the container passes
    // the page's release request on.
    contentWidget container(nullptr, link);
    updatesettingpage *page = container.updatePage();
    QVERIFY(page);
    chooseFile(page, writeFirmware(file));
    QSignalSpy released(&container, &contentWidget::displayCloseCOMPort);

    startButton(page)->click();
    QCOMPARE(released.count(), 1);
    QVERIFY(!link->isConnected());
    QCOMPARE(startButton(page)->text(), QStringLiteral("Cancel"));
    // These checks need no wait: the click releases the port and clears the log before it returns,
    // while the job's own lines arrive later through the event loop.
    QVERIFY(UpdateTest::logText(page).isEmpty());

    QVERIFY(SimProcess::waitFor([&] { return startButton(page)->text() == QLatin1String("Start Upgrade"); }, WaitMs));
    QVERIFY(startButton(page)->isEnabled());
    // The failing rows also contain "Upgraded OK", since their faults strike after the last block;
    // only the line after it differs. Progress appears once, at 100%, because the page rewrites
    // that line.
    const QString expected = QStringLiteral("Port %1 open OK\nFile open OK\nUpgrading now, please wait...\n"
                                            "Upgrade Progress: 100%\nUpgraded OK\n%2\nExit")
                                 .arg(sim->ptyPath(), outcome);
    QCOMPARE(UpdateTest::logText(page), expected);
    if (!fault.isEmpty())
        return;
    QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^MODE controller$")), WaitMs) >= 0);
    // The simulator is a separate process and may write its file after the job has ended, so the
    // comparison is repeated until it holds. The first four bytes of the firmware file are not
    // part of the image.
    QVERIFY(SimProcess::waitFor([&] { return readFile(imageOut) == file.mid(4); }, WaitMs));

    // The page leaves the port to the user: nothing reopens it, until Connect is pressed.
    QTest::qWait(300);
    // The pause above kept the event loop running, so a reconnect queued by the page would have
    // had time to show here.
    QVERIFY(!link->isPortOpen());
    QVERIFY(!link->isConnected());
    QVERIFY(AssistantTest::connectToSim(link, *sim));
}

void tst_UpdatePageSim::cancelDuringUpgrade()
{
    // The simulator stops at a known point and reports it as "HOLD 1", so the cancel below lands
    // in the middle of a job and does not race with its end.
    QVERIFY(sim->send(QStringLiteral("boot hold 1")));
    updatesettingpage page(nullptr, link);
    page.updateParameterInfo();  // the supported controller: its dialog may be opened, but not while a job runs
    chooseFile(&page, writeFirmware(firmware(1024)));
    startButton(&page)->click();
    QVERIFY(sim->waitForLine(QRegularExpression(QStringLiteral("^HOLD 1$")), WaitMs) >= 0);

    bool dialogOpened = false;
    // If the dialog did open, it is rejected at once, so the test fails at the check below and
    // does not hang in the modal loop.
    AssistantTest::onModal([&](QWidget *w) {
        dialogOpened = qobject_cast<FlashwellDialog *>(w) != nullptr;
        if (dialogOpened)
            static_cast<QDialog *>(w)->reject();
        return dialogOpened;
    }, 500);
    QTest::mouseClick(page.findChild<ClickedLabel *>(QStringLiteral("labelUpdateFirmware")), Qt::LeftButton);
    QVERIFY(!dialogOpened);

    startButton(&page)->click();  // Cancel
    QCOMPARE(startButton(&page)->text(), QStringLiteral("Start Upgrade"));
    QVERIFY(!startButton(&page)->isEnabled());  // no new job before the stopped one has posted Exit
    // Cancel changes the button's text at once, but the job stops in its own time; its "Exit" line
    // is what enables the button again.
    QVERIFY(SimProcess::waitFor([&] { return UpdateTest::logText(&page).endsWith(QLatin1String("\nExit")); }, WaitMs));
    QVERIFY(startButton(&page)->isEnabled());
    const QString log = UpdateTest::logText(&page);
    // Both spellings are needed: the port line says "open error", the other failures "Error". A
    // cancelled job must show neither.
    QVERIFY2(!log.contains(QLatin1String("Error")) && !log.contains(QLatin1String("error")), qPrintable(log));
    QVERIFY(log.contains(QLatin1String("Upgrade Progress: 12%")));
    QVERIFY(!log.contains(QLatin1String("Upgraded OK")));
    QVERIFY(!QFile::exists(imageOut));
}

// In the main window the connection and status bars show the port handed to the job, and Connect takes
// it back afterwards.
void tst_UpdatePageSim::mainWindowShowsThePortReleased()
{
    link->closePortForUpgrade();  // the window's own link takes the device
    // The variable is set before the window is built, so the port is known when the box is filled;
    // setCurrentText() can select only a listed entry unless the box is editable.
    qputenv("QUELLAN_EXTRA_PORTS", sim->ptyPath().toLocal8Bit());
    AssistantTest::writeSysIni({});
    const QByteArray file = firmware(160, 3);
    mainWidget window(nullptr);
    window.show();
    toolWidget *bar = window.connectionBarWidget();
    statusWidget *status = window.statusBarWidget();
    bar->comboBoxPort->setCurrentText(sim->ptyPath());
    // The chosen name may reach the link later than the box, and Connect has to use the new one.
    QTRY_COMPARE(window.vexlink()->getPortName(), sim->ptyPath());
    QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Connected"), WaitMs);

    // The update page's place in the list, counted from zero. A page added before it moves the
    // number, which the comparison below would catch.
    bar->listWidgetPage->setCurrentRow(4);
    updatesettingpage *page = window.pageContainerWidget()->updatePage();
    QCOMPARE(window.pageContainerWidget()->pageStack()->currentWidget(), page);
    chooseFile(page, writeFirmware(file));
    startButton(page)->click();
    QCOMPARE(bar->pushButtonConnect->text(), QStringLiteral("Connect"));
    QVERIFY(bar->comboBoxPort->isEnabled());
    // The connection bar changes within the click, but the status bar may follow later and is
    // therefore polled.
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Unconnected"), WaitMs);
    QVERIFY(SimProcess::waitFor([&] { return UpdateTest::logText(page).endsWith(QLatin1String("\nExit")); }, WaitMs));
    QVERIFY(UpdateTest::logText(page).contains(QLatin1String("Upgraded OK\nUpgrade complete, the new firmware is running\nExit")));
    QCOMPARE(readFile(imageOut), file.mid(4));

    QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->stateText(), QStringLiteral("Connected"), WaitMs);
}

// From the page's label to the dialog: download the server's firmware, flash it, and the link is back.
void tst_UpdatePageSim::dialogDownloadsFlashesAndReconnects()
{
    HttpServerProcess server;
    QVERIFY(server.start());
    // The address is known only once the server runs, and the page needs it in the settings when
    // it looks for firmware; hence this order.
    UpdateTest::writeUpdateIni(server.baseUrl());
    const QByteArray file = firmware(512, 9);
    // The version 110 appears in the dialog as 1.10, the content text becomes the line below
    // "Update:", and the size is that of the file served next.
    server.put(HttpServerProcess::configPath(),
               QStringLiteral("<c name=\"quellan-m\" version=\"110\"><files><f name=\"Quellan_M_V1.10.qfwb\" "
                              "size=\"%1\" path=\"\"/></files><update><i content=\"Steadier hover\"/></update></c>")
                   .arg(file.size())
                   .toUtf8());
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("Quellan_M_V1.10.qfwb")), file);
    QTemporaryDir work;
    const QString startDir = QDir::currentPath();
    // The download goes to a relative path, firmware/, so the test works in a temporary directory
    // and leaves it before that directory is removed.
    QVERIFY(QDir::setCurrent(work.path()));

    updatesettingpage page(nullptr, link);
    auto *label = page.findChild<ClickedLabel *>(QStringLiteral("labelUpdateFirmware"));
    page.updateParameterInfo();
    QVERIFY(SimProcess::waitFor([&] { return label->text() == QLatin1String("New firmware available!"); }, WaitMs));

    bool driven = false;
    QString failure;
    // The click that opens the dialog does not return until it closes, so the whole run is driven
    // from this handler. QVERIFY cannot be used here, as it returns without a value and the
    // handler must return a bool.
    AssistantTest::onModal([&](QWidget *w) {
        auto *dialog = qobject_cast<FlashwellDialog *>(w);
        if (!dialog)
            return false;
        // Keeps only the first failure, since later ones often follow from it, and lets the run go
        // on so that the dialog still gets closed.
        auto check = [&](bool ok, const char *what) {
            if (!ok && failure.isEmpty())
                failure = QLatin1String(what);
            return ok;
        };
        // One button serves each stage: "Download", then "Start Upgrade", "Stop Upgrade" while the
        // job runs, and "Download" again.
        auto *download = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDownloadFirmware"));
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
        auto *refresh = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonRefresh"));
        check(UpdateTest::logText(dialog) == QLatin1String("The latest firmware version: 1.10\nUpdate:\nSteadier hover\n"),
              "the page's knowledge is shown");
        download->click();
        check(SimProcess::waitFor([&] { return UpdateTest::logText(dialog).endsWith(QLatin1String("Download firmware file OK!")); },
                                  WaitMs), "download");
        check(download->text() == QLatin1String("Start Upgrade"), "Start Upgrade offered");
        download->click();
        check(download->text() == QLatin1String("Stop Upgrade"), "Stop Upgrade offered");
        check(!close->isEnabled() && !refresh->isEnabled(), "Close and Refresh off during the job");
        dialog->reject();  // as the Escape key: refused while the job runs
        check(dialog->isVisible(), "still open");
        check(SimProcess::waitFor([&] { return UpdateTest::logText(dialog).endsWith(QLatin1String("\nExit")); }, WaitMs),
              "job ended");
        const QString log = UpdateTest::logText(dialog);
        // Unlike the page's log, this one has no progress line between "Upgrading now" and
        // "Upgraded OK".
        check(log.contains(QStringLiteral("Port %1 open OK\nFile open OK\nUpgrading now, please wait...\nUpgraded OK\n"
                                          "Upgrade complete, the new firmware is running\nExit")
                               .arg(link->getPortName())),
              "log lines");
        check(download->text() == QLatin1String("Download") && close->isEnabled() && refresh->isEnabled(),
              "buttons back");
        // The dialog hands the port back: the link connects anew.
        check(SimProcess::waitFor([&] { return link->isConnected(); }, WaitMs), "link reconnected");
        close->click();
        driven = true;
        return true;
    }, 4 * WaitMs);
    QTest::mouseClick(label, Qt::LeftButton);
    // Checked before the failure text, which would also be empty if the dialog had never opened.
    QVERIFY(driven);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(readFile(imageOut), file.mid(4));
    // The path is relative, so this has to come before the working directory is set back.
    QCOMPARE(readFile(QStringLiteral("firmware/Quellan_M_V1.10.qfwb")), file);
    QVERIFY(QDir::setCurrent(startDir));
    UpdateTest::writeUpdateIni(QString());
}

QTEST_MAIN(tst_UpdatePageSim)
#include "tst_updatepagesim.moc"
