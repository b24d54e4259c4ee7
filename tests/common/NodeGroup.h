#pragma once

// The group of a device node in a test, such as a pseudo-terminal standing for a serial port: where the
// system gives new nodes root's group, a test that needs a group users may join gives it one.

#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Gives the node at `path` the group `gid`; true when it has that group (a user without root's rights may
// give it only a group of their own).
inline bool setNodeGroup(const QString &path, gid_t gid)
{
    const QByteArray node = path.toLocal8Bit();
    struct stat st;
    if (::stat(node.constData(), &st) == 0 && st.st_gid == gid)
        return true;
    return ::chown(node.constData(), uid_t(-1), gid) == 0;
}

// The group of serial ports that users join: dialout, where the system has it (Debian gives it 20).
inline gid_t serialPortGroup()
{
    const group *g = ::getgrnam("dialout");
    return g ? g->gr_gid : gid_t(20);
}
