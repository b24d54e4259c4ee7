#pragma once

#include <QtGlobal>

class QByteArray;
class QIODevice;

// What the update check and the firmware download share besides HttpGet: how the bytes that arrive go
// into a file that may not grow beyond a limit.
namespace UpdateDownload {

enum class Stored { Ok, TooLarge, WriteError };

// Appends `data` to `file` as long as the file, written from its start, stays within `limit` bytes.
// TooLarge when the data does not fit: what fits is written, and the caller stops the download.
Stored store(QIODevice *file, const QByteArray &data, qint64 limit);

} // namespace UpdateDownload
