// Values the pages do not know, in the whole window against the simulated controller with answers 30-80 ms
// late: a controller whose airframe and motor idle level are outside the pages' sets (erased, or newer than
// this program) follows one whose values the pages showed. No page keeps the earlier choice marked, the
// summary names the numbers in the user's language, and an edit of another field sends the unknown values
// back unchanged.

#include "AdvanceSettingPage.h"
#include "AssistantTestSupport.h"
#include "ConfigureSettingPage.h"
#include "SimProcess.h"
#include "SysIni.h"
#include "Vexlink.h"
#include "ViewPage.h"
#include "WidgetTestHelpers.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "toolWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace AssistantTest;

namespace {

constexpr int ModelTypeOffset = 0x34;
constexpr int MotorIdleOffset = 0x2B;
constexpr int InstallationOffset = 0x37;

// The checked ones of the buttons named `prefix` + each of `names`.
QStringList checkedButtons(QWidget *page, const char *prefix, const QStringList &names)
{
    QStringList checked;
    for (const QString &name : names) {
        const QString objectName = QLatin1String(prefix) + name;
        if (childNamed<QPushButton>(page, objectName.toLatin1().constData())->isChecked())
            checked << name;
    }
    return checked;
}

const QStringList Airframes = {
    QStringLiteral("QuadRotorI"), QStringLiteral("QuadRotorX"), QStringLiteral("HexaRotorI"),
    QStringLiteral("HexaRotorIY"), QStringLiteral("HexaRotorV"), QStringLiteral("HexaRotorY"),
    QStringLiteral("OctoRotorI"), QStringLiteral("OctoRotorV"), QStringLiteral("OctoRotorX"),
};
const QStringList IdleLevels = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5")};

} // namespace

class tst_UnknownValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { writeSysIni({}); }
    void unknownValuesShowNoChoice_data();
    void unknownValuesShowNoChoice();
};

void tst_UnknownValues::unknownValuesShowNoChoice_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("octoX");
    QTest::addColumn<QString>("recommended");
    QTest::addColumn<QString>("unknownAirframe");
    QTest::addColumn<QString>("unknownIdle");
    QTest::newRow("English") << 0 << "Octo-rotor X" << "Recommanded" << "Unknown (5)" << "Unknown (9)";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("八旋翼 X") << QString::fromUtf8("推荐")
                             << QString::fromUtf8("未知 (5)") << QString::fromUtf8("未知 (9)");
}

void tst_UnknownValues::unknownValuesShowNoChoice()
{
    QFETCH(int, language);
    QFETCH(QString, octoX);
    QFETCH(QString, recommended);
    QFETCH(QString, unknownAirframe);
    QFETCH(QString, unknownIdle);

    SimProcess sim({QStringLiteral("--quiet")});
    QVERIFY(sim.isRunning());
    QVERIFY(sim.send(QStringLiteral("late 30 80")));
    QVERIFY(sim.send(QStringLiteral("poke %1 %2").arg(ModelTypeOffset).arg(int(ModelType::OctoRotorX))));
    QVERIFY(sim.send(QStringLiteral("poke %1 %2").arg(MotorIdleOffset).arg(int(MotorIdleLevel::Recommended))));
    qputenv("QUELLAN_EXTRA_PORTS", sim.ptyPath().toLocal8Bit());
    writeSysIni({{SysIni::LangKey, language}, {SysIni::PortKey, sim.ptyPath()}});

    auto window = std::make_unique<mainWidget>(nullptr);
    window->show();
    toolWidget *bar = window->connectionBarWidget();
    contentWidget *pages = window->pageContainerWidget();
    ConfigureSettingPage *basic = pages->basicPage();
    AdvanceSettingPage *advanced = pages->advancedPage();
    ViewPage *summary = pages->summaryPage();
    auto summaryText = [&](const char *label) { return childNamed<QLabel>(summary, label)->text(); };
    QTRY_COMPARE(window->vexlink()->getPortName(), sim.ptyPath());

    // Connects and waits until the block has been read whole. Answers later than the polling period make
    // the link ask for the last piece more than once, so one read may raise parametersChanged() twice.
    QSignalSpy downloaded(window->vexlink(), &Vexlink::parametersChanged);
    auto connectAndRead = [&] {
        const int before = downloaded.count();
        QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);
        return SimProcess::waitFor([&] {
            return window->vexlink()->polling().downloadComplete() && downloaded.count() > before;
        }, 20000);
    };

    // The first controller: its airframe and idle level are marked and named.
    QVERIFY(connectAndRead());
    QCOMPARE(checkedButtons(basic, "pushButton", Airframes), QStringList(QStringLiteral("OctoRotorX")));
    QCOMPARE(checkedButtons(advanced, "pushButtonMotorIdelSpeedLevel", IdleLevels), QStringList(QStringLiteral("3")));
    QCOMPARE(summaryText("labelTextModelType"), octoX);
    QCOMPARE(summaryText("labelTextMotorIdleSpeed"), recommended);

    // Another controller, whose values the pages do not know, on the same port. The user looks at the pages
    // first: no answer of the first conversation is still on its way.
    QVERIFY(waitForTelemetry(window->vexlink(), 2));
    QTest::mouseClick(bar->pushButtonConnect, Qt::LeftButton);  // Disconnect
    QVERIFY(sim.send(QStringLiteral("poke %1 5").arg(ModelTypeOffset)));
    QVERIFY(sim.send(QStringLiteral("poke %1 9").arg(MotorIdleOffset)));
    QVERIFY(connectAndRead());
    QCOMPARE(int(uavParam.modelType), 5);
    QCOMPARE(int(uavParam.motorIdel), 9);

    for (int row = 0; row < 3; ++row) {
        bar->listWidgetPage->setCurrentRow(row);  // a page switch refreshes the pages again
        QVERIFY(checkedButtons(basic, "pushButton", Airframes).isEmpty());
        QVERIFY(checkedButtons(advanced, "pushButtonMotorIdelSpeedLevel", IdleLevels).isEmpty());
        QCOMPARE(summaryText("labelTextModelType"), unknownAirframe);
        QCOMPARE(summaryText("labelTextMotorIdleSpeed"), unknownIdle);
    }
    // The summary's texts fit their labels as the window lays them out.
    bar->listWidgetPage->setCurrentRow(0);
    for (const char *label : {"labelTextModelType", "labelTextMotorIdleSpeed"}) {
        auto *l = childNamed<QLabel>(summary, label);
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(), label);
    }

    // An edit of another field goes up with the whole block: the unknown values go back as they were.
    bar->listWidgetPage->setCurrentRow(1);
    basic->setCurrentTab(1);
    QSignalSpy uploaded(window->vexlink(), &Vexlink::parametersUploadedOk);
    QTest::mouseClick(childNamed<QPushButton>(basic, "pushButtonMountingForward"), Qt::LeftButton);
    QVERIFY(uploaded.wait(20000));
    const QByteArray image = sim.image();
    QCOMPARE(int(qint8(image.at(InstallationOffset))), int(MountOrientation::Forward));
    QCOMPARE(int(qint8(image.at(ModelTypeOffset))), 5);
    QCOMPARE(int(qint8(image.at(MotorIdleOffset))), 9);
    QVERIFY(checkedButtons(basic, "pushButton", Airframes).isEmpty());

    window.reset();
}

QTEST_MAIN(tst_UnknownValues)
#include "tst_unknownvalues.moc"
