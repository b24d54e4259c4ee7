#pragma once

#include <QtGlobal>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
class QObject;

// Ending a download before its time, as the update page and the firmware dialog both do.
namespace UpdateDownload {

// Starts a download of `url` on `manager` that holds at most `limit` + 1 bytes that have not been taken
// yet (no bound when negative): Qt otherwise reads the whole answer into memory however large it is, and
// a transfer that the caller stops beyond its limit would still be received in full.
QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &url, qint64 limit);

// Stops `reply` without telling `listener` (its signals to it are cut first), releases it and clears the
// pointer. Nothing happens for a null reply.
void abandon(QNetworkReply *&reply, QObject *listener);

// Closes and removes the file being written, releases it and clears the pointer. Nothing happens for null.
void discard(QFile *&file);

// Moves what `reply` holds into `file` as long as the file stays within `limit` bytes (no limit when
// negative). False when the reply holds more than fits: the download is larger than it may be, and the
// caller stops it. What fits is written either way; nothing beyond it is read.
bool take(QNetworkReply *reply, QFile *file, qint64 limit);

} // namespace UpdateDownload
