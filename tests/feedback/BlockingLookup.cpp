#include "BlockingLookup.h"

#include <atomic>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

namespace {

std::atomic<int> startedCount{0};
std::atomic<int> heldCount{0};
std::atomic<bool> releasedFlag{false};

// Held lookups wait until the pipe's read end becomes readable; release() writes one byte that nobody
// reads, so every waiter, present and future, wakes. Made once and never closed: a resolver thread may
// still wait on it while the process ends.
struct Gate
{
    int readEnd = -1;
    int writeEnd = -1;
    Gate()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
};

Gate &gate()
{
    static Gate *const g = new Gate;
    return *g;
}

} // namespace

// Replaces the C library's function for the whole process (see BlockingLookup.h).
extern "C" int getaddrinfo(const char *name, const char *service, const struct addrinfo *hints,
                           struct addrinfo **result)
{
    if (name && std::strcmp(name, BlockingLookup::Name) == 0) {
        ++startedCount;
        ++heldCount;
        pollfd wait{gate().readEnd, POLLIN, 0};
        while (!releasedFlag && ::poll(&wait, 1, -1) < 0) {
        }
        --heldCount;
        return EAI_AGAIN;
    }
    using Lookup = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    static const auto next = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(name, service, hints, result);
}

namespace BlockingLookup {

int started()
{
    return startedCount;
}

int held()
{
    return heldCount;
}

void release()
{
    if (releasedFlag.exchange(true))
        return;
    const char byte = 1;
    (void)!::write(gate().writeEnd, &byte, 1);
}

bool released()
{
    return releasedFlag;
}

Guard::Guard(int seconds)
    : timer((gate(), seconds), &release)
{
}

Guard::~Guard()
{
    release();
}

} // namespace BlockingLookup
