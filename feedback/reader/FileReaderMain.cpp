// QuellanFileReader: reads one file the user added to a feedback, for the feedback program at Submit, and
// writes its bytes to standard output, in a process of its own: the feedback program never reads a chosen
// file itself, so that a file on a share that stops answering holds only this process, which the program
// kills at the upload's bound and no longer waits for.
//
//   QuellanFileReader --parent PID --size BYTES --modified MS PATH  >content
//
// It opens the file as the form admits it (RegularFile: a regular file, opened without waiting) and reads it
// only while it is still the file of BYTES bytes last modified at MS (milliseconds since 1970, or -1 where
// that time is not known), at most one byte more, so that a file changed since it was added is refused
// whatever it has become. Its exit status says how it went (FileReaderExit).

#include "FileReaderExit.h"
#include "HelperSide.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    pid_t parent = 0;
    qint64 size = -1;
    qint64 modified = -2;
    for (int i = 1; i + 2 < argc; i += 2) {
        const QByteArray option(argv[i]);
        if (option == "--parent")
            parent = pid_t(QByteArray(argv[i + 1]).toLong());
        else if (option == "--size")
            size = QByteArray(argv[i + 1]).toLongLong();
        else if (option == "--modified")
            modified = QByteArray(argv[i + 1]).toLongLong();
    }
    if (argc != 8 || parent <= 1 || size < 0 || modified < -1) {
        std::fputs("usage: QuellanFileReader --parent PID --size BYTES --modified MS PATH >content\n", stderr);
        return FileReaderExit::NoAnswer;
    }
    // Killed when the feedback program ends, however it ends; nothing is read for a program that has ended.
    if (!HelperSide::tieToParent(parent))
        return FileReaderExit::NoAnswer;

    const QString path = QString::fromLocal8Bit(argv[7]);
    int refusal = RegularFile::Opened;
    const int fd = RegularFile::open(path, size, refusal);
    if (fd < 0)
        return refusal == RegularFile::TooLarge ? FileReaderExit::Changed : refusal;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return RegularFile::SystemError + errno;
    const qint64 modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    if (info.st_size != size || (modified >= 0 && modifiedMs != modified))
        return FileReaderExit::Changed;

    qint64 read = 0;
    char buffer[64 * 1024];
    while (read <= size) {
        const ssize_t n = ::read(fd, buffer, size_t(qMin<qint64>(qint64(sizeof buffer), size + 1 - read)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return RegularFile::SystemError + (errno < 128 ? errno : EIO);
        if (n == 0)
            break;
        read += n;
        if (read > size)
            return FileReaderExit::Changed;
        if (!HelperSide::writeAll(STDOUT_FILENO, buffer, n))
            return FileReaderExit::NoAnswer;
    }
    return read == size ? FileReaderExit::Read : FileReaderExit::Changed;
}
