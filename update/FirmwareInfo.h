#pragma once

#include <QString>
#include <QtGlobal>

// What the update page's check learned about the latest firmware, handed to the firmware dialog.
struct FirmwareInfo
{
    // Values of `size` that are no size.
    static constexpr qint64 NoSize = -1;   // the server gives none
    static constexpr qint64 BadSize = -2;  // the server gives one that is not a whole number from 0 up

    quint16 version = 0;  // version times 100 (105 is 1.05)
    QString name;         // file name on the update server, relative to its firmware folder
    QString notes;        // release notes, each line ending with CR LF
    qint64 size = NoSize; // size in bytes the server gives for the file
};
