#pragma once

#include "PendingPage.h"

class QTabWidget;

// Row 1 of the page stack until the basic configuration page is built: five (hidden) tabs, a notice signal
// and the live-display slot of that page.
class PendingBasicPage : public PendingPage
{
    Q_OBJECT

public:
    PendingBasicPage(QWidget *parent, Vexlink *link);
    ~PendingBasicPage() override;

    void setCurrentTab(int index);

Q_SIGNALS:
    void noticeStatusChanged(QString str);

public Q_SLOTS:
    void updateTelemetryInfo();

private:
    QTabWidget *tabWidget;
};

// Stands in for the real page of its row until that page is built.
using ConfigureSettingPage = PendingBasicPage;
