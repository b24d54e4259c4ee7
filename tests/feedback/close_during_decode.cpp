// Not a test of its own: the feedback window as its program runs it, closed by the user while the picture
// just chosen (the path given as the first argument) is still being decoded. tst_feedbackwindow starts it and
// measures how long the program goes on after it has printed "closed".
//   close_during_decode <picture>             closes right after the picture was chosen
//   close_during_decode <picture> file-read   closes once the picture's file has been read to its end: a
//                                             decoder that stops only at its next read does not stop then
//   close_during_decode <picture> first-row   closes when libjpeg or giflib gives the first row of the
//                                             picture: libjpeg has read its whole input then and only
//                                             computes from there on; giflib has the rest of the picture to go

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

extern "C" {
#include <jpeglib.h>
}
#include <gif_lib.h>

namespace {

std::function<void()> onFirstRow;
std::atomic<bool> rowGiven{false};
std::function<void()> onFileRead;
std::atomic<bool> watchingFile{false};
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

// Replaces libjpeg's function for the whole program (it is built with its symbols exported, so that Qt's
// JPEG plugin calls this one as well): tells of the first row, then hands over to libjpeg.
extern "C" JDIMENSION jpeg_read_scanlines(j_decompress_ptr info, JSAMPARRAY rows, JDIMENSION count)
{
    using Read = JDIMENSION (*)(j_decompress_ptr, JSAMPARRAY, JDIMENSION);
    static const auto next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "jpeg_read_scanlines"));
    if (!rowGiven.exchange(true) && onFirstRow)
        onFirstRow();
    return next(info, rows, count);
}

// The same for giflib's row reader, which the feedback program calls itself.
extern "C" int DGifGetLine(GifFileType *file, GifPixelType *line, int length)
{
    using Read = int (*)(GifFileType *, GifPixelType *, int);
    static const auto next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "DGifGetLine"));
    if (!rowGiven.exchange(true) && onFirstRow)
        onFirstRow();
    return next(file, line, length);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const bool atFirstRow = argc == 3 && qstrcmp(argv[2], "first-row") == 0;
    const bool atFileRead = argc == 3 && qstrcmp(argv[2], "file-read") == 0;
    if (::stat(argv[1], &picture) != 0)
        return 2;
    RvMainWidget window;
    window.show();
    DialogAnswers answers;
    answers.choose(QString::fromLocal8Bit(argv[1]));
    auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
    auto close = [&] {
        // "Add Pictures" waits while a picture is decoded.
        std::puts(addPicture->isEnabled() ? "not decoding" : "decoding");
        window.close();
        std::puts("closed");
        std::fflush(stdout);
    };
    // Called on the decoding thread; the window is closed on its own.
    onFirstRow = [&] { QMetaObject::invokeMethod(&window, close, Qt::QueuedConnection); };
    onFileRead = onFirstRow;
    QTimer::singleShot(0, &window, [&] {
        // Chosen in the file dialog; the decode starts as the dialog closes. Closed at once, the window
        // goes before anything of the decode can come back, however soon it would end.
        watchingFile = atFileRead;
        addPicture->click();
        if (!atFirstRow && !atFileRead)
            close();
    });
    return app.exec();
}
