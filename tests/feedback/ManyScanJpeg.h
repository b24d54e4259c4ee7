#pragma once

#include <QByteArray>
#include <QSize>

// A progressive grey JPEG of one flat colour, written by libjpeg (Huffman or arithmetic coded), whose
// smallest scan is then repeated until the file has `bytes` bytes, or `scans` scans in all when that is
// given: libjpeg reads every scan, each a pass over all blocks, with no more than a warning that the
// progression is odd. Real encoders write 6 scans for such a picture.
class ManyScanJpeg
{
public:
    static QByteArray make(const QSize &size, bool arithmetic, qsizetype bytes, int scans = 0);
    // The costliest scans there are for their bytes: an arithmetic-coded progressive grey JPEG of `size` whose
    // every 8 x 8 block holds one coefficient, the highest frequency (written by libjpeg from its
    // coefficients); its last scan, which refines the whole band of every block, is repeated until the file
    // holds `scans` scans. Each repeat makes libjpeg walk all 63 coefficients of every block, at a few bytes
    // (its correction bits are all 0, which the arithmetic coder packs into next to nothing). Comments pad
    // the file to at least `bytes`.
    static QByteArray refined(const QSize &size, int scans, qsizetype bytes);
    // The number of scans (start-of-scan markers) in a JPEG written as above.
    static int scans(const QByteArray &jpeg);
};
