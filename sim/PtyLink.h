#pragma once

#include <QString>

// The path given with --link, made a symbolic link to the simulator's pseudo-terminal for as long as the
// simulator runs.
//
// It never removes what it did not make: a path where something is already is refused, save a link that an
// earlier simulator left behind (one to a pseudo-terminal that is gone, as after a kill -9), which is taken
// over. At the end only the link made here is removed, and only while it still leads to this simulator's
// pseudo-terminal.
class PtyLink
{
public:
    PtyLink() = default;
    ~PtyLink();

    PtyLink(const PtyLink &) = delete;
    PtyLink &operator=(const PtyLink &) = delete;

    // Whether `path` may become the link; otherwise `error` says why. A link left by an earlier simulator is
    // removed here, and `takenOver` says so.
    static bool clear(const QString &path, QString *error, QString *takenOver);
    // Makes `path` a link to `target`; fails, saying why, when anything is at `path` by now.
    bool make(const QString &path, const QString &target, QString *error);
    // Removes the link made here, if it still leads where it was made to lead.
    void remove();

private:
    QString linkPath;
    QString linkTarget;
};
