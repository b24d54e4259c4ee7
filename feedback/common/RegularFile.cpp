#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file of this kind and size is refused, or an empty text.
QString refusalOf(const struct stat &info, qint64 maxBytes)
{
    const mode_t mode = info.st_mode;
    if (S_ISDIR(mode))
        return RegularFile::tr("it is a directory, not a regular file");
    if (S_ISFIFO(mode))
        return RegularFile::tr("it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return RegularFile::tr("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return RegularFile::tr("it is a socket, not a regular file");
    if (!S_ISREG(mode))
        return RegularFile::tr("it is not a regular file");
    return RegularFile::sizeRefusal(info.st_size, maxBytes);
}

// Why `path`, which stat() did not find, cannot be read: empty when there is nothing of that name at all;
// a symbolic link whose target is missing is named as such, not taken for no file.
QString missingReason(const QByteArray &name, const QString &path)
{
    struct stat link;
    if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return QString();
    return RegularFile::tr("it links to %1, which is missing").arg(QFileInfo(path).symLinkTarget());
}

} // namespace

QString RegularFile::sizeRefusal(qint64 size, qint64 maxBytes)
{
    if (size > maxBytes)
        return tr("it is larger than %1 bytes").arg(maxBytes);
    return QString();
}

int RegularFile::open(const QString &path, qint64 maxBytes, QString &why)
{
    why.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        why = errno == ENOENT ? missingReason(name, path) : qt_error_string(errno);
        return -1;
    }
    why = refusalOf(info, maxBytes);
    if (!why.isEmpty())
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = qt_error_string(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0)
        why = qt_error_string(errno);
    else
        why = refusalOf(info, maxBytes);
    if (!why.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RegularFile::read(const QString &path, qint64 maxBytes, QByteArray &content, QString &why)
{
    content.clear();
    const int fd = open(path, maxBytes, why);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return false;
    }
    content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        why = file.errorString();
    else
        why = sizeRefusal(content.size(), maxBytes);
    if (!why.isEmpty()) {
        content.clear();
        return false;
    }
    return true;
}
