#pragma once

#include "QuellanVexlinkGlobal.h"

#include <QObject>

// What the link tells those who edit the parameter block, beside its own signals: how far the
// controller's block has been read (BlockRead, see LinkPolling.h), and that a read has followed an upload
// the controller may have received only in part. The link object owns it and emits its signals on the GUI
// thread, after its own signals about the same answer: at the end of a read, parametersChanged() comes
// first, so the pages show the block before they take edits again.
class VEXLINK_EXPORT BlockReadNotifier : public QObject
{
    Q_OBJECT

public:
    explicit BlockReadNotifier(QObject *parent = nullptr);

Q_SIGNALS:
    // The block's BlockRead state changed: reading began, the block is whole, or the link went away.
    void blockReadChanged(quint8 state);
    // A read is complete that followed an upload cut off by a lost link or a closed port.
    void uploadIncomplete();
};
