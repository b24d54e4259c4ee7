#pragma once

class QFile;
class QNetworkReply;
class QObject;

// Ending a download before its time, as the update page and the firmware dialog both do.
namespace UpdateDownload {

// Stops `reply` without telling `listener` (its signals to it are cut first), releases it and clears the
// pointer. Nothing happens for a null reply.
void abandon(QNetworkReply *&reply, QObject *listener);

// Closes and removes the file being written, releases it and clears the pointer. Nothing happens for null.
void discard(QFile *&file);

} // namespace UpdateDownload
