// The tools page in the page container, against the simulated controller on a pseudo-terminal: what the
// controller receives byte for byte after an import or a restore of the defaults, when the calibration
// commands reach it, and the read-outs of its telemetry.

#include "AssistantTestSupport.h"
#include "DefaultParameterSet.h"
#include "Language.h"
#include "ParameterFile.h"
#include "SimProcess.h"
#include "ToolSettingPage.h"
#include "BlockTestHelpers.h"
#include "Vexlink.h"
#include "contentWidget.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int Patience = 20000;  // ms; generous for the sanitizer build on a busy machine

// Answers the next modal dialog of class `className` by `act`.
void onNext(const char *className, std::function<void(QWidget *)> act)
{
    AssistantTest::onModal([=](QWidget *w) {
        if (!w->inherits(className))
            return false;
        act(w);
        return true;
    }, Patience);
}

void chooseFile(const QString &path)
{
    onNext("QFileDialog", [path](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

void clickInDialog(const char *className, const char *button)
{
    onNext(className, [button](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

} // namespace

class tst_ToolsPageSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    Vexlink *link = nullptr;
    std::unique_ptr<contentWidget> container;
    QListWidget pageList;
    QTemporaryDir dir;

    ToolSettingPage *page() { return container->toolsPage(); }
    void click(const char *button)
    {
        QTest::mouseClick(page()->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    QString readOut(const char *name) { return page()->findChild<QLineEdit *>(QLatin1String(name))->text(); }
    bool uploaded(QSignalSpy &spy) { return spy.count() > 0 || spy.wait(Patience); }
    // The frames the controller received since log line `mark` that carried `command`.
    int framesWithCommand(int mark, int command)
    {
        int n = 0;
        for (const SimProcess::HostFrame &f : sim->hostFrames(mark))
            n += f.command == command;
        return n;
    }
    bool waitFrames(int mark, int count)
    {
        return SimProcess::waitFor([&] { return sim->hostFrames(mark).size() >= count; }, Patience);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void blockTravelsThroughAFileAndBack();
    void refusedFileSendsNothing();
    void calibrationCommands();
    void readOutsOfTelemetry();
};

void tst_ToolsPageSim::initTestCase()
{
    QVERIFY(dir.isValid());
    g_language = Language::English;
    sim = std::make_unique<SimProcess>();
    QVERIFY(sim->isRunning());
    link = Vexlink::createClass();
    QVERIFY(AssistantTest::connectToSim(link, *sim));
    container = std::make_unique<contentWidget>(nullptr, link);
    QVERIFY(page());
    for (int row = 0; row < 5; ++row)
        pageList.addItem(QString::number(row));
    container->changePage(pageList.item(3), nullptr);
    QCOMPARE(container->pageStack()->currentWidget(), page());
    container->show();
}

void tst_ToolsPageSim::cleanupTestCase()
{
    container.reset();
    if (link)
        Vexlink::destroyClass(link);
    sim.reset();
}

// The controller's block goes into a file; after the defaults have replaced it, importing the file puts
// the same 210 bytes back into the controller, and every page shows them.
void tst_ToolsPageSim::blockTravelsThroughAFileAndBack()
{
    const QByteArray original = sim->image();
    QCOMPARE(original.size(), 210);
    QCOMPARE(blockBytes(uavParam), original);

    const QString file = dir.filePath(QStringLiteral("controller.conf"));
    chooseFile(dir.filePath(QStringLiteral("controller")));
    click("pushButtonExportParameters");
    UavParamBlock fromFile = {};
    QVERIFY(ParameterFile::read(file, fromFile).ok());
    QCOMPARE(blockBytes(fromFile), original);

    // Restore the defaults: uploaded at once, no question.
    QSignalSpy uploads(link, &Vexlink::parametersUploadedOk);
    click("pushButtonRestoreDefaultSettings");
    QVERIFY(uploaded(uploads));
    UavParamBlock defaults;
    DefaultParameterSet::fill(defaults);
    QCOMPARE(sim->image(), blockBytes(defaults));
    QVERIFY(sim->image() != original);
    // The summary page shows the defaults once the user turns to it.
    auto *modelType = container->summaryPage()->findChild<QLabel *>(QStringLiteral("labelTextModelType"));
    container->changePage(pageList.item(0), nullptr);
    QCOMPARE(modelType->text(), QStringLiteral("Quad-rotor X"));
    container->changePage(pageList.item(3), nullptr);

    // Import: the container refreshes every page and uploads the whole block.
    uploads.clear();
    QSignalSpy loaded(page(), &ToolSettingPage::configurationLoaded);
    chooseFile(file);
    click("pushButtonImportParameters");
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(blockBytes(uavParam), original);
    QVERIFY(uploaded(uploads));
    QCOMPARE(sim->image(), original);
    const int shownType = qint8(original.at(offsetof(UavParamBlock, modelType)));
    if (shownType == ModelType::QuadRotorX)
        QCOMPARE(modelType->text(), QStringLiteral("Quad-rotor X"));
    else
        QVERIFY(modelType->text() != QStringLiteral("Quad-rotor X"));
}

void tst_ToolsPageSim::refusedFileSendsNothing()
{
    const QByteArray before = sim->image();
    const QString file = dir.filePath(QStringLiteral("hostile.conf"));
    QVERIFY(ParameterFile::write(file, uavParam).ok());
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("var52"), QStringLiteral("300"));  // model type
    }
    const int mark = sim->lineCount();
    chooseFile(file);
    onNext("QMessageBox", [](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); });
    click("pushButtonImportParameters");
    QVERIFY(waitFrames(mark, 30));
    for (const SimProcess::HostFrame &f : sim->hostFrames(mark))
        QVERIFY2(!SubframeHead::isUpload(quint8(f.head)), "a refused file was uploaded");
    QCOMPARE(sim->image(), before);
    QCOMPARE(blockBytes(uavParam), before);
}

// A calibration command goes out only after "Yes"; the notice reaches the container's relay.
void tst_ToolsPageSim::calibrationCommands()
{
    QSignalSpy notices(container.get(), &contentWidget::noticeStatusChanged);
    int mark = sim->lineCount();
    clickInDialog("CalibWarningDialog", "pushButtonNo");
    click("pushButtonCalibGyro");
    clickInDialog("CalibWarningDialog", "pushButtonYes");
    click("pushButtonCalibSensor");
    QVERIFY(SimProcess::waitFor([&] { return framesWithCommand(mark, LinkCommand::CalibAccelerometer) > 0; },
                                Patience));
    QVERIFY(waitFrames(mark, 20));
    QCOMPARE(framesWithCommand(mark, LinkCommand::CalibGyroscope), 0);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Calibrate accelerometer now..."));

    mark = sim->lineCount();
    clickInDialog("CalibWarningDialog", "pushButtonYes");
    click("pushButtonCalibGyro");
    QVERIFY(SimProcess::waitFor([&] { return framesWithCommand(mark, LinkCommand::CalibGyroscope) > 0; }, Patience));
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Calibrate gyroscope now..."));
}

// The read-outs follow the controller's telemetry while the page is on screen and keep their last values
// when the link is lost.
void tst_ToolsPageSim::readOutsOfTelemetry()
{
    QVERIFY(sim->send(QStringLiteral("diag 30 40 0 -4 0 981 1234 200")));
    QVERIFY(sim->send(QStringLiteral("attitude -123 45 3599")));
    QVERIFY(SimProcess::waitFor([&] { return readOut("lineEditCompass") == QLatin1String("200"); }, Patience));
    QVERIFY(AssistantTest::waitForTelemetry(link, 2));
    const struct
    {
        const char *edit;
        const char *text;
    } expected[] = {
        {"lineEditGyroX", "3.0"},  {"lineEditGyroY", "4.0"},     {"lineEditGyroZ", "0.0"},
        {"lineEditGyroMod", "5.0"}, {"lineEditAccX", "-0.0"},    {"lineEditAccY", "0.0"},
        {"lineEditAccZ", "9.8"},   {"lineEditAccMod", "9.8"},    {"lineEditPitch", "4.5"},
        {"lineEditRoll", "-12.3"}, {"lineEditHeading", "359.9"}, {"lineEditCompass", "200"},
        {"lineEditAltitude", "123.4"},
    };
    for (const auto &e : expected)
        QCOMPARE(readOut(e.edit), QLatin1String(e.text));

    // Another page on screen: the tools page hears no telemetry.
    container->changePage(pageList.item(4), nullptr);
    QVERIFY(sim->send(QStringLiteral("diag 10 0 0 0 0 0 0 7")));
    QVERIFY(AssistantTest::waitForTelemetry(link, 2));
    QCOMPARE(readOut("lineEditCompass"), QStringLiteral("200"));
    container->changePage(pageList.item(3), nullptr);
    QVERIFY(SimProcess::waitFor([&] { return readOut("lineEditCompass") == QLatin1String("7"); }, Patience));

    QVERIFY(sim->send(QStringLiteral("silence on")));
    QVERIFY(SimProcess::waitFor([&] { return !link->isConnected(); }, Patience));
    g_diagnosisInfo.compassError = 99;
    page()->updateTelemetryInfo();
    QCOMPARE(readOut("lineEditCompass"), QStringLiteral("7"));
    QCOMPARE(readOut("lineEditGyroX"), QStringLiteral("1.0"));
    QVERIFY(sim->send(QStringLiteral("silence off")));
}

QTEST_MAIN(tst_ToolsPageSim)
#include "tst_toolspagesim.moc"
