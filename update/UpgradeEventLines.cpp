#include "UpgradeEventLines.h"

#include "UpgradeEvent.h"

#include <QCoreApplication>

namespace UpgradeEventLines {

namespace {

struct Line
{
    int code;
    const char *source;
};

#define INFO_LINE(text) "<h6><font color=#000000>" text "</font></h6>"
#define ERROR_LINE(text) "<h6><font color=#ff0000>" text "</font></h6>"

// Codes not listed (5, 6, 11, 15, 16, 17, 25, 29, 30, and anything outside 1..33) add no line. "Upgraded OK"
// (22) only says that the last block is written: the upgrade has succeeded with GoToAppOk (27) alone, and
// an answer the job does not expect (2) is an error like the others. A job that gave up waiting for GoToApp
// (33) wrote an image the device accepted, but no one knows whether it runs: an error, never a success.
constexpr Line Lines[] = {
    {UpgradeEventCode::Exit, INFO_LINE("Exit")},
    {UpgradeEventCode::UnexpectedStatus, ERROR_LINE("Unexpected Reply Error")},
    {UpgradeEventCode::PortOpenOk, INFO_LINE("COM%1 open OK")},
    {UpgradeEventCode::PortOpenError, ERROR_LINE("COM%1 open error")},
    {UpgradeEventCode::VersionError, ERROR_LINE("Version Error")},
    {UpgradeEventCode::SendCheckError, ERROR_LINE("Send Check Error")},
    {UpgradeEventCode::RecvCheckError, ERROR_LINE("Recv Check Error")},
    {UpgradeEventCode::TimeoutError, ERROR_LINE("Timeout Error")},
    {UpgradeEventCode::FileError, ERROR_LINE("File Error")},
    {UpgradeEventCode::FileOpenOk, INFO_LINE("File open OK")},
    {UpgradeEventCode::FileOpenError, ERROR_LINE("File Open Error")},
    {UpgradeEventCode::EraseError, ERROR_LINE("Erase Error")},
    {UpgradeEventCode::FileSizeError, ERROR_LINE("File Size Error")},
    {UpgradeEventCode::LengthError, ERROR_LINE("Length Error")},
    {UpgradeEventCode::LoadStart, INFO_LINE("Upgrading now, please wait...")},
    {UpgradeEventCode::LoadOk, INFO_LINE("Upgraded OK")},
    {UpgradeEventCode::AddressError, ERROR_LINE("Address Error")},
    {UpgradeEventCode::FlashError, ERROR_LINE("Flash Error")},
    {UpgradeEventCode::HeadError, ERROR_LINE("Head Error")},
    {UpgradeEventCode::GoToAppOk, INFO_LINE("Upgrade complete, the new firmware is running")},
    {UpgradeEventCode::GoToAppError, ERROR_LINE("Go to App Error")},
    {UpgradeEventCode::DeviceError, ERROR_LINE("Device Error, please check module connection")},
    {UpgradeEventCode::StateError, ERROR_LINE("State Error")},
    {UpgradeEventCode::GoToAppUnconfirmed,
     ERROR_LINE("The firmware was written and accepted, but the device did not confirm that it started. Power it off "
                "and on, then check its firmware version.")},
};

// On systems whose ports have names rather than COM numbers.
constexpr Line NamedPortLines[] = {
    {UpgradeEventCode::PortOpenOk, INFO_LINE("Port %1 open OK")},
    {UpgradeEventCode::PortOpenError, ERROR_LINE("Port %1 open error")},
};

#undef INFO_LINE
#undef ERROR_LINE

template <size_t N>
const char *find(const Line (&table)[N], int code)
{
    for (const Line &l : table) {
        if (l.code == code)
            return l.source;
    }
    return nullptr;
}

bool isPortCode(int code)
{
    return code == UpgradeEventCode::PortOpenOk || code == UpgradeEventCode::PortOpenError;
}

// A port the user knows by its COM number: no name (the number alone was given) or "COM" + digits.
bool isComPort(const QString &portName)
{
    if (portName.isEmpty())
        return true;
    if (!portName.startsWith(QLatin1String("COM")))
        return false;
    bool ok = false;
    portName.mid(3).toUInt(&ok, 10);
    return ok;
}

} // namespace

const char *sourceText(int code)
{
    return find(Lines, code);
}

const char *namedPortSourceText(int code)
{
    return find(NamedPortLines, code);
}

QString line(const char *context, int code, int portNumber, const QString &portName)
{
    if (isPortCode(code)) {
        if (isComPort(portName))
            return QCoreApplication::translate(context, sourceText(code)).arg(portNumber);
        return QCoreApplication::translate(context, namedPortSourceText(code)).arg(portName.toHtmlEscaped());
    }
    const char *source = sourceText(code);
    return source ? QCoreApplication::translate(context, source) : QString();
}

QString line(const char *context, const UpgradeEvent &event)
{
    return line(context, event.code, event.portNumber, event.portName);
}

} // namespace UpgradeEventLines
