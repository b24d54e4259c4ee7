/*
 * Steps in front of the C library's fsync() and decides for each call, from the kind and name of
 * the open file, whether to fail it, hold it or pass it on. The functions in FsyncFault only
 * change shared state under one mutex, which fsync() takes too, so one thread can set or clear a
 * fault while another is storing a file.
 */
#include "FsyncFault.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards what follows.
std::mutex mutex;
std::condition_variable cleared;
int folderError = 0;
int partError = 0;
bool holding = false;
QByteArray heldPrefix;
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
    // readlink() writes no terminating zero, so the length it returned bounds the name.
    const QByteArray path(target, qsizetype(length));
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the definition after this one; a plain call to fsync() here would recurse.
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    {
        std::unique_lock<std::mutex> lock(mutex);
        struct stat info = {};
        if ((folderError != 0 || partError != 0 || holding) && ::fstat(fd, &info) == 0) {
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
            if (name.endsWith(".part") && holding && name.startsWith(heldPrefix)) {
                ++hitCount;
                // Waiting releases the mutex, without which clear() could not get in to reset
                // holding. The hit is counted before the wait, so hits() shows that a call is
                // being held.
                cleared.wait(lock, [] { return !holding; });
            }
        }
    }
    // The lock is already released here, so a slow disk does not block the other functions.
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

void holdPartFiles(const QString &prefix)
{
    std::lock_guard<std::mutex> lock(mutex);
    holding = true;
    heldPrefix = QFile::encodeName(prefix);
}

void clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    folderError = 0;
    partError = 0;
    holding = false;
    hitCount = 0;
    cleared.notify_all();
}

int hits()
{
    std::lock_guard<std::mutex> lock(mutex);
    return hitCount;
}

} // namespace FsyncFault
