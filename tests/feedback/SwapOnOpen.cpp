#include "SwapOnOpen.h"

#include <QFile>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> swappedFlag{false};
char armedPath[4096];
char replacementPath[4096];

void swapIfArmed(const char *path)
{
    if (!armed.load() || !path || std::strcmp(path, armedPath) != 0 || armed.exchange(false) == false)
        return;
    if (std::rename(replacementPath, armedPath) == 0)
        swappedFlag = true;
}

using Open = int (*)(const char *, int, ...);

int openAfterSwap(Open next, const char *path, int flags, va_list args)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
    swapIfArmed(path);
    return next(path, flags, mode);
}

} // namespace

// Replace the C library's functions for the whole process (see SwapOnOpen.h).
extern "C" int open(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const int fd = openAfterSwap(next, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    va_list args;
    va_start(args, flags);
    const int fd = openAfterSwap(next, path, flags, args);
    va_end(args);
    return fd;
}

namespace SwapOnOpen {

namespace {

// Arms the swap; the path and its replacement are copied where open() can read them without allocating.
int arm(const QString &path, const QString &replacement)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray source = QFile::encodeName(replacement);
    if (size_t(target.size()) >= sizeof armedPath || size_t(source.size()) >= sizeof replacementPath)
        qFatal("SwapOnOpen: path too long");
    std::strcpy(armedPath, target.constData());
    std::strcpy(replacementPath, source.constData());
    swappedFlag = false;
    armed = true;
    return 0;
}

} // namespace

Guard::Guard(const QString &path, const QString &replacement, int seconds)
    : timer((arm(path, replacement), seconds), [this] {
        // Succeeds only while a reader has the FIFO open, that is while it waits for a writer.
        static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
        const int fd = swappedFlag ? next(armedPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        if (fd >= 0) {
            readerFreed = true;
            ::close(fd);
        }
    })
{
}

Guard::~Guard()
{
    armed = false;
}

bool Guard::swapped() const
{
    return swappedFlag;
}

} // namespace SwapOnOpen
