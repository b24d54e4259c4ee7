// The page container: the stack, telemetry routing to the page on screen, the refresh of all pages, the
// relays, and the upload after a loaded parameter file.

#include "AssistantTestSupport.h"
#include "SimProcess.h"
#include "Vexlink.h"
#include "contentWidget.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// A link that can say how many slots hear its telemetry.
class ProbeLink : public Vexlink
{
public:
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
    void everySwitchRefreshesAllPagesInOrder();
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

// The stand-in page of `row`, or null once the real page holds that row (its calls cannot be counted).
static PendingPage *pendingPage(contentWidget &container, int row)
{
    return qobject_cast<PendingPage *>(container.pageStack()->widget(row));
}

// At most one page hears telemetry, once: the page on screen, if it has a live display.
void tst_ContentWidget::telemetryFollowsThePageOnScreen()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    PageList pages;
    QCOMPARE(link.telemetryReceivers(), 1);  // the summary page, though it connects itself too

    const struct
    {
        int row;
        QList<int> after;  // telemetry calls of rows 1, 2, 3 after one emission
    } steps[] = {
        {1, {1, 0, 0}}, {2, {1, 1, 0}}, {1, {2, 1, 0}}, {3, {2, 1, 1}}, {4, {2, 1, 1}}, {0, {2, 1, 1}},
    };
    for (const auto &s : steps) {
        container.changePage(pages.item(s.row), nullptr);
        QCOMPARE(container.pageStack()->currentIndex(), s.row);
        QCOMPARE(link.telemetryReceivers(), s.row == 4 ? 0 : 1);
        Q_EMIT link.telemetryChanged();
        for (int row = 1; row <= 3; ++row) {
            if (PendingPage *page = pendingPage(container, row))
                QCOMPARE(page->telemetryCount(), s.after.at(row - 1));
        }
    }
    // The summary page is connected again, exactly once.
    QVERIFY(QObject::disconnect(&link, &Vexlink::telemetryChanged, container.summaryPage(),
                                &ViewPage::updateTelemetryInfo));
    QCOMPARE(link.telemetryReceivers(), 0);
}

void tst_ContentWidget::everySwitchRefreshesAllPagesInOrder()
{
    ProbeLink link;
    contentWidget container(nullptr, &link);
    PageList pages;
    for (int row : {2, 4, 0}) {
        QMap<int, int> before;
        for (int r = 1; r < 5; ++r) {
            if (PendingPage *page = pendingPage(container, r))
                before[r] = page->refreshCount();
        }
        container.changePage(pages.item(row), pages.item(0));
        quint64 previous = 0;
        for (int r = 1; r < 5; ++r) {
            PendingPage *page = pendingPage(container, r);
            if (!page)
                continue;
            QCOMPARE(page->refreshCount(), before.value(r) + 1);
            QVERIFY2(page->lastRefreshSerial() > previous, "pages refreshed out of stack order");
            previous = page->lastRefreshSerial();
        }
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
    container.changePage(pages.item(2), nullptr);
    PendingPage *update = pendingPage(container, 4);
    const int refreshes = update ? update->refreshCount() : 0;
    container.changePage(nullptr, nullptr);
    QCOMPARE(container.pageStack()->currentIndex(), 2);
    QCOMPARE(link.telemetryReceivers(), 1);
    if (update)
        QCOMPARE(update->refreshCount(), refreshes);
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
        PendingPage *tools = pendingPage(container, 3);
        const int refreshes = tools ? tools->refreshCount() : 0;
        QSignalSpy uploaded(link, &Vexlink::parametersUploadedOk);
        uavParam.modelType = ModelType::HexaRotorY;
        const int from = sim.lineCount();
        Q_EMIT container.toolsPage()->configurationLoaded();
        if (tools)
            QCOMPARE(tools->refreshCount(), refreshes + 1);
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
