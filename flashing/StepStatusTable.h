#pragma once

#include "FlashwellGlobal.h"

// The steps of a flashing job, one per bootloader command, in the order the job takes them.
namespace FlashStep {
enum Value : int { Connect, Check, EraseFlash, LoadData, AppHead, GoToApp };
constexpr int Count = 6;
}

// What the job does with the status of one reply.
struct StatusAction
{
    enum Kind {
        Advance,  // the step's own acknowledge: the step is done (LoadData still checks the reply value)
        Repeat,   // send the same request again; post `code` first when it is not 0
        End,      // post `code`, then end the job
        PassOver  // no answer to this step's request: go on waiting for it
    };
    Kind kind;
    int code;     // an UpgradeEventCode, or 0 for none
};

// Reply status by job step: the one table that drives the job's reaction to every reply.
class FLASHWELL_EXPORT StepStatusTable
{
public:
    static StatusAction action(FlashStep::Value step, quint8 status);
    // The code a step posts when it ends the job for want of an answer. After AppHead was acknowledged the
    // image is written and accepted; an unanswered GoToApp then only leaves its start unconfirmed.
    static int giveUpCode(FlashStep::Value step);
};
