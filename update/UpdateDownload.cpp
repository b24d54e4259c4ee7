#include "UpdateDownload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace UpdateDownload {

QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &url, qint64 limit)
{
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    // One byte beyond the limit is enough to tell that the answer is too large.
    if (limit >= 0)
        reply->setReadBufferSize(limit + 1);
    return reply;
}

void abandon(QNetworkReply *&reply, QObject *listener)
{
    if (!reply)
        return;
    reply->disconnect(listener);
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
}

void discard(QFile *&file)
{
    if (!file)
        return;
    file->close();
    file->remove();
    delete file;
    file = nullptr;
}

bool take(QNetworkReply *reply, QFile *file, qint64 limit)
{
    if (limit < 0) {
        file->write(reply->readAll());
        return true;
    }
    const qint64 room = limit - file->size();
    file->write(reply->read(qMax<qint64>(room, 0)));
    return reply->bytesAvailable() == 0;
}

} // namespace UpdateDownload
