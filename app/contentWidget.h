#pragma once

#include "ViewPage.h"

// Rows 1 to 4 of the page stack.
#include "ConfigureSettingPage.h"
#include "AdvanceSettingPage.h"
#include "ToolSettingPage.h"
#include "updatesettingpage.h"

#include <QWidget>

class QListWidgetItem;
class QStackedWidget;
class Vexlink;

// The page container between the connection bar and the status bar: the background, the program's style
// sheet, the stack of the five pages, the routing of the link's telemetry to the page on screen, the
// refresh of all pages from the parameter block, and the relays of page signals to the main window.
class contentWidget : public QWidget
{
    Q_OBJECT

public:
    contentWidget(QWidget *parent, Vexlink *link);
    ~contentWidget() override;

    QStackedWidget *pageStack() const { return stackedWidget; }
    ViewPage *summaryPage() const { return viewPage; }
    ConfigureSettingPage *basicPage() const { return configureSettingPage; }
    AdvanceSettingPage *advancedPage() const { return advanceSettingPage; }
    ToolSettingPage *toolsPage() const { return toolSettingPage; }
    updatesettingpage *updatePage() const { return updateSettingPage; }

Q_SIGNALS:
    void changeListWidgetSignal(int index);
    void noticeStatusChanged(QString str);
    void displayCloseCOMPort();

public Q_SLOTS:
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);
    void updateAllPages();
    void configurationLoaded();

private:
    void disconnectTelemetry();

    Vexlink *link = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    ViewPage *viewPage = nullptr;
    ConfigureSettingPage *configureSettingPage = nullptr;
    AdvanceSettingPage *advanceSettingPage = nullptr;
    updatesettingpage *updateSettingPage = nullptr;
    ToolSettingPage *toolSettingPage = nullptr;
};
