#pragma once

#include "PreviewResult.h"

#include <QByteArray>
#include <QSize>

// What the picture decoder (QuellanPictureDecoder) answers on its standard output, and how the form reads it.
// An answer is exactly one of:
//   "QPV1" 'P' width height pixels   a preview: width and height two bytes each (least significant first),
//                                     then width x height pixels of four bytes, in the layout of
//                                     QImage::Format_ARGB32 on this machine, row after row with no padding;
//   "QPV1" 'T'                       the picture is too large to be shown;
//   "QPV1" 'N'                       it is not a picture that can be shown.
// The decoder writes the answer's head (the format's name, "QPV1") as soon as it has read the picture whole,
// the rest once it has decided it: a decoder that has written the head and has not answered in time was
// still deciding the picture, one that has not was still reading it.
// Its exit status tells what the answer cannot: ExitAnswered once the answer has been written; ExitNoAnswer for
// wrong arguments, bounds that could not be set (nothing is decoded then) or an answer that could not be
// written; ExitOutOfMemory when memory was refused while decoding (the picture is too large to be shown);
// ExitUnreadable when the picture's file cannot be read (nothing is written then).
// Ended by a signal, the decoder crashed, ran past its CPU time or was killed (by the form at its time bound,
// or by the kernel's out-of-memory killer).
// Decoder and form are built together and run on one machine: the format has no versions to negotiate.
class PreviewReply
{
public:
    // The most a chosen picture may hold (the form refuses a larger one before it is read); the decoder
    // takes no more.
    static constexpr qint64 MaxPictureBytes = 1048576;
    // The largest box a preview may be asked for: a few times the form's (96 x 63), which keeps the largest
    // answer at 4 MiB.
    static constexpr int MaxBoxSide = 1024;

    static constexpr int ExitAnswered = 0;
    static constexpr int ExitNoAnswer = 2;
    static constexpr int ExitOutOfMemory = 3;
    static constexpr int ExitUnreadable = 4;

    // The answer's first bytes, the same in every answer.
    static QByteArray head();

    // Whether a preview may be asked for within `box`: at least a pixel and at most MaxBoxSide each way.
    static bool isValidBox(const QSize &box);

    static QByteArray write(const PreviewResult &result);
    // The result `reply` holds when it is exactly one whole answer and its preview fits `box`; otherwise a
    // NotAPicture result: a decoder that answers anything else is not believed.
    static PreviewResult read(const QByteArray &reply, const QSize &box);
    // The length of the longest answer a preview within `box` takes: a decoder that writes more is not
    // listened to any further.
    static qsizetype maxLength(const QSize &box);
};
