// The page container: the stack, telemetry routing to the page on screen, the refresh of all pages, the
// relays, and the upload after a loaded parameter file.

#include "AssistantTestSupport.h"
#include "SimProcess.h"
#include "Vexlink.h"
#include "contentWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// A link that can say how many slots hear its telemetry. It says it is connected, so that the summary
// page shows the block when it is refreshed.
class ProbeLink : public Vexlink
{
public:
    ProbeLink() { connected = true; }
    int telemetryReceivers() const { return receivers(SIGNAL(telemetryChanged())); }
};

// A page list like the connection bar's, to drive changePage() as the main window does.
struct PageList
{
    QListWidget list;
    PageList()
    {
        for (int row = 0; row < 5; ++row)
            list.addItem(QString::number(row));
    }
    QListWidgetItem *item(int row) { return list.item(row); }
};

} // namespace

class tst_ContentWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stackHoldsTheFivePages();
    void telemetryFollowsThePageOnScreen();
    void everySwitchRefreshesThePages();
    void nullItemsChangeNothing();
    void relays();
    void loadedConfigurationIsUploaded();
};

void tst_ContentWidget::stackHoldsTheFivePages()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    QStackedWidget *stack = container.pageStack();
    QVERIFY(stack);
    QCOMPARE(stack->count(), 5);
    QCOMPARE(stack->widget(0), container.summaryPage());
    QCOMPARE(stack->widget(1), container.basicPage());
    QCOMPARE(stack->widget(2), container.advancedPage());
    QCOMPARE(stack->widget(3), container.toolsPage());
    QCOMPARE(stack->widget(4), container.updatePage());
    QCOMPARE(stack->currentIndex(), 0);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(stack->widget(row)->parentWidget(), stack);
    QVERIFY(container.styleSheet().contains(QLatin1String("horizontalSliderCHU")));
    QVERIFY(container.autoFillBackground());
}

// True when `page` hears the link's telemetry; the connection is left as it was found.
template <typename Page>
static bool hearsTelemetry(Vexlink *link, Page *page)
{
    if (!QObject::disconnect(link, &Vexlink::telemetryChanged, page, &Page::updateTelemetryInfo))
        return false;
    QObject::connect(link, &Vexlink::telemetryChanged, page, &Page::updateTelemetryInfo);
    return true;
}

static QString shownModelType(contentWidget &container)
{
    return container.summaryPage()->findChild<QLabel *>(QStringLiteral("labelTextModelType"))->text();
}

// At most one page hears telemetry, once: the page on screen, if it has a live display.
void tst_ContentWidget::telemetryFollowsThePageOnScreen()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    PageList pages;
    QCOMPARE(link.telemetryReceivers(), 1);  // the summary page, though it connects itself too

    for (int row : {1, 2, 1, 3, 4, 0}) {
        container.changePage(pages.item(row), nullptr);
        QCOMPARE(container.pageStack()->currentIndex(), row);
        QCOMPARE(link.telemetryReceivers(), row == 4 ? 0 : 1);
        QCOMPARE(hearsTelemetry(&link, container.summaryPage()), row == 0);
        QCOMPARE(hearsTelemetry(&link, container.basicPage()), row == 1);
        QCOMPARE(hearsTelemetry(&link, container.advancedPage()), row == 2);
        QCOMPARE(hearsTelemetry(&link, container.toolsPage()), row == 3);
    }
    // The summary page is connected again, exactly once.
    QVERIFY(QObject::disconnect(&link, &Vexlink::telemetryChanged, container.summaryPage(),
                                &ViewPage::updateTelemetryInfo));
    QCOMPARE(link.telemetryReceivers(), 0);
}

// Every switch refreshes the pages from the block, whichever page comes on screen.
void tst_ContentWidget::everySwitchRefreshesThePages()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    PageList pages;
    const struct
    {
        int row;
        ModelType::Value type;
        const char *shown;
    } steps[] = {
        {2, ModelType::HexaRotorY, "Hexa-rotor Y"},
        {4, ModelType::OctoRotorI, "Octo-rotor I"},
        {0, ModelType::QuadRotorX, "Quad-rotor X"},
    };
    for (const auto &s : steps) {
        uavParam.modelType = s.type;
        container.changePage(pages.item(s.row), pages.item(0));
        QCOMPARE(shownModelType(container), QLatin1String(s.shown));
    }
    // The previous item stands in for a missing current one.
    container.changePage(nullptr, pages.item(3));
    QCOMPARE(container.pageStack()->currentIndex(), 3);
}

void tst_ContentWidget::nullItemsChangeNothing()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    PageList pages;
    uavParam.modelType = ModelType::HexaRotorV;
    container.changePage(pages.item(2), nullptr);
    uavParam.modelType = ModelType::OctoRotorX;
    container.changePage(nullptr, nullptr);
    QCOMPARE(container.pageStack()->currentIndex(), 2);
    QCOMPARE(link.telemetryReceivers(), 1);
    QCOMPARE(shownModelType(container), QStringLiteral("Hexa-rotor V"));
}

void tst_ContentWidget::relays()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    QSignalSpy notices(&container, &contentWidget::noticeStatusChanged);
    QSignalSpy portTaken(&container, &contentWidget::displayCloseCOMPort);
    QSignalSpy rows(&container, &contentWidget::changeListWidgetSignal);

    Q_EMIT container.basicPage()->noticeStatusChanged(QStringLiteral("Calibrate RC now..."));
    Q_EMIT container.toolsPage()->noticeStatusChanged(QStringLiteral("Calibrate gyroscope now..."));
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Calibrate RC now..."));
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Calibrate gyroscope now..."));

    Q_EMIT container.updatePage()->displayCloseCOMPort();
    QCOMPARE(portTaken.count(), 1);

    Q_EMIT container.summaryPage()->changeListWidgetSignal(2);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 2);
}

// A parameter file loaded on the tools page refreshes every page and uploads the whole block.
void tst_ContentWidget::loadedConfigurationIsUploaded()
{
    SimProcess sim;
    QVERIFY(sim.isRunning());
    Vexlink *link = Vexlink::createClass();
    QVERIFY(AssistantTest::connectToSim(link, sim));
    {
        contentWidget container(nullptr, link);
        QSignalSpy uploaded(link, &Vexlink::parametersUploadedOk);
        uavParam.modelType = ModelType::HexaRotorY;
        const int from = sim.lineCount();
        Q_EMIT container.toolsPage()->configurationLoaded();
        QCOMPARE(shownModelType(container), QStringLiteral("Hexa-rotor Y"));
        QVERIFY(uploaded.wait(20000));
        QList<int> heads;
        for (const SimProcess::HostFrame &f : sim.hostFrames(from)) {
            if (SubframeHead::isUpload(quint8(f.head)) && !heads.contains(f.head))
                heads << f.head;
        }
        QCOMPARE(heads.size(), 14);
        QCOMPARE(quint8(sim.image().at(offsetof(UavParamBlock, modelType))), quint8(ModelType::HexaRotorY));
    }
    Vexlink::destroyClass(link);
}

QTEST_MAIN(tst_ContentWidget)
#include "tst_contentwidget.moc"
