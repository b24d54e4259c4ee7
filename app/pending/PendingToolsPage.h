#pragma once

#include "PendingPage.h"

// Row 3 of the page stack until the tools page is built: its two signals and its live-display slot.
class PendingToolsPage : public PendingPage
{
    Q_OBJECT

public:
    PendingToolsPage(QWidget *parent, Vexlink *link);
    ~PendingToolsPage() override;

Q_SIGNALS:
    void configurationLoaded();
    void noticeStatusChanged(QString str);

public Q_SLOTS:
    void updateTelemetryInfo();
};

// Stands in for the real page of its row until that page is built.
using ToolSettingPage = PendingToolsPage;
