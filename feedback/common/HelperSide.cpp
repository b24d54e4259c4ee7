#include "HelperSide.h"

#include <cerrno>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

bool HelperSide::tieToParent(pid_t parent)
{
    // If the feedback program has ended before this is set, the helper has been handed on to another parent
    // already.
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
}

bool HelperSide::writeAll(int fd, const char *bytes, qint64 count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= n;
    }
    return true;
}
