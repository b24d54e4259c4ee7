/*
 * Stands in front of the C library's poll() and fails a single matching call. Two atomics carry
 * the state between the threads: armOnce() sets armed, the call that takes the failure clears it
 * and sets given, and failed() reads that.
 */
#include "FailingWait.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> given{false};

bool onUploadThread()
{
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 && std::strcmp(name, "FtpClient") == 0;
}

bool waitsForASocket(const struct pollfd *fds, nfds_t count)
{
    for (nfds_t i = 0; i < count; ++i) {
        struct stat info;
        if (fds[i].fd >= 0 && ::fstat(fds[i].fd, &info) == 0 && S_ISSOCK(info.st_mode))
            return true;
    }
    return false;
}

} // namespace

// Replaces the C library's function for the whole process (see FailingWait.h).
extern "C" int poll(struct pollfd *fds, nfds_t count, int timeout)
{
    // The exchange comes last, so a call that misses another condition leaves the failure armed,
    // and of two matching calls at once just one gets it.
    if (armed && timeout > 0 && onUploadThread() && waitsForASocket(fds, count) && armed.exchange(false)) {
        given = true;
        errno = ENOMEM;
        return -1;
    }
    using Poll = int (*)(struct pollfd *, nfds_t, int);
    // RTLD_NEXT looks past this definition; calling poll() by name here would recurse.
    static const auto next = reinterpret_cast<Poll>(::dlsym(RTLD_NEXT, "poll"));
    return next(fds, count, timeout);
}

namespace FailingWait {

void armOnce()
{
    // Cleared before arming: the other way round, a failure given in between would be wiped.
    given = false;
    armed = true;
}

bool failed()
{
    return given;
}

} // namespace FailingWait
