#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A file on a share that stops answering reads when told, as a hard-mounted share does whose server has gone
// or a FUSE mount whose daemon hangs: its details come back at once, its reads never, and whoever reads it
// stays in the read whatever signal it gets. It is a FUSE file system of the test's own (stalling_share, beside
// the test), mounted in a mount namespace of its own: nothing of it is seen outside but through path(), and
// it goes with this object, which ends every read it held with an error. Waiting for what the share says, the
// test's events go on.
class StallingShare
{
public:
    StallingShare() = default;
    ~StallingShare();
    StallingShare(const StallingShare &) = delete;
    StallingShare &operator=(const StallingShare &) = delete;

    // Serves `content` as the file `name`, read as usual until stall(). False with why in `why` where FUSE
    // cannot be used on this machine (no /dev/fuse, no mount namespace of its own).
    bool start(const QString &name, const QByteArray &content, QString &why);
    // The file, as programs of this machine reach it.
    QString path() const;
    // From now on reads of the file are never answered.
    bool stall();
    // Whether a read has come and is held, waiting at most `ms`.
    bool waitForHeldRead(int ms);
    // Ends the share: every read it held ends with an error.
    void end();

private:
    bool waitForLine(const QByteArray &line, int ms);

    QTemporaryDir scratch;
    QProcess daemon;
    QString name;
    QByteArray said;
};
