#include "DecoderLimits.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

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

} // namespace

bool DecoderLimits::apply(pid_t parent, QString &why)
{
    why.clear();
    // Killed when the feedback program ends, however it ends. If it has ended before this is set, the decoder
    // has been handed on to another parent already: nobody waits for it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) {
        why = QStringLiteral("the feedback program has ended");
        return false;
    }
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
    // A sanitizer's runtime maps terabytes for its shadow before main(), which both memory bounds count, and
    // opens files to watch and report (the process's memory and maps, its symbolizer): in a sanitizer build
    // the memory is left to its own bound on what is resident (hard_rss_limit_mb, set by the decoder's main),
    // and files may be opened.
    const qint64 mapped = mappedBytes();
    if (mapped <= 0) {
        why = QStringLiteral("address space: the mapped size cannot be read");
        return false;
    }
    if (!lower(RLIMIT_DATA, rlim_t(MaxDataBytes), "data size", why)
        || !lower(RLIMIT_AS, rlim_t(mapped + MaxDecodeBytes), "address space", why))
        return false;
    // No file opened: no descriptor past standard input, output and error can be made.
    if (::close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
        for (long fd = STDERR_FILENO + 1, end = ::sysconf(_SC_OPEN_MAX); fd < end; ++fd)
            ::close(int(fd));
    }
    if (!lower(RLIMIT_NOFILE, STDERR_FILENO + 1, "open files", why))
        return false;
#endif
    // Set last, so that whoever sees it knows every other bound is in place.
    return lower(RLIMIT_CPU, MaxCpuSeconds, MaxCpuSeconds + 1, "CPU time", why);
}
