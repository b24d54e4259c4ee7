#pragma once

#include "Vexlink.h"

// A link without a port whose polling state a test sets and reads: the block counts as downloaded, so
// upload requests are taken, and the test decides whether the controller is connected.
class TestLink : public Vexlink
{
public:
    TestLink() { downloadedPieces = AllPieces; }

    void setConnected(bool on) { connected = on; }
    void clearRequests()
    {
        subframeHead = SubframeHead::Idle;
        subframeHeadForced = false;
        pendingCommand = LinkCommand::Idle;
    }
    bool uploadRequested() const { return subframeHeadForced && subframeHead == SubframeHead::Upload1; }
    quint8 command() const { return pendingCommand; }
};
