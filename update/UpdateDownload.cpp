/*
 * Writes incoming data to a file up to a size limit.
 */
#include "UpdateDownload.h"

#include <QByteArray>
#include <QIODevice>

namespace UpdateDownload {

Stored store(QIODevice *file, const QByteArray &data, qint64 limit)
{
    // At position 90 with limit 100, 25 bytes give 10 and TooLarge; past the limit the lower bound
    // gives 0.
    const qint64 fits = qBound<qint64>(0, limit - file->pos(), data.size());
    if (fits > 0 && file->write(data.constData(), fits) != fits)
        return Stored::WriteError;
    return fits < data.size() ? Stored::TooLarge : Stored::Ok;
}

} // namespace UpdateDownload
