#include "HelperProcess.h"

#include "FeedbackLogging.h"
#include "HelperSide.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Where the system cannot tell when a helper ends (no pidfd, a kernel before 5.3), it is asked this often.
constexpr int EndPollMs = 100;
// Taken from a helper's standard output or error at a time, so that one that writes without end cannot hold
// the event loop: the owner sees each part of the output, and kills the helper once it has had too much.
constexpr qint64 OutputChunkBytes = 64 * 1024;

int openPidFd(qint64 pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    Q_UNUSED(pid);
    errno = ENOSYS;
    return -1;
#endif
}

// Reaps `pid` if it has ended: true when it has (or is no child of this process any more), with how it ended.
bool reap(qint64 pid, HelperProcess::End *end = nullptr)
{
    siginfo_t info {};
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG) != 0)
        return errno != EINTR;
    if (info.si_pid == 0)
        return false;
    if (end) {
        end->signalled = info.si_code != CLD_EXITED;
        end->code = info.si_status;
    }
    return true;
}

// Reaps the helpers that were left while they still ran, as each ends. It lives as long as the application
// object; what has not ended by then the system reaps once the program has ended.
class Reaper : public QObject
{
public:
    static void adopt(qint64 pid, int pidFd)
    {
        // One that has ended meanwhile is reaped here; without the application object nothing is left to
        // watch it.
        Reaper *reaper = reap(pid) ? nullptr : instance();
        if (!reaper) {
            if (pidFd >= 0)
                ::close(pidFd);
            return;
        }
        if (pidFd < 0) {
            reaper->polled.append(pid);
            reaper->poll.start();
            return;
        }
        auto *notifier = new QSocketNotifier(pidFd, QSocketNotifier::Read, reaper);
        connect(notifier, &QSocketNotifier::activated, reaper, [pid, pidFd, notifier] {
            if (!reap(pid))
                return;
            notifier->setEnabled(false);
            ::close(pidFd);
            notifier->deleteLater();
        });
    }

private:
    explicit Reaper(QObject *parent)
        : QObject(parent)
    {
        poll.setInterval(EndPollMs);
        connect(&poll, &QTimer::timeout, this, [this] {
            polled.removeIf([](qint64 pid) { return reap(pid); });
            if (polled.isEmpty())
                poll.stop();
        });
    }
    ~Reaper() override
    {
        for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>())
            ::close(int(notifier->socket()));
    }

    static Reaper *instance()
    {
        static QPointer<Reaper> reaper;
        if (!reaper && QCoreApplication::instance())
            reaper = new Reaper(QCoreApplication::instance());
        return reaper;
    }

    QList<qint64> polled;
    QTimer poll;
};

} // namespace

HelperProcess::HelperProcess(QObject *parent)
    : QObject(parent)
{
}

HelperProcess::~HelperProcess()
{
    closePipes();
    if (pid > 0 && !reaped) {
        kill();
        Reaper::adopt(pid, pidFd);
    } else if (pidFd >= 0) {
        ::close(pidFd);
    }
}

bool HelperProcess::start(const QString &program, const QStringList &arguments, QString &why)
{
    Q_ASSERT(pid == 0);
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    // Nothing to read, the two pipes, and no other descriptor of this program; every signal as a new program
    // has it.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = QFile::encodeName(program);
    QList<QByteArray> words{path};
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = ::posix_spawn(&child, path.constData(), &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    ::close(err[1]);
    if (error != 0) {
        why = QString::fromLocal8Bit(std::strerror(error));
        ::close(out[0]);
        ::close(err[0]);
        return false;
    }
    pid = child;
    name = QFileInfo(program).fileName();
    outFd = out[0];
    errFd = err[0];
    ::fcntl(outFd, F_SETFL, ::fcntl(outFd, F_GETFL) | O_NONBLOCK);
    ::fcntl(errFd, F_SETFL, ::fcntl(errFd, F_GETFL) | O_NONBLOCK);
    outNotifier = new QSocketNotifier(outFd, QSocketNotifier::Read, this);
    connect(outNotifier, &QSocketNotifier::activated, this, [this] { readOutput(OutputChunkBytes); });
    errNotifier = new QSocketNotifier(errFd, QSocketNotifier::Read, this);
    connect(errNotifier, &QSocketNotifier::activated, this, [this] { readErrors(OutputChunkBytes); });
    // Its end is told by a descriptor that becomes readable when it ends, where the system has one.
    pidFd = openPidFd(pid);
    if (pidFd >= 0) {
        endNotifier = new QSocketNotifier(pidFd, QSocketNotifier::Read, this);
        connect(endNotifier, &QSocketNotifier::activated, this, &HelperProcess::checkEnded);
    } else {
        endPoll = new QTimer(this);
        endPoll->setInterval(EndPollMs);
        connect(endPoll, &QTimer::timeout, this, &HelperProcess::checkEnded);
        endPoll->start();
    }
    return true;
}

QByteArray HelperProcess::takeOutput()
{
    QByteArray taken;
    taken.swap(output);
    return taken;
}

void HelperProcess::kill()
{
    if (pid > 0 && !reaped)
        ::kill(pid_t(pid), SIGKILL);
}

qint64 HelperProcess::drain(int fd, QSocketNotifier *notifier, qint64 most,
                            const std::function<void(const char *, qint64)> &take)
{
    if (fd < 0)
        return 0;
    qint64 got = 0;
    char buffer[16 * 1024];
    while (got < most) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The end of what it writes (it has closed the pipe, or ended), or nothing more for now.
            if (n == 0 || errno != EAGAIN)
                notifier->setEnabled(false);
            break;
        }
        take(buffer, n);
        got += n;
    }
    return got;
}

void HelperProcess::readOutput(qint64 most)
{
    if (drain(outFd, outNotifier, most, [this](const char *bytes, qint64 n) { output.append(bytes, n); }) > 0)
        emit outputReady();
}

void HelperProcess::readErrors(qint64 most)
{
    drain(errFd, errNotifier, most, [this](const char *bytes, qint64 n) {
        HelperSide::writeAll(STDERR_FILENO, bytes, qBound(qint64(0), MaxForwardedErrorBytes - errorBytes, n));
        errorBytes += n;
    });
}

void HelperProcess::checkEnded()
{
    End end;
    if (reaped || !reap(pid, &end))
        return;
    reaped = true;
    if (endNotifier)
        endNotifier->setEnabled(false);
    if (endPoll)
        endPoll->stop();
    // All it wrote is in the pipes now: nothing writes to them any more.
    readOutput(std::numeric_limits<qint64>::max());
    readErrors(std::numeric_limits<qint64>::max());
    closePipes();
    emit ended(end);
}

void HelperProcess::closePipes()
{
    if (outNotifier)
        outNotifier->setEnabled(false);
    if (errNotifier)
        errNotifier->setEnabled(false);
    if (outFd >= 0)
        ::close(outFd);
    if (errFd >= 0)
        ::close(errFd);
    outFd = errFd = -1;
    if (errorBytes > MaxForwardedErrorBytes) {
        qCWarning(lcFeedback).noquote() << name << "wrote" << errorBytes - MaxForwardedErrorBytes
                                        << "bytes more to its standard error, not shown";
        errorBytes = MaxForwardedErrorBytes;
    }
}

void HelperProcess::abandon(HelperProcess *&helper, QObject *receiver)
{
    if (!helper)
        return;
    helper->disconnect(receiver);
    helper->kill();
    helper->deleteLater();
    helper = nullptr;
}
