#pragma once

#include <QByteArray>
#include <QSize>

// A progressive grey JPEG of one flat colour, written by libjpeg (Huffman or arithmetic coded), whose
// smallest scan is then repeated until the file has `bytes` bytes: libjpeg reads every scan, each a pass over
// all blocks, with no more than a warning that the progression is odd. Real encoders write 6 scans for
// such a picture.
class ManyScanJpeg
{
public:
    static QByteArray make(const QSize &size, bool arithmetic, qsizetype bytes);
    // The number of scans (start-of-scan markers) in a JPEG written as above.
    static int scans(const QByteArray &jpeg);
};
