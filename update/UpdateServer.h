#pragma once

#include <QString>
#include <QUrl>

// Where the update server is and where its files go on this computer.
//
// The server's address is an installation setting, read from "update.ini" beside the program:
//   [Update]
//   updateServerBaseUrl=http://updates.example.org
// Every address of the server starts with it: the update configuration lies at
// <base>/QUELLAN_Velk/FirmwareUpdate/Quellan_M_updateConfig.xml, the firmware files in the same folder.
//
// File names come from the server and are not trusted: a name may only address a file inside the
// firmware folder on the server, and the local copy is always "firmware/<plain name>" in the current
// directory, whatever the name holds.
namespace UpdateServer {

inline const QString SettingsKey = QStringLiteral("Update/updateServerBaseUrl");

// Application directory + "/update.ini".
QString settingsFile();

// The configured base ("http://host[:port][/path]", no trailing slash), or an empty string when none is set
// or the value is no http or https address. Read afresh at every call.
QString baseUrl(const QString &iniFile = settingsFile());
bool isConfigured();

// The update configuration's address; an invalid URL when no server is configured.
QUrl updateConfigUrl();
// The firmware folder's address, ending with "/"; empty when no server is configured.
QString firmwareDirUrl();
// The address of firmware `name` (relative to the firmware folder, segments separated by "/"); an
// invalid URL when the name is refused (see localFirmwareName) or no server is configured.
QUrl firmwareUrl(const QString &name);

// The file name under which firmware `name` is stored: its last segment. Empty when the name is refused:
// every segment must be a plain file name (no ".", "..", empty segment, backslash, drive or device name,
// control character or character that no file name may hold on Windows).
QString localFirmwareName(const QString &name);
bool isPlainFileName(const QString &name);

// The folder downloaded firmware goes into: current directory + "/firmware".
QString firmwareFolder();

} // namespace UpdateServer
