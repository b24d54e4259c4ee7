#include "ManyScanJpeg.h"

#include "FlatJpeg.h"

#include <QList>
#include <QPair>

namespace {

// Each scan as it stands in the file: its start-of-scan segment and the coded data up to the next marker (a
// 0xff byte followed by anything but a stuffed 0 or a restart marker).
QList<QPair<qsizetype, qsizetype>> scanSpans(const QByteArray &jpeg)
{
    QList<QPair<qsizetype, qsizetype>> spans;
    const auto byte = [&](qsizetype i) { return uchar(jpeg.at(i)); };
    for (qsizetype at = jpeg.indexOf("\xff\xda"); at >= 0 && at + 3 < jpeg.size(); at = jpeg.indexOf("\xff\xda", at + 2)) {
        qsizetype end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
        while (end + 1 < jpeg.size() && !(byte(end) == 0xff && byte(end + 1) != 0 && (byte(end + 1) & 0xf8) != 0xd0))
            ++end;
        spans.append({at, end});
        at = end - 2;
    }
    return spans;
}

} // namespace

QByteArray ManyScanJpeg::make(const QSize &size, bool arithmetic, qsizetype bytes)
{
    FlatJpeg::Options flat;
    flat.size = size;
    flat.arithmetic = arithmetic;
    flat.progressive = true;
    flat.grey = true;
    QByteArray jpeg = FlatJpeg::make(flat);
    const auto spans = scanSpans(jpeg);
    if (spans.isEmpty() || !jpeg.endsWith("\xff\xd9"))
        qFatal("ManyScanJpeg: no scans in what libjpeg wrote");
    QPair<qsizetype, qsizetype> smallest = spans.first();
    for (const auto &span : spans) {
        if (span.second - span.first < smallest.second - smallest.first)
            smallest = span;
    }
    const QByteArray scan = jpeg.mid(smallest.first, smallest.second - smallest.first);
    jpeg.chop(2);
    while (jpeg.size() + scan.size() + 2 <= bytes)
        jpeg += scan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

int ManyScanJpeg::scans(const QByteArray &jpeg)
{
    return int(scanSpans(jpeg).size());
}
