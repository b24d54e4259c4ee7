// QuellanPictureDecoder: decodes one picture the feedback program has chosen, in a process of its own under
// bounds the system enforces (DecoderLimits), and answers with its preview or a verdict (PreviewReply).
//
//   QuellanPictureDecoder --box WIDTHxHEIGHT --parent PID --picture PATH  >answer
//
// It opens and reads the picture's file itself, first thing: the feedback program never reads a chosen file,
// so that a file on a share that stops answering holds only this process, which the program kills at its
// time bound and no longer waits for. Then it takes its bounds, and from then on opens nothing. Its exit
// status tells what the answer cannot (PreviewReply).
//
// Which bound decides what, from the cheapest to the last resort. The first four are estimates made from
// what the picture says of itself: they give a verdict early, before the work they foresee is done. The
// guarantee is the system's: whatever a picture makes the decoders and the libraries under them do, the
// last four end it.
//   a header claiming more than 8192 x 8192 pixels        PictureThumbnail::MaxPixels        too large, at once
//   a Huffman-coded JPEG claiming over 512 pixels a byte  ...MaxJpegPixelsPerFileByte        too large, at once
//   a decode that would hold more than 160 MiB            ...MaxDecoderBytes (libjpeg's own  too large, before
//                                                         limit; Qt's image by its format)   it is made
//   a JPEG of more than 100 scans                         JpegDecoder::MaxScans              not a picture
//   memory past 256 MiB beyond what the decoder mapped    DecoderLimits::MaxDecodeBytes      too large
//   computing past 5 s of CPU time                        DecoderLimits::MaxCpuSeconds       not a picture
//   a system call outside the allow-list                  DecoderLimits::apply               not a picture
//   4 s from the choice without a whole answer            PictureDecoderProcess::KillAfterMs not a picture
#include "DecoderLimits.h"
#include "HelperSide.h"
#include "PictureThumbnail.h"
#include "PreviewReply.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QThreadPool>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>

#include <malloc.h>
#include <unistd.h>

namespace {

[[noreturn]] void memoryRefused()
{
    // Nothing more is made: no answer is written.
    ::_exit(PreviewReply::ExitOutOfMemory);
}

// Runs `work` on the global pool's thread and waits for it there (waiting for the pool itself would end its
// threads). The wait is the standard library's, which a ThreadSanitizer build sees as the hand-over it is.
template<typename Work> void runOnPool(Work work)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    QThreadPool::globalInstance()->start([&] {
        work();
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    ended.wait(lock, [&] { return done; });
}

// Everything the decode needs that opens files is made now, while files can still be opened:
// - every image plugin of Qt: telling a picture's format from its content asks each of them;
// - the one thread the decode runs on. Qt converts and scales a large image on the threads of its global pool,
//   unless it already runs on one of them; each new thread would open descriptors for its events. The pool
//   gets this one thread only, kept for good, and the decode runs there: Qt then does all of it in place.
void prepare()
{
    // All memory from one arena, the main one: the C library reads a file of the system's
    // (/proc/sys/vm/overcommit_memory) the first time it gives memory of another arena back, which the
    // allow-list would end the decoder for.
    ::mallopt(M_ARENA_MAX, 1);
    QByteArray noPicture("\0\0\0\0\0\0\0\0", 8);
    QBuffer buffer(&noPicture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader(&buffer).canRead();
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    runOnPool([] {});
}

bool writeOutput(const QByteArray &answer)
{
    return HelperSide::writeAll(STDOUT_FILENO, answer.constData(), answer.size());
}

// "96x63"
QSize boxOf(const QByteArray &text)
{
    const QList<QByteArray> sides = text.split('x');
    bool wide = false, high = false;
    const QSize box(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
    return sides.size() == 2 && wide && high && PreviewReply::isValidBox(box) ? box : QSize();
}

// The estimates stay within the system's bound, so that they decide early what the bound would decide later
// and never refuse what it would let through: the most a decode may hold by its estimate, with all the
// decoder holds besides (the picture, and its copy for Qt's reader; the averaging sums, four 64-bit
// channels for every pixel of the largest preview; the preview, its full-colour copy and the answer).
constexpr qint64 LargestPreviewBytes = qint64(PreviewReply::MaxBoxSide) * PreviewReply::MaxBoxSide * 4;
constexpr qint64 BesidesTheDecodeBytes = 2 * (PreviewReply::MaxPictureBytes + 1) + 8 * LargestPreviewBytes
                                         + 3 * LargestPreviewBytes;
static_assert(PictureThumbnail::MaxDecoderBytes + BesidesTheDecodeBytes <= DecoderLimits::MaxDecodeBytes,
              "a decode within its estimate fits the decoder's memory bound");
// A picture of as many pixels as a header may claim fits the decode's own bound at one byte a pixel: the
// claim refuses only sizes no decode could hold; the format's bytes a pixel decide the rest.
static_assert(PictureThumbnail::MaxPixels <= PictureThumbnail::MaxDecoderBytes,
              "the pixel claim is an early verdict, not the bound");

} // namespace

int main(int argc, char **argv)
{
    QSize box;
    pid_t parent = 0;
    QString path;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option(argv[i]);
        if (option == "--box")
            box = boxOf(argv[i + 1]);
        else if (option == "--parent")
            parent = pid_t(QByteArray(argv[i + 1]).toLong());
        else if (option == "--picture")
            path = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (argc != 7 || box.isEmpty() || parent <= 1 || path.isEmpty()) {
        std::fputs("usage: QuellanPictureDecoder --box WIDTHxHEIGHT --parent PID --picture PATH >answer\n", stderr);
        ::_exit(PreviewReply::ExitNoAnswer);
    }
    if (!HelperSide::tieToParent(parent)) {
        std::fputs("QuellanPictureDecoder: the feedback program has ended: nothing decoded\n", stderr);
        ::_exit(PreviewReply::ExitNoAnswer);
    }
    QString why;

    // The picture, as the form admits it: a regular file of at most 1 MiB, opened without waiting. Its
    // answer's head says it has been read.
    QByteArray picture;
    if (!RegularFile::read(path, PreviewReply::MaxPictureBytes, picture, why)) {
        std::fprintf(stderr, "QuellanPictureDecoder: %s cannot be read: %s\n", qPrintable(path),
                     qPrintable(why.isEmpty() ? QStringLiteral("there is no such file") : why));
        ::_exit(PreviewReply::ExitUnreadable);
    }
    if (!writeOutput(PreviewReply::head()))
        ::_exit(PreviewReply::ExitNoAnswer);

    prepare();
    if (!DecoderLimits::apply(why)) {
        std::fprintf(stderr, "QuellanPictureDecoder: cannot bound the decoder (%s): nothing decoded\n", qPrintable(why));
        ::_exit(PreviewReply::ExitNoAnswer);
    }
    // Qt refuses to make an image its own way of counting (four bytes a pixel at least) puts beyond 128 MiB:
    // a page scanned at 600 dpi in one bit (4960 x 7016, 4.3 MB as decoded) would be refused. Here the system
    // bounds the memory itself, and Qt may go as far as that bound.
    QImageReader::setAllocationLimit(int(DecoderLimits::MaxDataBytes / (1024 * 1024)));
    std::set_new_handler(memoryRefused);

    PreviewResult result;
    runOnPool([&] {
        try {
            result = PictureThumbnail::decode(picture, box);
        } catch (const std::bad_alloc &) {
            // Qt reports memory it was refused this way (not through the new handler).
            memoryRefused();
        }
    });
    // Ended at once: nothing the decoder holds needs putting away, and all the C library and Qt would do at
    // the end of a program is beyond the allow-list's calls (a sanitizer's leak check among them).
    const QByteArray answer = PreviewReply::write(result).mid(PreviewReply::head().size());
    ::_exit(writeOutput(answer) ? PreviewReply::ExitAnswered : PreviewReply::ExitNoAnswer);
}
