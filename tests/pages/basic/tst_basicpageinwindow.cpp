// The basic configuration page in the main window, against the simulated controller: it fills itself
// after the download, hears the telemetry while it is shown, its edits reach the controller and the
// summary page, and its notices reach the status bar.

#include "AssistantTestSupport.h"
#include "ConfigureSettingPage.h"
#include "ModalDriver.h"
#include "WidgetTestHelpers.h"
#include "SimProcess.h"
#include "Vexlink.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace AssistantTest;

class tst_BasicPageInWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void session();
};

void tst_BasicPageInWindow::session()
{
    SimProcess sim;
    QVERIFY(sim.isRunning());
    qputenv("QUELLAN_EXTRA_PORTS", sim.ptyPath().toLocal8Bit());
    writeSysIni({});
    QVERIFY(sim.send(QStringLiteral("rc 0 45")));

    auto window = std::make_unique<mainWidget>(nullptr);
    window->show();
    toolWidget *bar = window->connectionBarWidget();
    statusWidget *status = window->statusBarWidget();
    ConfigureSettingPage *page = window->pageContainerWidget()->basicPage();
    QVERIFY(page);

    bar->comboBoxPort->setCurrentText(sim.ptyPath());
    QTRY_COMPARE(window->vexlink()->getPortName(), sim.ptyPath());
    QSignalSpy downloaded(window->vexlink(), &Vexlink::parametersChanged);
    QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.count() >= 1, 20000);
    QVERIFY(childNamed<QPushButton>(page, "pushButtonQuadRotorX")->isChecked());

    // Shown through the page list, the page follows the sticks.
    bar->listWidgetPage->setCurrentRow(1);
    page->setCurrentTab(4);
    QTRY_COMPARE_WITH_TIMEOUT(childNamed<QLineEdit>(page, "lineEditA")->text(), QStringLiteral("45"), 20000);

    // An airframe chosen here reaches the controller and the summary page.
    QSignalSpy uploaded(window->vexlink(), &Vexlink::parametersUploadedOk);
    page->setCurrentTab(0);
    QTest::mouseClick(childNamed<QPushButton>(page, "pushButtonOctoRotorV"), Qt::LeftButton);
    QVERIFY(uploaded.wait(20000));
    QCOMPARE(quint8(sim.image().at(0x34)), quint8(ModelType::OctoRotorV));
    bar->listWidgetPage->setCurrentRow(0);
    QCOMPARE(childNamed<QLabel>(window->pageContainerWidget()->summaryPage(), "labelTextModelType")->text(),
             QStringLiteral("Octo-rotor V"));

    // The calibration's notice shows in the status bar, then the controller's answer.
    bar->listWidgetPage->setCurrentRow(1);
    page->setCurrentTab(4);
    ModalDriver driver;
    driver.expect(QStringLiteral("DialogCalibRcNotice"), [](QDialog *d) { ModalDriver::click(d, "pushButtonOK"); });
    QTest::mouseClick(childNamed<QPushButton>(page, "pushButtonCalib"), Qt::LeftButton);
    QVERIFY(driver.allHandled());
    QCOMPARE(status->messageText(), QStringLiteral("Calibrate RC neu. point..."));
    QTRY_COMPARE_WITH_TIMEOUT(status->messageText(), QStringLiteral("Start calibrate RC scale..."), 20000);
    QTest::mouseClick(childNamed<QPushButton>(page, "pushButtonCalib"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->messageText(), QStringLiteral("Stop calibrate RC scale OK"), 20000);

    window.reset();
    writeSysIni({});
}

QTEST_MAIN(tst_BasicPageInWindow)
#include "tst_basicpageinwindow.moc"
