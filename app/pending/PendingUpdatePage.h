#pragma once

#include "PendingPage.h"

// Row 4 of the page stack until the update page is built: the signal by which that page announces that it
// has taken the serial port. The update page has no live display.
class PendingUpdatePage : public PendingPage
{
    Q_OBJECT

public:
    PendingUpdatePage(QWidget *parent, Vexlink *link);
    ~PendingUpdatePage() override;

Q_SIGNALS:
    void displayCloseCOMPort();
};

// Stands in for the real page of its row until that page is built.
using updatesettingpage = PendingUpdatePage;
