#include "PtyLink.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the link `path` leads to, as written in it; an empty text when `path` is no link.
QString linkTargetOf(const QByteArray &path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
    if (n < 0 || size_t(n) == sizeof buffer)
        return QString();
    return QFile::decodeName(QByteArray(buffer, int(n)));
}

QString existsAlready(const QString &path)
{
    return QStringLiteral("%1 exists already; it is left as it is. Give --link a path where nothing is.").arg(path);
}

// Why a link to a pseudo-terminal that exists is left as it is. A simulator makes its terminal first and
// its link after, so a terminal made after the link (the kernel stamps a terminal's change time when it
// makes it) is not the one the link was made for: the simulator that made it was ended without removing
// it, by kill -9 say, and the terminal's number has been given to another program since.
QString takenTerminal(const QString &path, const QString &target, const struct stat &link, const struct stat &terminal)
{
    const bool madeAfterLink = terminal.st_ctim.tv_sec > link.st_mtim.tv_sec
        || (terminal.st_ctim.tv_sec == link.st_mtim.tv_sec && terminal.st_ctim.tv_nsec > link.st_mtim.tv_nsec);
    if (madeAfterLink)
        return QStringLiteral("%1 links to %2, which is now another program's terminal: the simulator that made the "
                              "link ended without removing it (by kill -9, say), and the terminal has been given "
                              "to another program since. It is left as it is: remove it (rm %1) and start again, "
                              "or give --link another path.").arg(path, target);
    return QStringLiteral("%1 links to %2, the terminal of a program that runs now (a simulator started with this "
                          "--link, say); it is left as it is. End that program, or give --link another path.")
        .arg(path, target);
}

// A pseudo-terminal's slave side, the only thing this simulator links to.
bool isPtyName(const QString &name)
{
    static const QRegularExpression pty(QStringLiteral("^/dev/pts/[0-9]+$"));
    return pty.match(name).hasMatch();
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

PtyLink::~PtyLink()
{
    remove();
}

bool PtyLink::clear(const QString &path, QString *error, QString *takenOver)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        *error = QStringLiteral("cannot look at %1: %2").arg(path, systemError(errno));
        return false;
    }
    // A link to a pseudo-terminal that is gone: an earlier simulator's, ended before it could remove it.
    const QString target = S_ISLNK(st.st_mode) ? linkTargetOf(name) : QString();
    struct stat targetStat {};
    const bool ptyLink = isPtyName(target);
    const bool terminalThere = ptyLink && ::stat(name.constData(), &targetStat) == 0;
    const bool leftBehind = ptyLink && !terminalThere && errno == ENOENT;
    if (!leftBehind) {
        if (terminalThere)
            *error = takenTerminal(path, target, st, targetStat);
        else
            *error = existsAlready(path);
        return false;
    }
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        *error = QStringLiteral("cannot remove %1, a link to the pseudo-terminal %2 that is gone: %3")
                     .arg(path, target, systemError(errno));
        return false;
    }
    *takenOver = QStringLiteral("%1 linked to %2, a pseudo-terminal that is gone: a simulator ended without removing "
                                "its link (by kill -9, say) left it. It is taken over.").arg(path, target);
    return true;
}

bool PtyLink::make(const QString &path, const QString &target, QString *error)
{
    // symlink() never replaces: whatever has appeared at the path since clear() stays.
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = errno == EEXIST ? existsAlready(path) : QStringLiteral("cannot create the link %1: %2").arg(path, systemError(errno));
        return false;
    }
    linkPath = path;
    linkTarget = target;
    return true;
}

void PtyLink::remove()
{
    if (linkPath.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(linkPath);
    if (linkTargetOf(name) == linkTarget)
        ::unlink(name.constData());
    linkPath.clear();
}
