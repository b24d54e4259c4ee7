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

bool PtyLink::clear(const QString &path, QString *error)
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
    const bool leftBehind = isPtyName(target) && ::stat(name.constData(), &targetStat) != 0 && errno == ENOENT;
    if (!leftBehind) {
        *error = existsAlready(path);
        return false;
    }
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        *error = QStringLiteral("cannot remove %1, a link to the pseudo-terminal %2 that is gone: %3")
                     .arg(path, target, systemError(errno));
        return false;
    }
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
