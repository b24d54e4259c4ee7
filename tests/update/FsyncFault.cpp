#include "FsyncFault.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards what follows.
std::mutex mutex;
int folderError = 0;
int partError = 0;
int hitCount = 0;

// The last component of the name under which `fd` was opened.
QByteArray nameOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0)
        return QByteArray();
    const QByteArray path(target, qsizetype(length));
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        struct stat info = {};
        if ((folderError != 0 || partError != 0) && ::fstat(fd, &info) == 0) {
            if (S_ISDIR(info.st_mode) && folderError != 0) {
                ++hitCount;
                errno = folderError;
                return -1;
            }
            const QByteArray name = S_ISREG(info.st_mode) ? nameOf(fd) : QByteArray();
            if (name.endsWith(".part") && partError != 0) {
                ++hitCount;
                errno = partError;
                return -1;
            }
        }
    }
    return next(fd);
}

namespace FsyncFault {

void failFolders(int error)
{
    std::lock_guard<std::mutex> lock(mutex);
    folderError = error;
}

void failPartFiles(int error)
{
    std::lock_guard<std::mutex> lock(mutex);
    partError = error;
}

void clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    folderError = 0;
    partError = 0;
    hitCount = 0;
}

int hits()
{
    std::lock_guard<std::mutex> lock(mutex);
    return hitCount;
}

} // namespace FsyncFault
