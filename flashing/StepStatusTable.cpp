#include "StepStatusTable.h"

#include "BootloaderCodec.h"
#include "UpgradeEvent.h"

namespace {

using namespace UpgradeEventCode;

constexpr StatusAction R {StatusAction::Repeat, 0};
constexpr StatusAction Unexpected {StatusAction::End, UnexpectedStatus};
// Connect is the job's first request: any other answer was caused by someone else, such as a job before
// this one that was cancelled while the device still worked through its requests.
constexpr StatusAction P {StatusAction::PassOver, 0};
constexpr StatusAction end(int code) { return {StatusAction::End, code}; }
constexpr StatusAction repeatPosting(int code) { return {StatusAction::Repeat, code}; }

struct Row
{
    quint8 status;
    StatusAction byStep[FlashStep::Count];  // Connect, Check, EraseFlash, LoadData, AppHead, GoToApp
};

constexpr Row Rows[] = {
    {BootloaderStatus::SendCheckError, {R, R, R, R, R, repeatPosting(SendCheckError)}},
    {BootloaderStatus::RecvCheckError, {R, R, R, R, R, repeatPosting(RecvCheckError)}},
    {BootloaderStatus::Timeout,        {R, R, R, R, R, R}},
    {BootloaderStatus::EraseError,     {P, Unexpected, end(EraseError), Unexpected, Unexpected, Unexpected}},
    {BootloaderStatus::CheckError,     {P, end(DeviceError), Unexpected, Unexpected, Unexpected, Unexpected}},
    {BootloaderStatus::FileSizeError,  {P, Unexpected, end(FileSizeError), Unexpected, Unexpected, Unexpected}},
    {BootloaderStatus::LengthError,    {P, end(LengthError), end(LengthError), end(LengthError), Unexpected, Unexpected}},
    {BootloaderStatus::FlashError,     {P, Unexpected, Unexpected, end(FlashError), Unexpected, Unexpected}},
    {BootloaderStatus::HeadError,      {P, Unexpected, Unexpected, Unexpected, end(HeadError), Unexpected}},
    {BootloaderStatus::AddressError,   {P, end(AddressError), Unexpected, end(AddressError), Unexpected, Unexpected}},
    {BootloaderStatus::GoToAppError,   {P, Unexpected, Unexpected, Unexpected, Unexpected, end(GoToAppError)}},
    {BootloaderStatus::StateError,     {P, end(StateError), end(StateError), end(StateError), end(StateError), end(StateError)}},
};

// Any other value, an acknowledge of another command included.
constexpr StatusAction OtherValue[FlashStep::Count] = {P, Unexpected, Unexpected, Unexpected, Unexpected, Unexpected};

// The acknowledge of each step's own command.
constexpr quint8 OwnAcknowledge[FlashStep::Count] = {
    BootloaderStatus::ConnectOk, BootloaderStatus::CheckOk, BootloaderStatus::EraseFlashOk,
    BootloaderStatus::LoadDataOk, BootloaderStatus::AppHeadOk, BootloaderStatus::GoToAppOk,
};

// What a step posts when it had no answer to go on with within its bound.
constexpr int GiveUpCode[FlashStep::Count] = {TimeoutError, TimeoutError, TimeoutError,
                                              TimeoutError, TimeoutError, GoToAppUnconfirmed};

} // namespace

StatusAction StepStatusTable::action(FlashStep::Value step, quint8 status)
{
    if (step < 0 || step >= FlashStep::Count)
        return Unexpected;
    if (status == OwnAcknowledge[step])
        return {StatusAction::Advance, 0};
    for (const Row &row : Rows) {
        if (row.status == status)
            return row.byStep[step];
    }
    return OtherValue[step];
}

int StepStatusTable::giveUpCode(FlashStep::Value step)
{
    if (step < 0 || step >= FlashStep::Count)
        return TimeoutError;
    return GiveUpCode[step];
}
