// Preloaded into the feedback program's helpers (the picture decoder, the file reader) by a test that sets
// LD_PRELOAD (see HelperHooks.h), it replaces the C library's open(), read() and calloc() in them, to do to a
// file what a user's disk or share may do between the moment the form looks at the file and the moment a
// helper reads it, and to refuse memory as the decoder's bound refuses it. Everything else goes to the C
// library unchanged. The settings come from the environment, which the helpers inherit from the test:
//   QUELLAN_HOOK_SWAP_PATH, QUELLAN_HOOK_SWAP_WITH  the first opening of the first path renames the second over
//       it (a FIFO, say), then opens what is there now; an empty second removes the file instead
//   QUELLAN_HOOK_STALL_MARK, QUELLAN_HOOK_STALL_WHILE, QUELLAN_HOOK_STALLED  a file whose path holds the mark,
//       opened while the file QUELLAN_HOOK_STALL_WHILE exists, never answers a read: the read writes the file
//       QUELLAN_HOOK_STALLED, then waits for good (a share whose server has gone)
//   QUELLAN_HOOK_CALLOC_ABOVE  calloc() of more bytes than this fails, as memory past the bound does

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Open = int (*)(const char *, int, ...);
using Read = ssize_t (*)(int, void *, size_t);
using Close = int (*)(int);

// The descriptors whose reads never end (a descriptor number is below this in the helpers).
constexpr int MarkedDescriptors = 1024;
std::atomic<bool> stalls[MarkedDescriptors];

const char *setting(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

void swapIfAsked(const char *path)
{
    const char *target = setting("QUELLAN_HOOK_SWAP_PATH");
    if (!target || !path || std::strcmp(path, target) != 0)
        return;
    const char *replacement = std::getenv("QUELLAN_HOOK_SWAP_WITH");
    if (replacement && *replacement)
        std::rename(replacement, target);
    else
        ::unlink(target);
}

bool stallsOn(const char *path)
{
    const char *mark = setting("QUELLAN_HOOK_STALL_MARK");
    const char *armed = setting("QUELLAN_HOOK_STALL_WHILE");
    struct stat info;
    return mark && armed && path && std::strstr(path, mark) && ::stat(armed, &info) == 0;
}

int openHooked(Open next, const char *path, int flags, va_list args)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
    swapIfAsked(path);
    const int fd = next(path, flags, mode);
    if (fd >= 0 && fd < MarkedDescriptors)
        stalls[fd] = stallsOn(path);
    return fd;
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const int fd = openHooked(next, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    va_list args;
    va_start(args, flags);
    const int fd = openHooked(next, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int close(int fd)
{
    static const auto next = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
    if (fd >= 0 && fd < MarkedDescriptors)
        stalls[fd] = false;
    return next(fd);
}

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    static const auto next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    if (fd >= 0 && fd < MarkedDescriptors && stalls[fd]) {
        if (const char *stalled = setting("QUELLAN_HOOK_STALLED")) {
            const int told = ::open(stalled, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (told >= 0)
                ::close(told);
        }
        // For good: a wait no one ends (and which the picture decoder's allow-list permits).
        static int never = 0;
        for (;;)
            ::syscall(SYS_futex, &never, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
    }
    return next(fd, buffer, count);
}

// The calloc() the program would have called: a sanitizer's, in a program built with one (its memory is
// freed by that sanitizer's free()), else the C library's. Neither is looked up, which would ask for memory.
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__interceptor_calloc(size_t count, size_t size) __attribute__((weak));

extern "C" void *calloc(size_t count, size_t size)
{
    static const char *above = setting("QUELLAN_HOOK_CALLOC_ABOVE");
    if (above && size != 0 && count > std::strtoull(above, nullptr, 10) / size)
        return nullptr;
    return __interceptor_calloc ? __interceptor_calloc(count, size) : __libc_calloc(count, size);
}
