/*
 * Serves one file either through a share or from a temporary folder with preloaded hooks. After a
 * successful start(), share is set for the first means alone, and hold() and waitForHeldRead()
 * branch on it. For the second, two files in the folder carry the signals: "holding" tells the
 * hooks to stall, and "held" tells the test that a read is stalled.
 */
#include "HeldFile.h"

#include "HelperHooks.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

HeldFile::HeldFile(Means means)
    : means(means)
{
}

HeldFile::~HeldFile()
{
    release();
}

bool HeldFile::start(const QString &name, const QByteArray &content, QString &why)
{
    if (means == Means::Share) {
        share = std::make_unique<StallingShare>();
        if (!share->start(name, content, why)) {
            // Dropped so that a later hold() or release() does not use a share that failed to
            // start.
            share.reset();
            return false;
        }
        filePath = share->path();
        return true;
    }
    filePath = folder.filePath(name);
    QFile file(filePath);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        why = QStringLiteral("cannot write %1").arg(filePath);
        return false;
    }
    // The hooks reach a helper through its environment, so it has to be started after this. The
    // "holding" file does not exist yet, so reads go through.
    HelperHooks::preload();
    HelperHooks::stallReads(QFile::encodeName(filePath), folder.filePath(QStringLiteral("holding")),
                               folder.filePath(QStringLiteral("held")));
    return true;
}

QString HeldFile::path() const
{
    return filePath;
}

bool HeldFile::hold()
{
    if (share)
        return share->stall();
    // Creating the empty file is the signal. The hooks look for it when a helper opens the served
    // file, so a descriptor opened earlier goes on being read.
    QFile holding(folder.filePath(QStringLiteral("holding")));
    return holding.open(QIODevice::WriteOnly);
}

bool HeldFile::waitForHeldRead(int ms)
{
    if (share)
        return share->waitForHeldRead(ms);
    const QString held = folder.filePath(QStringLiteral("held"));
    const QDeadlineTimer deadline(ms);
    while (!QFile::exists(held)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    // Taking the mark away makes the next call wait for a new read.
    return QFile::remove(held);
}

// May run twice, from the test and from the destructor; share is null by the second time.
void HeldFile::release()
{
    if (share) {
        share->end();
        share.reset();
    }
    if (means == Means::PreloadedRead)
        HelperHooks::clear();
}
