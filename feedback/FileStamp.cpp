#include "FileStamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    if (path.isEmpty())
        return stamp;
    const QFileInfo info(path);
    // isFile() is false for directories, devices, pipes and sockets, and for paths that do not exist.
    stamp.regular = info.isFile() && info.isReadable();
    if (stamp.regular) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}
