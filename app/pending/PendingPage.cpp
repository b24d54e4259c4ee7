/*
 * Counts the refreshes of each page and numbers them in one sequence shared by all pages.
 */
#include "PendingPage.h"

namespace {
quint64 g_refreshSerial = 0;
}

PendingPage::PendingPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
{
}

PendingPage::~PendingPage() = default;

void PendingPage::updateParameterInfo()
{
    ++refreshes;
    refreshSerial = ++g_refreshSerial;
}
