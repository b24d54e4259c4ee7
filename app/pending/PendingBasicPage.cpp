/*
 * Keeps a tab choice in a hidden five-tab widget and hands live-display calls to the base class's
 * counter.
 */
#include "PendingBasicPage.h"

#include <QTabWidget>

PendingBasicPage::PendingBasicPage(QWidget *parent, Vexlink *link)
    : PendingPage(parent, link)
    , tabWidget(new QTabWidget(this))
{
    // The name lets findChild reach this private widget.
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    for (int i = 0; i < 5; ++i)
        tabWidget->addTab(new QWidget(tabWidget), QString());
    tabWidget->hide();
}

PendingBasicPage::~PendingBasicPage() = default;

void PendingBasicPage::setCurrentTab(int index)
{
    tabWidget->setCurrentIndex(index);
}

void PendingBasicPage::updateTelemetryInfo()
{
    countTelemetry();
}
