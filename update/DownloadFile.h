#pragma once

#include <QString>

class QByteArray;
class QFileDevice;
class QTemporaryFile;

// The file a download goes into, as the update check and the firmware download both write it: without a
// buffer of Qt's, so that a failed write is seen at once and with the system's reason.
namespace DownloadFile {

// Opens `file` (a new temporary file) for reading and writing, unbuffered.
bool open(QTemporaryFile *file);

// Writes all of `data` at the file's position: an empty text when it did, otherwise the system's reason (a
// full disk, a file size limit). Such a write is often cut short first, without an error: the rest is then
// tried again, which fails with the reason.
QString writeAll(QFileDevice *file, const QByteArray &data);

} // namespace DownloadFile
