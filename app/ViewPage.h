#pragma once

#include <QWidget>

class ClickedLabel;
class Vexlink;

namespace Ui {
class ViewPage;
}

// The summary page, row 0 of the page stack: the main settings of the parameter block as read-only texts,
// the live battery voltage and the first five RC channels. Every value is a link to the page and tab on
// which that setting is edited.
class ViewPage : public QWidget
{
    Q_OBJECT

public:
    ViewPage(QWidget *parent, Vexlink *link);
    ~ViewPage() override;

    // Refills the value labels from uavParam while the controller is connected.
    void updateParameterInfo();

Q_SIGNALS:
    void changeListWidgetSignal(int index);

public Q_SLOTS:
    void goToAircraftPage();
    void goToMountingPage();
    void goToRcPage();
    void goToChannelMappingPage();
    void goToGainPage();
    void goToMotorPage();
    void goToFailSafePage();
    void goToIOCPage();
    void goToVoltagePage();
    void updateTelemetryInfo();

private:
    void goToPage(int row, int tab);

    Vexlink *link;
    Ui::ViewPage *ui;
};
