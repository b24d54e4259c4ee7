#pragma once

#include <QString>
#include <QtGlobal>

// What the update page's check learned about the latest firmware, handed to the firmware dialog.
struct FirmwareInfo
{
    quint16 version = 0;  // version times 100 (105 is 1.05)
    QString name;         // file name on the update server, relative to its firmware folder
    QString notes;        // release notes, each line ending with CR LF
    qint64 size = -1;     // size in bytes the server gives for the file; -1 when it gives none
};
