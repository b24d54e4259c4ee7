// The simulated flight controller: serves the polling protocol on a new pseudo-terminal.
//
//   QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH]
//
// Prints "PTY <slave path>" and then one line per host frame. Steering commands are read from standard
// input, one per line (see README.md at the top of the repository). --bootloader starts in the
// bootloader, --paced gives bootloader traffic the timing of a 115200 baud line, --image-out names the
// file the bootloader writes the received image to when it starts the application.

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
    QString imageOut;
    bool quiet = false;
    bool bootloader = false;
    bool paced = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--link") && i + 1 < args.size()) {
            linkPath = args[++i];
        } else if (args[i] == QLatin1String("--quiet")) {
            quiet = true;
        } else if (args[i] == QLatin1String("--bootloader")) {
            bootloader = true;
        } else if (args[i] == QLatin1String("--paced")) {
            paced = true;
        } else if (args[i] == QLatin1String("--image-out") && i + 1 < args.size()) {
            imageOut = args[++i];
        } else {
            std::fprintf(stderr, "usage: QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH]\n");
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
    device.setPaced(paced);
    device.bootloader.outputPath = imageOut;
    if (!linkPath.isEmpty()) {
        QFile::remove(linkPath);
        if (::symlink(device.slavePath().toLocal8Bit().constData(), linkPath.toLocal8Bit().constData()) != 0)
            std::fprintf(stderr, "cannot create the link %s\n", qPrintable(linkPath));
    }
    std::printf("PTY %s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);
    if (bootloader)
        device.startInBootloader();
    device.startControl();
    const int rc = app.exec();
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return rc;
}
