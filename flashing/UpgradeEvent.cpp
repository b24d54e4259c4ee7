/*
 * Turns the job's running event record into a Qt event with its own values.
 */
#include "UpgradeEvent.h"

static_assert(UpgradeEvent::EventType == QEvent::User, "upgrade events are the first user event type");

// Copies every field, so the job can go on changing its record while this event is still queued.
UpgradeEvent::UpgradeEvent(const UpgradeEventData &data)
    : QEvent(EventType)
    , code(data.code)
    , portNumber(data.portNumber)
    , expectedVersion(data.expectedVersion)
    , deviceValue(data.deviceValue)
    , imageLength(data.imageLength)
    , imageHeader(data.imageHeader)
    , progress(data.progress)
    , portName(data.portName)
{
}
