// The simulated flight controller: serves the polling protocol on a new pseudo-terminal.
//
//   QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH]   (--help says more)
//
// Prints "PTY <slave path>" and then one line per host frame. Steering commands are read from standard
// input, one per line (see sim/README.md). --bootloader starts in the
// bootloader, --paced gives bootloader traffic the timing of a 115200 baud line, --image-out names the
// file the bootloader writes the received image to when it starts the application.
//
// --link PATH makes PATH a symbolic link to the pseudo-terminal; the simulator removes it when it ends, by
// "quit" or by SIGTERM, SIGINT or SIGHUP (unless hang-ups were ignored from the start). A PATH where something
// is already is refused.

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

constexpr char Usage[] = "Usage: QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH]";

void printHelp()
{
    std::printf("%s\n\n%s", Usage,
                "The simulated flight controller, with its serial bootloader, on a new pseudo-terminal. It prints\n"
                "\"PTY <path of the terminal>\", answers the frames a program sends there and logs each frame it\n"
                "receives. It reads steering commands on standard input, one per line (sim/README.md in the\n"
                "sources), and ends on \"quit\", SIGTERM, Ctrl+C or a hang-up (unless it was started with\n"
                "hang-ups ignored, as nohup starts it).\n"
                "\n"
                "Options:\n"
                "  --link PATH       make PATH a symbolic link to the terminal, removed when the simulator ends;\n"
                "                    where something is at PATH already, it is named and left as it is, and\n"
                "                    nothing is started (status 1), save a link to a pseudo-terminal that is\n"
                "                    gone (a simulator ended by kill -9 left it), which is taken over with a\n"
                "                    line that says so\n"
                "  --quiet           log no frames (the steering command \"log on\" turns the log on)\n"
                "  --bootloader      start in the bootloader rather than as the controller\n"
                "  --paced           give the bootloader's traffic the timing of a 115200 baud line\n"
                "  --image-out PATH  where the bootloader writes the image it received when it starts the\n"
                "                    application\n"
                "  -h, --help        show this text and end\n"
                "\n"
                "Status: 0 after \"quit\", 128 + the signal's number when a signal ended it, 1 when the terminal or\n"
                "the link cannot be made, 2 for arguments it does not take.\n");
}

struct Options
{
    QString linkPath;
    QString imageOut;
    bool quiet = false;
    bool bootloader = false;
    bool paced = false;
    bool help = false;
};

// The path that follows the option args[i], into `path`; a missing, empty or option-like one is refused, so
// that "--link --quiet" makes no link named "--quiet" and "--link ''" does not quietly make none, and so is a
// second one, which would leave the user to guess which of the two is taken.
bool pathAfter(const QStringList &args, int &i, const char *example, QString &path, QString &error)
{
    const QString &option = args[i];
    if (!path.isEmpty()) {
        error = QStringLiteral("%1 given twice; give it once").arg(option);
        return false;
    }
    if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a path, such as %2").arg(option, QLatin1String(example));
        return false;
    }
    path = args[++i];
    if (path.isEmpty())
        error = QStringLiteral("%1 needs a path, not an empty text").arg(option);
    else if (path.startsWith(QLatin1Char('-')))
        error = QStringLiteral("%1 needs a path, not the option %2 (write a path that begins with \"-\" as ./%2)")
                    .arg(option, path);
    return error.isEmpty();
}

// Reads the arguments into `options`, or says in `error` what is wrong with them.
bool readArguments(const QStringList &args, Options &options, QString &error)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            options.help = true;
            return true;
        }
        if (arg == QLatin1String("--link")) {
            if (!pathAfter(args, i, "/tmp/quellan-sim", options.linkPath, error))
                return false;
        } else if (arg == QLatin1String("--image-out")) {
            if (!pathAfter(args, i, "/tmp/image.bin", options.imageOut, error))
                return false;
        } else if (arg == QLatin1String("--quiet")) {
            options.quiet = true;
        } else if (arg == QLatin1String("--bootloader")) {
            options.bootloader = true;
        } else if (arg == QLatin1String("--paced")) {
            options.paced = true;
        } else {
            error = (arg.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option: ")
                                                      : QStringLiteral("unexpected argument: ")) + arg;
            return false;
        }
    }
    return true;
}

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

// Whether `signal` was ignored by whoever started the simulator.
bool inheritedIgnored(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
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
    for (int signal : QuitSignals) {
        // A hang-up ignored from the start (nohup) stays ignored: it was started to outlive its terminal.
        // SIGINT is taken all the same, though a script's background job starts with it ignored: Ctrl+C on
        // the script's terminal ends such a simulator with the script.
        if (signal == SIGHUP && inheritedIgnored(signal))
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    QString error;
    if (!readArguments(app.arguments(), options, error)) {
        // Before anything is made.
        std::fprintf(stderr, "QuellanSim: %s\n%s (--help says more)\n", qPrintable(error), Usage);
        return 2;
    }
    if (options.help) {
        printHelp();
        return 0;
    }

    std::signal(SIGPIPE, SIG_IGN);
    if (!quitOnSignals(app)) {
        std::fprintf(stderr, "QuellanSim: cannot make the pipe for its signals\n");
        return 1;
    }

    // Refused before anything is made, so that a run that cannot have its link starts nothing.
    QString takenOver;
    if (!options.linkPath.isEmpty() && !PtyLink::clear(options.linkPath, &error, &takenOver)) {
        std::fprintf(stderr, "QuellanSim: %s\n", qPrintable(error));
        return 1;
    }
    if (!takenOver.isEmpty())
        std::fprintf(stderr, "QuellanSim: %s\n", qPrintable(takenOver));
    SimDevice device;
    if (!device.openPty(&error)) {
        std::fprintf(stderr, "cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    device.setFrameLog(!options.quiet);
    device.setPaced(options.paced);
    device.bootloader.outputPath = options.imageOut;
    PtyLink link;
    if (!options.linkPath.isEmpty() && !link.make(options.linkPath, device.slavePath(), &error)) {
        std::fprintf(stderr, "QuellanSim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("PTY %s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);
    if (options.bootloader)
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
