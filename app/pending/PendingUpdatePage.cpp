/*
 * Passes parent and link to the base class and adds no behaviour.
 */
#include "PendingUpdatePage.h"

PendingUpdatePage::PendingUpdatePage(QWidget *parent, Vexlink *link)
    : PendingPage(parent, link)
{
}

PendingUpdatePage::~PendingUpdatePage() = default;
