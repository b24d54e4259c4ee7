// The simulated flight controller: serves the polling protocol on a new pseudo-terminal.
//
//   QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH]
//
// Prints "PTY <slave path>" and then one line per host frame. Steering commands are read from standard
// input, one per line (see README.md at the top of the repository). --bootloader starts in the
// bootloader, --paced gives bootloader traffic the timing of a 115200 baud line, --image-out names the
// file the bootloader writes the received image to when it starts the application.
//
// --link PATH makes PATH a symbolic link to the pseudo-terminal; the simulator removes it when it ends, by
// "quit" or by SIGTERM, SIGINT or SIGHUP. A PATH where something is already is refused.

#include "PtyLink.h"
#include "SimDevice.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signals that end the simulator as "quit" does, and the pipe through which their handler tells the
// event loop: the handler itself only writes one byte.
constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
int quitPipe[2] = {-1, -1};
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void onQuitSignal(int signal)
{
    const int saved = errno;
    quitSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
    errno = saved;
}

// Quits the event loop at the first of the quit signals; false when the pipe cannot be made.
bool quitOnSignals(QCoreApplication &app)
{
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : QuitSignals)
        ::sigaction(signal, &action, nullptr);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    if (!quitOnSignals(app)) {
        std::fprintf(stderr, "QuellanSim: cannot make the pipe for its signals\n");
        return 1;
    }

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

    // Refused before anything is made, so that a run that cannot have its link starts nothing.
    QString error;
    if (!linkPath.isEmpty() && !PtyLink::clear(linkPath, &error)) {
        std::fprintf(stderr, "QuellanSim: %s\n", qPrintable(error));
        return 1;
    }
    SimDevice device;
    if (!device.openPty(&error)) {
        std::fprintf(stderr, "cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    device.setFrameLog(!quiet);
    device.setPaced(paced);
    device.bootloader.outputPath = imageOut;
    PtyLink link;
    if (!linkPath.isEmpty() && !link.make(linkPath, device.slavePath(), &error)) {
        std::fprintf(stderr, "QuellanSim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("PTY %s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);
    if (bootloader)
        device.startInBootloader();
    device.startControl();
    const int rc = app.exec();
    link.remove();
    if (quitSignal != 0) {
        // Ended by the signal, as its sender expects, now that the link is gone.
        std::fflush(stdout);
        std::signal(quitSignal, SIG_DFL);
        std::raise(quitSignal);
    }
    return rc;
}
