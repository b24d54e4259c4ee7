/*
 * Adds a live-display slot that only raises the base class's telemetry counter.
 */
#include "PendingToolsPage.h"

PendingToolsPage::PendingToolsPage(QWidget *parent, Vexlink *link)
    : PendingPage(parent, link)
{
}

PendingToolsPage::~PendingToolsPage() = default;

void PendingToolsPage::updateTelemetryInfo()
{
    countTelemetry();
}
