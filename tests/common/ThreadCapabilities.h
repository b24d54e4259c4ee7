#pragma once

// What a user without the rights of root meets, in a test that may run as root: the kernel lets root open a
// device node without rights (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) or a port held for exclusive use
// (CAP_SYS_ADMIN).

#include <QList>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

// Lowers the calling thread's effective capabilities by `dropped` while it lives. A process without them is
// not changed.
class ThreadCapabilities
{
public:
    explicit ThreadCapabilities(const QList<int> &dropped)
    {
        if (dropped.isEmpty() || ::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved, sizeof saved);
        for (int cap : dropped)
            lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        changed = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~ThreadCapabilities()
    {
        if (changed)
            ::syscall(SYS_capset, &header, saved);
    }
    ThreadCapabilities(const ThreadCapabilities &) = delete;
    ThreadCapabilities &operator=(const ThreadCapabilities &) = delete;

private:
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    bool changed = false;
};
