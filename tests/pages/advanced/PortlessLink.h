#pragma once

#include "Vexlink.h"

// A link without a port that takes upload requests as after a complete download, so a test can see what a
// page asks of the link without a controller.
class PortlessLink : public Vexlink
{
public:
    PortlessLink() { downloadedPieces = AllPieces; }

    void forgetRequests()
    {
        subframeHead = SubframeHead::Idle;
        subframeHeadForced = false;
        pendingCommand = LinkCommand::Idle;
    }
    bool uploadRequested() const { return subframeHeadForced && subframeHead == SubframeHead::Upload1; }
    quint8 command() const { return pendingCommand; }
};
