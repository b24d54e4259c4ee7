#include "DecoderLimits.h"

#include "PreviewReply.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <atomic>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Lowers both the soft and the hard bound to `value` (never raises one that is lower already); `soft` may
// stand below the hard bound.
bool lower(int resource, rlim_t soft, rlim_t hard, const char *name, QString &why)
{
    rlimit now {};
    if (::getrlimit(resource, &now) != 0) {
        why = QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    rlimit bound {};
    bound.rlim_max = now.rlim_max == RLIM_INFINITY ? hard : qMin(now.rlim_max, hard);
    bound.rlim_cur = qMin(soft, bound.rlim_max);
    if (::setrlimit(resource, &bound) != 0) {
        why = QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool lower(int resource, rlim_t value, const char *name, QString &why)
{
    return lower(resource, value, value, name, why);
}

#if !QUELLAN_SANITIZER_RUNTIME
// The address space this process has mapped now, in bytes; 0 when it cannot be read.
qint64 mappedBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}
#endif

// Closes every descriptor past standard input, output and error, but `kept` (if not -1).
void closeAllBut(int kept)
{
    const auto closeFrom = [](int first, unsigned last) {
        if (first <= int(last) && ::close_range(unsigned(first), last, 0) != 0) {
            for (long fd = first, end = qMin<long>(::sysconf(_SC_OPEN_MAX), long(last) + 1); fd < end; ++fd)
                ::close(int(fd));
        }
    };
    if (kept < 0) {
        closeFrom(STDERR_FILENO + 1, ~0U);
    } else {
        closeFrom(STDERR_FILENO + 1, unsigned(kept - 1));
        closeFrom(kept + 1, ~0U);
    }
}

#if QUELLAN_SANITIZER_RUNTIME
// Ends the decoder, as refused memory ends it, once it holds more than the sanitizer build's bound resident.
// The file is opened now, and its descriptor is the only one kept besides the standard three; the thread
// reads it anew every ResidentCheckMs.
bool watchResidentMemory(QString &why)
{
    const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0) {
        why = QStringLiteral("resident memory: /proc/self/statm: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    closeAllBut(statm);
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    // The thread has started once it checks the first time: what the runtime does to start a thread is done,
    // before the allow-list is taken.
    static std::atomic<bool> started{false};
    std::thread([statm, pageBytes] {
        const timespec pause{0, long(DecoderLimits::ResidentCheckMs) * 1000 * 1000};
        bool first = true;
        for (;;) {
            char text[128];
            const ssize_t n = ::pread(statm, text, sizeof text - 1, 0);
            if (n > 0) {
                text[n] = '\0';
                // "size resident shared ...", in pages.
                const char *resident = std::strchr(text, ' ');
                const qint64 residentBytes = resident ? std::strtoll(resident + 1, nullptr, 10) * pageBytes : 0;
                if (residentBytes > DecoderLimits::MaxSanitizerResidentBytes)
                    ::_exit(PreviewReply::ExitOutOfMemory);
            }
            if (first) {
                first = false;
                started = true;
            }
            ::clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
        }
    }).detach();
    while (!started)
        std::this_thread::yield();
    return true;
}
#endif

// Takes the allow-list (see DecoderLimits::apply) for every thread of this process.
bool allowOnlyWhatADecodeNeeds(QString &why)
{
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter) {
        why = QStringLiteral("system call allow-list: libseccomp cannot start one");
        return false;
    }
    int failed = 0;
    const auto allow = [&](int call, unsigned count = 0, scmp_arg_cmp first = {}, scmp_arg_cmp second = {}) {
        const int result = count == 0   ? ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0)
                           : count == 1 ? ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, first)
                                        : ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 2, first, second);
        if (result != 0 && failed == 0)
            failed = result;
    };
    // Its three standard descriptors only: whatever else it may still hold is of no use to it.
    allow(SCMP_SYS(read), 1, SCMP_A0_32(SCMP_CMP_LE, STDERR_FILENO));
    allow(SCMP_SYS(write), 1, SCMP_A0_32(SCMP_CMP_LE, STDERR_FILENO));
    // Memory, never executable: a decoder taken over cannot make code of what it reads.
    allow(SCMP_SYS(mmap), 1, SCMP_A2_64(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    allow(SCMP_SYS(mprotect), 1, SCMP_A2_64(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    allow(SCMP_SYS(munmap));
    allow(SCMP_SYS(mremap));
    allow(SCMP_SYS(brk));
    allow(SCMP_SYS(madvise));
    // Its threads' waits on each other (the decode runs on a thread of its own), and time.
    allow(SCMP_SYS(futex));
    allow(SCMP_SYS(sched_yield));
    allow(SCMP_SYS(nanosleep));
    allow(SCMP_SYS(clock_nanosleep));
    allow(SCMP_SYS(clock_gettime));
    allow(SCMP_SYS(gettimeofday));
    // Signals as the C library handles them; its own numbers; the end.
    allow(SCMP_SYS(rt_sigprocmask));
    allow(SCMP_SYS(rt_sigreturn));
    allow(SCMP_SYS(getpid));
    allow(SCMP_SYS(gettid));
    allow(SCMP_SYS(exit));
    allow(SCMP_SYS(exit_group));
#if QUELLAN_SANITIZER_RUNTIME
    // The thread that watches the memory reads its file (watchResidentMemory); the runtime sets each thread's
    // stack for signals, and UndefinedBehaviorSanitizer tells whether memory can be read by writing it into a
    // pipe of its own, made for the purpose.
    allow(SCMP_SYS(pread64));
    allow(SCMP_SYS(sigaltstack));
    allow(SCMP_SYS(pipe));
    allow(SCMP_SYS(pipe2));
    allow(SCMP_SYS(write));
    allow(SCMP_SYS(close));
#endif
    if (failed == 0)
        failed = ::seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    if (failed == 0)
        failed = ::seccomp_load(filter);
    ::seccomp_release(filter);
    if (failed != 0) {
        why = QStringLiteral("system call allow-list: %1").arg(QString::fromLocal8Bit(std::strerror(-failed)));
        return false;
    }
    return true;
}

} // namespace

bool DecoderLimits::apply(QString &why)
{
    why.clear();
    // Nothing it runs gains rights the feedback program does not have.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        why = QStringLiteral("no new privileges: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // No core file of a picture from anyone, and no file written: a write past size 0 fails instead of
    // ending the decoder (its standard error may be a file the feedback program's own is sent to).
    std::signal(SIGXFSZ, SIG_IGN);
    if (!lower(RLIMIT_CORE, 0, "core file size", why) || !lower(RLIMIT_FSIZE, 0, "file size", why))
        return false;
#if !QUELLAN_SANITIZER_RUNTIME
    // A sanitizer's runtime maps terabytes for its shadow before main(), which both memory bounds count: in a
    // sanitizer build the decoder bounds what it holds resident itself (watchResidentMemory).
    const qint64 mapped = mappedBytes();
    if (mapped <= 0) {
        why = QStringLiteral("address space: the mapped size cannot be read");
        return false;
    }
    if (!lower(RLIMIT_DATA, rlim_t(MaxDataBytes), "data size", why)
        || !lower(RLIMIT_AS, rlim_t(mapped + MaxDecodeBytes), "address space", why))
        return false;
    // No descriptor past standard input, output and error is held, and none can be made.
    closeAllBut(-1);
    if (!lower(RLIMIT_NOFILE, STDERR_FILENO + 1, "open files", why))
        return false;
#else
    if (!watchResidentMemory(why))
        return false;
#endif
    if (!lower(RLIMIT_CPU, MaxCpuSeconds, MaxCpuSeconds + 1, "CPU time", why))
        return false;
    // Taken last, so that whoever sees it (Seccomp: 2 in /proc/PID/status) knows every other bound is in place.
    return allowOnlyWhatADecodeNeeds(why);
}
