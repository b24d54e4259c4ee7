#pragma once

#include <QWidget>

class Vexlink;

// An empty page that holds a row of the page stack until the real page is built. It offers the page
// contract of its row and remembers how the container used it, so the container can be checked before
// the real pages exist.
class PendingPage : public QWidget
{
    Q_OBJECT

public:
    PendingPage(QWidget *parent, Vexlink *link);
    ~PendingPage() override;

    void updateParameterInfo();

    int refreshCount() const { return refreshes; }
    // Increases with every refresh of any pending page: tells the order in which pages were refreshed.
    quint64 lastRefreshSerial() const { return refreshSerial; }
    int telemetryCount() const { return telemetryUpdates; }

protected:
    void countTelemetry() { ++telemetryUpdates; }

    Vexlink *link;

private:
    int refreshes = 0;
    quint64 refreshSerial = 0;
    int telemetryUpdates = 0;
};
