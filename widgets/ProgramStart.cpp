#include "ProgramStart.h"

#include "Language.h"

#include <QDir>
#include <QFile>
#include <QString>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

void ProgramStart::prepare(const char *argv0)
{
    Language::setProcessLocale(argv0);
    provideRuntimeFolder();
}

void ProgramStart::provideRuntimeFolder()
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = ::getuid();
    const passwd *account = ::getpwuid(uid);
    const QString user = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
    const QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + user);
    // One that is there already is taken as it is: Qt checks its owner and its mode.
    ::mkdir(folder.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", folder);
#endif
}
