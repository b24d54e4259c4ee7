/*
 * Builds the five pages into one stack and moves the telemetry connection as the user changes
 * pages. A list selection enters through changePage, which cuts the old connections, switches the
 * stack, connects the new row's page and refreshes all pages. If the style sheet cannot be opened,
 * construction ends early and the member pointers stay null, which the public slots check before
 * doing anything.
 */
#include "contentWidget.h"

#include "AppLog.h"
#include "EditGate.h"
#include "Vexlink.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Removes the connection from the link's telemetry signal to `page`.
template <typename Page>
void disconnectPageTelemetry(Vexlink *link, Page *page)
{
    // The pages share a slot name but no common base declaring it, so the template takes the slot
    // from each page's own class.
    QObject::disconnect(link, &Vexlink::telemetryChanged, page, &Page::updateTelemetryInfo);
}

template <typename Page>
void connectPageTelemetry(Vexlink *link, Page *page)
{
    // The unique flag rejects a duplicate, so ViewPage, which already connects itself in its
    // constructor, is not updated twice per signal.
    QObject::connect(link, &Vexlink::telemetryChanged, page, &Page::updateTelemetryInfo, Qt::UniqueConnection);
}

} // namespace

contentWidget::contentWidget(QWidget *parent, Vexlink *link)
    : QWidget(parent)
{
    QPalette pal;
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(QPixmap(QStringLiteral("://images/bg.png"))));
    setPalette(pal);
    setAutoFillBackground(true);

    QFile sheet(QStringLiteral("://QuellanRidorIdiruAssistant.qss"));
    if (!sheet.open(QIODevice::ReadOnly)) {
        // Without its style sheet the container stays an empty background: no link, no pages.
        qCWarning(lcApp) << "open app.qss no!";
        return;
    }
    setStyleSheet(QString::fromLatin1(sheet.readAll()));

    // The plain name means the parameter throughout this constructor. The member is set only after
    // the style sheet has opened.
    this->link = link;

    viewPage = new ViewPage(this, link);
    configureSettingPage = new ConfigureSettingPage(this, link);
    advanceSettingPage = new AdvanceSettingPage(this, link);
    toolSettingPage = new ToolSettingPage(this, link);
    updateSettingPage = new updatesettingpage(this, link);

    stackedWidget = new QStackedWidget(this);
    // The order of these calls fixes rows 0 to 4, on which changePage, ViewPage::goToPage and the
    // page list rely.
    stackedWidget->addWidget(viewPage);
    stackedWidget->addWidget(configureSettingPage);
    stackedWidget->addWidget(advanceSettingPage);
    stackedWidget->addWidget(toolSettingPage);
    stackedWidget->addWidget(updateSettingPage);

    auto *row = new QHBoxLayout;
    row->addWidget(stackedWidget, 1);
    auto *column = new QVBoxLayout;
    column->addLayout(row);
    setLayout(column);

    connect(viewPage, &ViewPage::changeListWidgetSignal, this, &contentWidget::changeListWidgetSignal);
    connect(toolSettingPage, &ToolSettingPage::configurationLoaded, this, &contentWidget::configurationLoaded);
    connect(toolSettingPage, &ToolSettingPage::noticeStatusChanged, this, &contentWidget::noticeStatusChanged);
    connect(configureSettingPage, &ConfigureSettingPage::noticeStatusChanged, this,
            &contentWidget::noticeStatusChanged);
    // The stack starts on row 0, so the summary page needs its telemetry before any selection is
    // made.
    if (link)
        connectPageTelemetry(link, viewPage);
    connect(updateSettingPage, &updatesettingpage::displayCloseCOMPort, this, &contentWidget::displayCloseCOMPort);
}

contentWidget::~contentWidget() = default;

void contentWidget::disconnectTelemetry()
{
    // Covers all four pages with a live display, since disconnecting one that is not connected
    // does nothing. The link must not be null; changePage checks that first.
    disconnectPageTelemetry(link, viewPage);
    disconnectPageTelemetry(link, configureSettingPage);
    disconnectPageTelemetry(link, advanceSettingPage);
    disconnectPageTelemetry(link, toolSettingPage);
}

void contentWidget::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (!stackedWidget || !link)
        return;
    // The list reports a null current item when nothing is selected any more; the previous item
    // then stands in.
    QListWidgetItem *item = current ? current : previous;
    if (!item || !item->listWidget())
        return;

    // Must precede the switch below, or the page being left would keep receiving telemetry.
    disconnectTelemetry();
    const int row = item->listWidget()->row(item);
    stackedWidget->setCurrentIndex(row);
    switch (row) {
    case 0:
        connectPageTelemetry(link, viewPage);
        break;
    case 1:
        connectPageTelemetry(link, configureSettingPage);
        break;
    case 2:
        connectPageTelemetry(link, advanceSettingPage);
        break;
    case 3:
        connectPageTelemetry(link, toolSettingPage);
        break;
    default:
        break;  // the update page has no live display
    }
    updateAllPages();
}

void contentWidget::updateAllPages()
{
    if (!stackedWidget)
        return;
    viewPage->updateParameterInfo();
    configureSettingPage->updateParameterInfo();
    advanceSettingPage->updateParameterInfo();
    toolSettingPage->updateParameterInfo();
    updateSettingPage->updateParameterInfo();
}

void contentWidget::configurationLoaded()
{
    // The null checks come first because the gate is handed the link. If the gate refuses, neither
    // the pages nor the link are touched.
    if (!stackedWidget || !link || !EditGate::allowChange(link))
        return;
    updateAllPages();
    link->setSubframeHead(SubframeHead::Upload1);
}
