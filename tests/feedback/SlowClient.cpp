/*
 * Forwards data through the real send() first, then may hold the calling thread until the socket
 * has something to read. The switch and the counter are atomic because sending threads and the
 * test share them.
 */
#include "SlowClient.h"

#include <atomic>
#include <cstring>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

std::atomic<bool> enabled{false};
std::atomic<int> heldCount{0};
constexpr int MaxHoldMs = 10000;

bool isPassiveCommand(const void *buffer, size_t length)
{
    // The length test comes first, so memcmp never reads past a shorter buffer.
    return length >= 4 && (std::memcmp(buffer, "EPSV", 4) == 0 || std::memcmp(buffer, "PASV", 4) == 0);
}

} // namespace

// Replaces the C library's function for the whole process (see SlowClient.h).
extern "C" ssize_t send(int fd, const void *buffer, size_t length, int flags)
{
    using Send = ssize_t (*)(int, const void *, size_t, int);
    static const auto next = reinterpret_cast<Send>(::dlsym(RTLD_NEXT, "send"));
    const ssize_t sent = next(fd, buffer, length, flags);
    if (enabled && sent == ssize_t(length) && isPassiveCommand(buffer, length)) {
        ++heldCount;
        // Only waits and reads nothing, so the answer stays queued for the caller.
        pollfd answer{fd, POLLIN, 0};
        (void)::poll(&answer, 1, MaxHoldMs);
    }
    return sent;
}

namespace SlowClient {

void setEnabled(bool on)
{
    heldCount = 0;
    enabled = on;
}

int heldCommands()
{
    return heldCount;
}

} // namespace SlowClient
