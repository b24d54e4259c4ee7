/*
 * Opens and reads files only when they are regular and within a size limit, and otherwise says why
 * not. The kind and size are checked by name before opening and again on the open descriptor.
 * Refusals travel as numbers, which reason turns into text.
 */
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What refuses a file of this kind and size.
int refusalOf(const struct stat &info, qint64 maxBytes)
{
    const mode_t mode = info.st_mode;
    if (S_ISDIR(mode))
        return RegularFile::Directory;
    if (S_ISFIFO(mode))
        return RegularFile::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return RegularFile::Device;
    if (S_ISSOCK(mode))
        return RegularFile::Socket;
    if (!S_ISREG(mode))
        return RegularFile::NotRegular;
    // A file of exactly maxBytes is accepted.
    return info.st_size > maxBytes ? RegularFile::TooLarge : RegularFile::Opened;
}

// Packs an errno value into the refusal number, from which reason subtracts SystemError again. A
// value outside 1 to 127 becomes EIO.
int systemRefusal(int error)
{
    return RegularFile::SystemError + (error > 0 && error < 128 ? error : EIO);
}

// What refuses `path`, which stat() or open() did not find (gone in between): no such file at all, a symbolic link whose target is
// missing (named as such, not taken for no file), or what the system said.
int missingRefusal(const QByteArray &name, int error)
{
    if (error != ENOENT)
        return systemRefusal(error);
    // stat follows links, so it reports a dangling link as missing; lstat looks at the link
    // itself.
    struct stat link;
    if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return RegularFile::LinkToNothing;
    return RegularFile::NoSuchFile;
}

} // namespace

QString RegularFile::sizeRefusal(qint64 size, qint64 maxBytes)
{
    if (size > maxBytes)
        return tr("it is larger than %1 bytes").arg(maxBytes);
    return QString();
}

// A missing file gives an empty text just like an opened one, so callers must tell the two apart
// by the descriptor or the return value.
QString RegularFile::reason(int refusal, const QString &path, qint64 maxBytes)
{
    switch (refusal) {
    case Opened:
    case NoSuchFile:
        return QString();
    case Directory:
        return tr("it is a directory, not a regular file");
    case Fifo:
        return tr("it is a FIFO, not a regular file");
    case Device:
        return tr("it is a device, not a regular file");
    case Socket:
        return tr("it is a socket, not a regular file");
    case NotRegular:
        return tr("it is not a regular file");
    case TooLarge:
        return tr("it is larger than %1 bytes").arg(maxBytes);
    case LinkToNothing:
        return tr("it links to %1, which is missing").arg(QFileInfo(path).symLinkTarget());
    default:
        return qt_error_string(refusal > SystemError ? refusal - SystemError : EIO);
    }
}

// Returns a descriptor that the caller must close, or -1 with the refusal set.
int RegularFile::open(const QString &path, qint64 maxBytes, int &refusal)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        refusal = missingRefusal(name, errno);
        return -1;
    }
    refusal = refusalOf(info, maxBytes);
    if (refusal != Opened)
        return -1;
    // The path may name something else by now. O_NONBLOCK keeps the open from waiting for a writer
    // if it has become a FIFO, and fstat below checks the very file that was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refusal = missingRefusal(name, errno);
        return -1;
    }
    refusal = ::fstat(fd, &info) != 0 ? systemRefusal(errno) : refusalOf(info, maxBytes);
    if (refusal != Opened) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int RegularFile::open(const QString &path, qint64 maxBytes, QString &why)
{
    int refusal = Opened;
    const int fd = open(path, maxBytes, refusal);
    why = reason(refusal, path, maxBytes);
    return fd;
}

// On failure content is empty; why is empty too when there is no such file.
bool RegularFile::read(const QString &path, qint64 maxBytes, QByteArray &content, QString &why)
{
    content.clear();
    const int fd = open(path, maxBytes, why);
    if (fd < 0)
        return false;
    QFile file;
    // Once opened, the QFile closes the descriptor; if opening fails, it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return false;
    }
    // Asks for one byte more than allowed, so a file that grew after the check is noticed: with a
    // limit of 1000, getting 1001 bytes means refusal.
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
