#pragma once

#include "PendingPage.h"

class QTabWidget;

// Row 2 of the page stack until the advanced settings page is built: six (hidden) tabs and the live-display
// slot of that page.
class PendingAdvancedPage : public PendingPage
{
    Q_OBJECT

public:
    PendingAdvancedPage(QWidget *parent, Vexlink *link);
    ~PendingAdvancedPage() override;

    void setCurrentTab(int index);

public Q_SLOTS:
    void updateTelemetryInfo();

private:
    QTabWidget *tabWidget;
};

// Stands in for the real page of its row until that page is built.
using AdvanceSettingPage = PendingAdvancedPage;
