// Not a test of its own: the feedback window as its program runs it, closed by the user while the picture
// just chosen (the path given as the first argument) is still being decided. tst_feedbackwindow starts it and
// measures how long the program goes on after it has printed "closed".
//   close_during_decode <picture>             closes right after the picture was chosen
//   close_during_decode <picture> file-read   closes once the picture's file has been read to its end
//   close_during_decode <picture> sent        closes once the picture has been written whole into the pipe to
//                                             its decoder: the decoder has it, or most of it, and works on it
//   close_during_decode <picture> stay        at that moment prints "decoder PID" and waits: the test kills the
//                                             program, as a crash would end it
// Once the window has gone it prints how many of its child processes are left, running or not reaped.

#include "ChildProcesses.h"
#include "DialogAnswers.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void()> onFileRead;
std::atomic<bool> watchingFile{false};
std::function<void()> onSent;
std::atomic<qint64> sentToPipes{0};
struct stat picture;

} // namespace

// Replaces the C library's function for the whole program: tells when the picture's file has been read to
// its end, on whatever thread and through whatever descriptor.
extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const auto next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    const ssize_t n = next(fd, buffer, count);
    struct stat info;
    if (watchingFile.load() && n >= 0 && ::fstat(fd, &info) == 0 && info.st_ino == picture.st_ino
        && info.st_dev == picture.st_dev && ::lseek(fd, 0, SEEK_CUR) >= picture.st_size && watchingFile.exchange(false))
        onFileRead();
    return n;
}

// The same for writes: tells when as many bytes as the picture has have gone into pipes other than the
// program's own output, that is into the one to the decoder.
extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const auto next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    const ssize_t n = next(fd, buffer, count);
    struct stat info;
    if (n > 0 && fd > STDERR_FILENO && ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        const qint64 before = sentToPipes.fetch_add(n);
        if (before < picture.st_size && before + n >= picture.st_size && onSent)
            onSent();
    }
    return n;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const QByteArray when = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    if (::stat(argv[1], &picture) != 0)
        return 2;
    {
        RvMainWidget window;
        window.show();
        DialogAnswers answers;
        answers.choose(QString::fromLocal8Bit(argv[1]));
        auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
        auto close = [&] {
            // "Add Pictures" waits while a picture is decided.
            std::puts(addPicture->isEnabled() ? "not decoding" : "decoding");
            window.close();
            std::puts("closed");
            std::fflush(stdout);
        };
        auto stay = [&] {
            const QList<qint64> decoders = ChildProcesses::of();
            std::printf("decoder %lld\n", decoders.size() == 1 ? decoders.constFirst() : -1LL);
            std::fflush(stdout);
        };
        const std::function<void()> atTheMoment = when == "stay" ? std::function<void()>(stay) : close;
        // Called on the thread that reads or writes; the window is closed on its own.
        const auto queued = [&] { QMetaObject::invokeMethod(&window, atTheMoment, Qt::QueuedConnection); };
        onFileRead = queued;
        QTimer::singleShot(0, &window, [&] {
            // Chosen in the file dialog; the decode starts as the dialog closes. Closed at once, the window
            // goes before anything of the decode can come back, however soon it would end.
            watchingFile = when == "file-read";
            if (when == "sent" || when == "stay")
                onSent = queued;
            addPicture->click();
            if (when.isEmpty())
                close();
        });
        app.exec();
    }
    std::printf("children left: %lld\n", qint64(ChildProcesses::of().size()));
    return 0;
}
