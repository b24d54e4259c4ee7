#pragma once

#include "FirmwareInfo.h"

#include <QString>
#include <QtGlobal>

class QFile;
class QUrl;

// The update-configuration file the update server publishes, as read from a downloaded copy:
//   <anyRoot name="quellan-m" version="105">
//     <files><file name="Quellan_M_V1.05.qfwb" size="65540" path="..."/></files>
//     <update><item content="first line of the notes"/><item content="second line"/></update>
//   </anyRoot>
// Children of the root are read in document order: a later "files" replaces the file of an earlier one,
// and the notes of several "update" elements follow each other.
//
// The file comes from the network: a copy larger than MaxFileSize is not read (the genuine file is well
// under 1 KiB), and a document nested deeper than MaxDepth elements counts as not parsed.
struct UpdateConfig
{
    static constexpr const char *ProductName = "quellan-m";
    static constexpr qint64 MaxFileSize = 64 * 1024;
    static constexpr int MaxDepth = 16;

    bool parsed = false;          // the file could be opened, is within the limits and is well-formed XML
    bool forThisProduct = false;  // the root's "name" is exactly ProductName; nothing below counts otherwise
    // The root's "version", the latest firmware's version times 100: 0 when missing. A version is kept in
    // 16 bits everywhere, so one that is not a whole number from 0 to 65535 is no version (versionValid
    // false) and the check that read it has failed.
    quint16 version = 0;
    bool versionValid = true;
    bool hasFirmwareName = false; // a "files" element's first child carried a "name"
    QString firmwareName;         // that name, as the server gives it (not checked here)
    // The same child's "size" in bytes: FirmwareInfo::NoSize when missing, FirmwareInfo::BadSize when it is
    // not a whole number from 0 up (such a file is not downloaded).
    qint64 firmwareSize = FirmwareInfo::NoSize;
    QString notes;                // each "content" of the children of "update", followed by CR LF

    // The copy at `path`; not parsed when it is larger than MaxFileSize.
    static UpdateConfig read(const QString &path);
    // A new file in the temporary directory for a downloaded copy of `url`, named after the last segment
    // of its path with a unique part added, created for this program alone and open for writing. Null when
    // the URL names no file or the file cannot be made. The caller owns it; it is not removed on close.
    static QFile *createDownloadCopy(const QUrl &url);
    static UpdateConfig parse(const QByteArray &xml);
};
