/*
 * Keeps a tab choice in a hidden six-tab widget and hands live-display calls to the base class's
 * counter.
 */
#include "PendingAdvancedPage.h"

#include <QTabWidget>

PendingAdvancedPage::PendingAdvancedPage(QWidget *parent, Vexlink *link)
    : PendingPage(parent, link)
    , tabWidget(new QTabWidget(this))
{
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    for (int i = 0; i < 6; ++i)
        tabWidget->addTab(new QWidget(tabWidget), QString());
    tabWidget->hide();
}

PendingAdvancedPage::~PendingAdvancedPage() = default;

void PendingAdvancedPage::setCurrentTab(int index)
{
    // With six tabs, 0 to 5 are taken; -1 or 6 leaves the current tab as it is.
    if (index >= 0 && index < tabWidget->count())
        tabWidget->setCurrentIndex(index);
}

void PendingAdvancedPage::updateTelemetryInfo()
{
    countTelemetry();
}
