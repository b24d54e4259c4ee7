// Renders the main window and each of its pages to PNG files, against the simulated controller, so they
// can be looked at before a change is merged:
//   assistant_screenshots <en|zh> <output dir>
// Run by scripts/screenshots.sh.

#include "FlashwellDialog.h"
#include "MySplashScreen.h"
#include "SimProcess.h"
#include "SysIni.h"
#include "Vexlink.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "toolWidget.h"
#include "UpgradeEvent.h"
#include "updatesettingpage.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTextEdit>

#include <cstdio>

// Posts the events of a flashing job that has got as far as `progress` percent, and lets them arrive.
static void postJobEvents(QObject *receiver, const QList<int> &codes, int progress)
{
    // postEvent puts the events in the receiver's queue, and with equal priority they arrive in
    // the order of the list, so `codes` reads as the course of the job.
    for (int code : codes) {
        UpgradeEventData data;
        data.code = code;
        data.portNumber = 3;
        data.portName = QStringLiteral("COM3");
        // Events with a code other than Progress carry 0, so `progress` has an effect only when
        // the list holds that code.
        data.progress = code == UpgradeEventCode::Progress ? progress : 0;
        // The event must come from new: the queue takes ownership and deletes it once it is
        // delivered.
        QCoreApplication::postEvent(receiver, new UpgradeEvent(data));
    }
    // The condition never holds, so waitFor serves as a plain pause here, as it does between the
    // pictures below.
    SimProcess::waitFor([] { return false; }, 300);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program itself, so a size of 3 means exactly two arguments. A wrong call ends
    // here, before the directory or the simulator exists.
    if (args.size() != 3 || (args[1] != QLatin1String("en") && args[1] != QLatin1String("zh"))) {
        std::fprintf(stderr, "usage: assistant_screenshots <en|zh> <output dir>\n");
        return 2;
    }
    const QString lang = args[1];
    const QString outDir = args[2];
    QDir().mkpath(outDir);

    // Declared outside the window's block, so the window is destroyed first and its port still has
    // a device behind it until then.
    SimProcess sim;
    if (!sim.isRunning()) {
        std::fprintf(stderr, "the simulated controller did not start\n");
        return 1;
    }
    qputenv("QUELLAN_EXTRA_PORTS", sim.ptyPath().toLocal8Bit());
    {
        // The block ends before the window is made: QSettings writes pending values at the latest
        // when it is destroyed, so the file holds both by then.
        QSettings settings(SysIni::path(), QSettings::IniFormat);
        settings.setValue(SysIni::LangKey, lang == QLatin1String("zh") ? 1 : 0);
        settings.setValue(SysIni::PortKey, sim.ptyPath());
    }

    // Becomes 1 when the download does not come or when a picture in the page and tab loops cannot
    // be saved. The run goes on either way, so the remaining pictures are still attempted.
    int status = 0;
    {
        MySplashScreen splash(QPixmap(QStringLiteral(":/images/loadingpage.png")));
        splash.setProgress(60);
        // The name has no language in it, so a second run into the same directory replaces this
        // picture.
        const QString file = QStringLiteral("%1/splash.png").arg(outDir);
        // grab() paints the widget into a pixmap by itself, so the splash screen need not be
        // shown.
        splash.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    {
        mainWidget window(nullptr);
        window.show();
        // The simulator's own verbs do not include rc or voltage; it hands them to the controller.
        // They are sent ahead of the Connect click, so that the pictures show these values.
        sim.send(QStringLiteral("rc 0 45"));
        sim.send(QStringLiteral("rc 1 -30"));
        sim.send(QStringLiteral("rc 2 -100"));
        sim.send(QStringLiteral("rc 3 10"));
        sim.send(QStringLiteral("rc 4 70"));
        sim.send(QStringLiteral("voltage 1187"));
        // While the block is being read, on a slow adapter: the basic page takes no edit yet.
        sim.send(QStringLiteral("late 60 80"));
        window.connectionBarWidget()->pushButtonConnect->click();
        // If the reading state is not seen in time, only this picture is left out and the status
        // stays as it is.
        if (SimProcess::waitFor([&] { return window.vexlink()->blockReadState() == BlockRead::Reading; }, 15000)) {
            window.connectionBarWidget()->listWidgetPage->setCurrentRow(1);
            window.pageContainerWidget()->basicPage()->setCurrentTab(0);
            // Kept short, because the read goes on meanwhile and the picture has to catch it
            // unfinished.
            SimProcess::waitFor([] { return false; }, 100);
            const QString file = QStringLiteral("%1/mainwindow_reading_%2.png").arg(outDir, lang);
            window.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        // Back to the simulator's default delay: each answer is held a random 2 to 32 ms instead
        // of 60 to 80.
        sim.send(QStringLiteral("late 2 32"));
        bool downloaded = false;
        QObject::connect(window.vexlink(), &Vexlink::parametersChanged, [&] { downloaded = true; });
        int telemetry = 0;
        QObject::connect(window.vexlink(), &Vexlink::telemetryChanged, [&] { ++telemetry; });
        // Waits for the parameters and also for three telemetry signals, so that the pages have
        // both settings and live values to show.
        if (!SimProcess::waitFor([&] { return downloaded && telemetry >= 3; }, 15000)) {
            std::fprintf(stderr, "no download from the simulated controller\n");
            status = 1;
        }
        // The order has to match the rows of listWidgetPage, since the index selects the page and
        // the text names the file: row 3 with zh gives mainwindow_tools_zh.png.
        const char *pages[] = {"view", "basic", "advanced", "tools", "info"};
        for (int row = 0; row < 5; ++row) {
            window.connectionBarWidget()->listWidgetPage->setCurrentRow(row);
            SimProcess::waitFor([] { return false; }, 300);
            const QString file = QStringLiteral("%1/mainwindow_%2_%3.png").arg(outDir, QLatin1String(pages[row]), lang);
            if (!window.grab().save(file))
                status = 1;
            std::printf("%s\n", qPrintable(file));
        }
        // Every tab of the basic configuration page, with the live values of the simulated sticks.
        window.connectionBarWidget()->listWidgetPage->setCurrentRow(1);
        const char *basicTabs[] = {"aircraft", "mounting", "receiver", "gain", "mapping"};
        for (int tab = 0; tab < 5; ++tab) {
            window.pageContainerWidget()->basicPage()->setCurrentTab(tab);
            SimProcess::waitFor([] { return false; }, 300);
            const QString file = QStringLiteral("%1/mainwindow_basic_%2_%3.png").arg(outDir, QLatin1String(basicTabs[tab]), lang);
            if (!window.grab().save(file))
                status = 1;
            std::printf("%s\n", qPrintable(file));
        }
        // The update page with the log of a flashing job under way, and the firmware dialog after a download.
        {
            window.connectionBarWidget()->listWidgetPage->setCurrentRow(4);
            updatesettingpage *update = window.pageContainerWidget()->updatePage();
            // Emptied first, so the picture shows the log of the events posted next. The widget is
            // found by its object name, so renaming it breaks this line.
            update->findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
            // No firmware is flashed: these events stand in for those of a real job.
            postJobEvents(update, {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 11}, 64);
            const QString file = QStringLiteral("%1/updatepage_job_%2.png").arg(outDir, lang);
            window.grab().save(file);
            std::printf("%s\n", qPrintable(file));

            FlashwellDialog dialog;
            dialog.setVexlink(window.vexlink());
            // Lower than the 110 offered below, so the dialog has a newer version to present.
            dialog.setCurrentVersion(105);
            FirmwareInfo info;
            info.version = 110;
            info.name = QStringLiteral("Quellan_M_V1.10.qfwb");
            info.notes = QStringLiteral("Smoother altitude hold.\r\nFaster GPS lock after power-up.\r\n");
            dialog.setLatestFirmware(info);
            dialog.show();
            postJobEvents(&dialog, {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11}, 58);
            const QString dialogFile = QStringLiteral("%1/firmwaredialog_%2.png").arg(outDir, lang);
            dialog.grab().save(dialogFile);
            std::printf("%s\n", qPrintable(dialogFile));
            dialog.hide();
        }
        window.connectionBarWidget()->listWidgetPage->setCurrentRow(0);
        SimProcess::waitFor([] { return false; }, 300);
        QString file = QStringLiteral("%1/summary_%2.png").arg(outDir, lang);
        // Takes the first page alone from the stack, without the window around it.
        window.pageContainerWidget()->pageStack()->widget(0)->grab().save(file);
        std::printf("%s\n", qPrintable(file));

        // Every tab of the advanced settings page, with the go-home switch on Start, the IOC switch in its
        // middle position and the gear switch down.
        sim.send(QStringLiteral("rc 6 -80"));
        sim.send(QStringLiteral("rc 7 5"));
        sim.send(QStringLiteral("rc 8 90"));
        window.connectionBarWidget()->listWidgetPage->setCurrentRow(2);
        const char *advancedTabs[] = {"motor", "failsafe", "ioc", "voltage", "limits", "gear"};
        for (int tab = 0; tab < 6; ++tab) {
            window.pageContainerWidget()->advancedPage()->setCurrentTab(tab);
            SimProcess::waitFor([] { return false; }, 400);
            file = QStringLiteral("%1/mainwindow_advanced_%2_%3.png").arg(outDir, QLatin1String(advancedTabs[tab]), lang);
            if (!window.grab().save(file))
                status = 1;
            std::printf("%s\n", qPrintable(file));
        }

        // An edit whose upload the link cut off: after the next read the status bar says so.
        {
            window.connectionBarWidget()->listWidgetPage->setCurrentRow(1);
            window.pageContainerWidget()->basicPage()->setCurrentTab(0);
            // Taken before the click, so that the search below looks past the frames logged
            // earlier.
            const int mark = sim.lineCount();
            window.pageContainerWidget()->basicPage()->findChild<QPushButton *>(QStringLiteral("pushButtonHexaRotorV"))->click();
            SimProcess::waitFor([&] {
                for (const SimProcess::HostFrame &f : sim.hostFrames(mark)) {
                    if (f.head == SubframeHead::Upload3)
                        return true;
                }
                return false;
            }, 15000);
            // The simulator still receives frames but drops its answers, so the link seems dead
            // while the terminal stays open.
            sim.send(QStringLiteral("silence on"));
            // Answers stay off until the program has noticed the loss; turned on sooner, the link
            // might simply carry on.
            SimProcess::waitFor([&] { return !window.vexlink()->isConnected(); }, 15000);
            sim.send(QStringLiteral("silence off"));
            // Nothing presses Connect again: the program is expected to reconnect and read the
            // whole block by itself.
            SimProcess::waitFor([&] { return window.vexlink()->blockReadState() == BlockRead::Whole; }, 15000);
            SimProcess::waitFor([] { return false; }, 300);
            file = QStringLiteral("%1/mainwindow_uploadcut_%2.png").arg(outDir, lang);
            window.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }

        // Qt's own texts the user meets: a message box's button and a read-only field's menu.
        QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("<font color = 'red'>Quellan-M</font>"),
                        QMessageBox::Ok);
        // show() returns at once, where exec() would wait for a user to close the box.
        box.show();
        file = QStringLiteral("%1/messagebox_%2.png").arg(outDir, lang);
        box.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        auto *edit = window.findChild<QLineEdit *>(QStringLiteral("lineEditCHA"));
        // The caller owns this menu, hence the delete once its picture is taken.
        QMenu *menu = edit->createStandardContextMenu();
        menu->show();
        file = QStringLiteral("%1/fieldmenu_%2.png").arg(outDir, lang);
        menu->grab().save(file);
        std::printf("%s\n", qPrintable(file));
        delete menu;
    }
    return status;
}
