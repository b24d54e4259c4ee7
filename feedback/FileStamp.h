#pragma once

#include <QDateTime>
#include <QString>

// What a chosen file looked like: whether it is a readable regular file, its size and its modification
// time. The form keeps one per chosen file, so that it can subtract the size it added and so that the
// upload can tell a file that vanished or changed since it was chosen.
struct FileStamp
{
    bool regular = false; // an existing, readable regular file (symbolic links followed)
    qint64 size = 0;
    QDateTime modified;

    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const
    {
        return regular == other.regular && size == other.size && modified == other.modified;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
