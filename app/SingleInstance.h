#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps the assistant to one running instance per user and program path.
//
// The first instance holds a lock file in the temporary directory for as long as it lives. A later start
// finds the lock held and knows that another instance runs. The lock file records the holder's process id,
// so a lock left behind by an instance that crashed or was killed is recognised as stale and taken over:
// the next start is never refused because of a dead instance.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &key);
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // The key of the running program: one per user and per path of the executable.
    static QString defaultKey();

    // True when another live process holds the lock. Otherwise this object takes the lock (or already
    // holds it) and keeps it until it is destroyed.
    bool isRunning();

    QString lockFilePath() const { return path; }

private:
    QString path;
    std::unique_ptr<QLockFile> lock;
    bool held = false;
};
