// The simulated flight controller: serves the polling protocol on a new pseudo-terminal.
//
//   QuellanSim [--link PATH] [--quiet]
//
// Prints "PTY <slave path>" and then one line per host frame. Steering commands are read from standard
// input, one per line (see README.md in this folder).

#include "SimDevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);

    QString linkPath;
    bool quiet = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--link") && i + 1 < args.size()) {
            linkPath = args[++i];
        } else if (args[i] == QLatin1String("--quiet")) {
            quiet = true;
        } else {
            std::fprintf(stderr, "usage: QuellanSim [--link PATH] [--quiet]\n");
            return 2;
        }
    }

    SimDevice device;
    QString error;
    if (!device.openPty(&error)) {
        std::fprintf(stderr, "cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    device.setFrameLog(!quiet);
    if (!linkPath.isEmpty()) {
        QFile::remove(linkPath);
        if (::symlink(device.slavePath().toLocal8Bit().constData(), linkPath.toLocal8Bit().constData()) != 0)
            std::fprintf(stderr, "cannot create the link %s\n", qPrintable(linkPath));
    }
    std::printf("PTY %s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);
    device.startControl();
    const int rc = app.exec();
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return rc;
}
