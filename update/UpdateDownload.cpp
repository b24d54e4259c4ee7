#include "UpdateDownload.h"

#include <QFile>
#include <QNetworkReply>

namespace UpdateDownload {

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

} // namespace UpdateDownload
