#pragma once

#include "FlashwellGlobal.h"

#include <QEvent>
#include <QString>

// What an UpgradeEvent reports. Receivers turn the codes into log lines.
namespace UpgradeEventCode {
enum Value : int {
    Exit = 1,              // the last event of every job
    UnexpectedStatus = 2,
    PortOpenOk = 3,
    PortOpenError = 4,
    ConnectStart = 5,
    VersionOk = 6,
    VersionError = 7,
    SendCheckError = 8,
    RecvCheckError = 9,
    TimeoutError = 10,     // a step had no answer to go on with within its bound
    Progress = 11,
    FileError = 12,
    FileOpenOk = 13,
    FileOpenError = 14,
    FileInfo = 15,
    EraseStart = 16,
    EraseOk = 17,
    EraseError = 18,
    FileSizeError = 19,
    LengthError = 20,
    LoadStart = 21,
    LoadOk = 22,
    AddressError = 23,
    FlashError = 24,
    AppHeadOk = 25,
    HeadError = 26,
    GoToAppOk = 27,
    GoToAppError = 28,
    CheckStart = 29,
    CheckOk = 30,
    DeviceError = 31,
    StateError = 32,
    // GoToApp had no answer within its bound after AppHead was acknowledged: the image was written and
    // accepted, but the device did not confirm that the new firmware started.
    GoToAppUnconfirmed = 33
};
}

// The job's event record. A field keeps its value until the job sets it again, so an event also carries
// what earlier steps set.
struct UpgradeEventData
{
    qint32 code = 0;             // an UpgradeEventCode
    qint32 portNumber = 0;       // the COM number (0 for a port that has none, such as ttyUSB0)
    qint32 expectedVersion = 0;  // the bootloader version the host requires
    qint32 deviceValue = 0;      // the value of the Connect reply
    qint32 imageLength = 0;      // file size minus the 4-byte header
    qint32 imageHeader = 0;      // the file's header bytes as a little-endian integer
    qint32 progress = 0;         // percent of the image written
    QString portName;            // the port as the job was given it (COM3, ttyUSB0, /dev/pts/4)
};

// Posted by the flashing job to its receiver; delivered in the receiver's thread.
class FLASHWELL_EXPORT UpgradeEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1000);  // QEvent::User

    explicit UpgradeEvent(const UpgradeEventData &data);

    qint32 code;
    qint32 portNumber;
    qint32 expectedVersion;
    qint32 deviceValue;
    qint32 imageLength;
    qint32 imageHeader;
    qint32 progress;
    QString portName;
};
