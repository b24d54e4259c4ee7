/*
 * Turns Return and Enter in the watched spin boxes into an upload request, which sets the link's
 * subframe head to Upload1.
 */
#include "BlockUpload.h"

#include "EditGate.h"
#include "Vexlink.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>

BlockUpload::BlockUpload(Vexlink *link, QObject *parent)
    : QObject(parent)
    , link(link)
{
}

void BlockUpload::request()
{
    // The gate answers true for a null link, so the link has to be tested first.
    if (link && EditGate::allowChange(link))
        link->setSubframeHead(SubframeHead::Upload1);
}

void BlockUpload::uploadOnEnter(QAbstractSpinBox *box)
{
    box->installEventFilter(this);
}

bool BlockUpload::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            request();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
