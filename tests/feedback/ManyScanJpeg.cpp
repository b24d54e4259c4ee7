#include "ManyScanJpeg.h"

#include "FlatJpeg.h"

#include <QList>
#include <QPair>

#include <algorithm>
#include <cstdlib>
#include <iterator>

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg set up to write a progressive grey JPEG of `size` into memory, with its own scans.
class Compression
{
public:
    Compression(const QSize &size, bool arithmetic)
    {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &length);
        info.image_width = JDIMENSION(size.width());
        info.image_height = JDIMENSION(size.height());
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&info);
        info.arith_code = arithmetic ? TRUE : FALSE;
        jpeg_simple_progression(&info);
    }
    Compression(const Compression &) = delete;
    Compression &operator=(const Compression &) = delete;

    QByteArray finish()
    {
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        QByteArray jpeg(reinterpret_cast<const char *>(buffer), qsizetype(length));
        std::free(buffer);
        return jpeg;
    }

    jpeg_compress_struct info;

private:
    jpeg_error_mgr errors;
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
};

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

// Written from its coefficients: every block holds the highest frequency alone.
QByteArray refinedOnce(const QSize &size)
{
    Compression c(size, true);
    const auto common = reinterpret_cast<j_common_ptr>(&c.info);
    const JDIMENSION across = (c.info.image_width + 7) / 8, down = (c.info.image_height + 7) / 8;
    jvirt_barray_ptr blocks = (*c.info.mem->request_virt_barray)(common, JPOOL_IMAGE, TRUE, across, down, 1);
    jpeg_write_coefficients(&c.info, &blocks);
    for (JDIMENSION row = 0; row < down; ++row) {
        JBLOCKARRAY line = (*c.info.mem->access_virt_barray)(common, blocks, row, 1, TRUE);
        for (JDIMENSION column = 0; column < across; ++column) {
            std::fill(std::begin(line[0][column]), std::end(line[0][column]), JCOEF(0));
            // 2: the scans before the last make it nonzero; the last one only adds its lowest bit, 0.
            line[0][column][DCTSIZE2 - 1] = 2;
        }
    }
    return c.finish();
}

} // namespace

QByteArray ManyScanJpeg::refined(const QSize &size, int scans, qsizetype bytes)
{
    QByteArray jpeg = refinedOnce(size);
    const auto spans = scanSpans(jpeg);
    if (spans.isEmpty() || !jpeg.endsWith("\xff\xd9"))
        qFatal("ManyScanJpeg: no scans in what libjpeg wrote");
    const QByteArray last = jpeg.mid(spans.last().first, spans.last().second - spans.last().first);
    jpeg.chop(2);
    for (int count = int(spans.size()); count < scans; ++count)
        jpeg += last;
    jpeg += QByteArray("\xff\xd9", 2);
    // Comment segments of at most 65533 bytes each, right after the start-of-image marker.
    for (qsizetype missing = bytes - jpeg.size(); missing > 0;) {
        const qsizetype n = qBound(qsizetype(1), missing - 4, qsizetype(65533));
        QByteArray comment("\xff\xfe", 2);
        comment.append(char((n + 2) >> 8)).append(char((n + 2) & 0xff)).append(QByteArray(n, ' '));
        jpeg.insert(2, comment);
        missing -= n + 4;
    }
    return jpeg;
}

QByteArray ManyScanJpeg::make(const QSize &size, bool arithmetic, qsizetype bytes, int scans)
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
    for (int count = int(spans.size()); jpeg.size() + scan.size() + 2 <= bytes && (scans <= 0 || count < scans); ++count)
        jpeg += scan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

int ManyScanJpeg::scans(const QByteArray &jpeg)
{
    return int(scanSpans(jpeg).size());
}
