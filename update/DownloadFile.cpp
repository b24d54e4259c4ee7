/*
 * Gives a download its unbuffered file and pushes each block into it until the block is stored or
 * a write takes nothing.
 */
#include "DownloadFile.h"

#include <QByteArray>
#include <QTemporaryFile>

namespace DownloadFile {

bool open(QTemporaryFile *file)
{
    QFile *plain = file; // QTemporaryFile hides the open() that takes a mode
    return plain->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

QString writeAll(QFileDevice *file, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 written = file->write(data.constData() + done, data.size() - done);
        // Zero ends the loop like -1 does: repeating a write that takes nothing could go on for
        // ever.
        if (written <= 0)
            break;
        done += written;
    }
    if (done == data.size())
        return QString();
    return file->error() != QFileDevice::NoError ? file->errorString() : QStringLiteral("the disk took none of it");
}

} // namespace DownloadFile
