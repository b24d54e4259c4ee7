#pragma once

#include "QuellanVexlinkGlobal.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QSerialPort;

// The one place that knows how serial ports are named on each system.
//   Windows: "COM" + number; numbers of 10 and more are opened as "\\.\COMnn".
//   POSIX:   the names the system lists (ttyUSB0, ttyACM0, ...) are devices under /dev; an absolute path
//            (a pseudo-terminal, say) is a port as it stands.
namespace PortNames {

enum class Rule { Windows, Posix };

// The rule of the system this program was built for.
VEXLINK_EXPORT Rule nativeRule();

// Whether a name chosen by the user may be opened as a serial port.
VEXLINK_EXPORT bool isPortName(const QString &name, Rule rule = nativeRule());

// The device to open for a port name (call only for names isPortName accepts).
VEXLINK_EXPORT QString deviceName(const QString &name, Rule rule = nativeRule());

// Windows only: the number of "COMnn" (0 when it is not a number), as an 8-bit value.
VEXLINK_EXPORT quint8 comNumber(const QString &name);

// Extra ports given in QUELLAN_EXTRA_PORTS (colon-separated absolute paths); other entries are ignored.
VEXLINK_EXPORT QStringList extraPorts();

// POSIX: true when `path` is a terminal device: a pseudo-terminal slave or a device of the tty class
// (serial ports, USB adapters), except device major 5 (/dev/tty, /dev/console, /dev/ptmx). Anything else (a
// regular file, a directory, a missing path, another kind of device) is refused before it is opened.
VEXLINK_EXPORT bool isSerialDevice(const QString &path);
// The same, with the system's device classes looked up under `sysfs` instead of /sys.
VEXLINK_EXPORT bool isSerialDevice(const QString &path, const QString &sysfs);

// Why a port did not open, for the log and for the user.
struct VEXLINK_EXPORT OpenFailure
{
    enum Kind {
        OtherFailure,      // the system's reason says it all ("Input/output error")
        NotFound,          // no such device: unplugged, or a name that is no longer there
        PermissionDenied,  // the user may not open the device node (not in its group, such as dialout)
        Busy,              // another program holds the port (ModemManager, a terminal program)
        NotSerialDevice,   // refused before opening: the path is no terminal device
    };
    Kind kind = OtherFailure;
    QString device;  // the device that was to be opened
    QString reason;  // the system's own words: "Permission denied", "Device or resource busy", ...
    QString group;   // PermissionDenied: the group the node belongs to, if its members may read and write it;
                     // empty when they may not either, and joining the group would not help, and for root's
                     // group (gid 0), which no user is to join
    QString access;  // PermissionDenied: who may open the node: "owner root, group dialout, mode 0660"

    // "cannot open /dev/ttyACM0: Permission denied (owner root, group dialout, mode 0660)"
    QString logLine() const;
};

// Opens `device` on `port` for reading and writing with the controller's line settings: 115200 baud, 8 data
// bits, no parity, one stop bit, no flow control. On POSIX a path that is not a terminal device is refused
// before it is touched. False when the port is not open, with the reason in `failure`.
VEXLINK_EXPORT bool openSerialDevice(QSerialPort &port, const QString &device, OpenFailure *failure);
// The same, with the failure as its log line.
VEXLINK_EXPORT bool openSerialDevice(QSerialPort &port, const QString &device, QString *failure);

} // namespace PortNames

// A port found by enumeration.
struct VEXLINK_EXPORT PortInfo
{
    QString portName;      // the name shown and stored (COM3, ttyUSB0, /dev/pts/4)
    QString physName;      // the device that is opened
    QString friendName;    // a description, when the system gives one
};

Q_DECLARE_METATYPE(PortNames::OpenFailure)
