#pragma once

#include "StallingShare.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A file whose reads stop being answered when told, for the tests of a form that must never wait on a file.
// Two means to the same end:
// - Share: on a FUSE share of the test's own (StallingShare). A held read is the kernel's: its reader stays in
//   it whatever signal it gets, until the share goes. Needs FUSE on the machine.
// - PreloadedRead: a file of a folder of the test's, whose reads the hooks preloaded into the helpers
//   (HelperHooks) never end. The reader can still be killed. Works on every machine.
class HeldFile
{
public:
    enum class Means { Share, PreloadedRead };

    explicit HeldFile(Means means);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    // Serves `content` as the file `name`, read as usual until hold(). False with why in `why` when the means
    // cannot be used on this machine.
    bool start(const QString &name, const QByteArray &content, QString &why);
    QString path() const;
    // From now on reads of the file are never answered.
    bool hold();
    // Whether a read of the file has come since the last one seen and is held, waiting at most `ms`; the test's
    // events go on meanwhile.
    bool waitForHeldRead(int ms);
    // Whether a held reader stays in its read even when killed.
    bool readersOutliveKill() const { return means == Means::Share; }
    // Reads end again: every one held ends with an error (Share), or the hooks are gone (PreloadedRead).
    void release();

private:
    Means means;
    std::unique_ptr<StallingShare> share;
    QTemporaryDir folder;
    QString filePath;
};
