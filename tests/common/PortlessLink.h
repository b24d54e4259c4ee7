#pragma once

#include "Vexlink.h"

// A link with no port behind it whose block counts as downloaded, so it takes upload requests: a page test
// sees what the page asks of the link without a controller, and says whether the controller is connected.
class PortlessLink : public Vexlink
{
public:
    PortlessLink() { downloadedPieces = AllPieces; }

    void setConnected(bool on) { connected = on; }
    bool uploadRequested() const { return subframeHeadForced && subframeHead == SubframeHead::Upload1; }
    quint8 command() const { return pendingCommand; }
    void forgetRequests()
    {
        subframeHead = SubframeHead::Idle;
        subframeHeadForced = false;
        pendingCommand = LinkCommand::Idle;
    }
};
