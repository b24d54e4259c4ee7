#include "JpegDecoder.h"

#include "AreaAverage.h"

#include <QtEndian>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <optional>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

// One decode: libjpeg's state and how it ended. It lives in the frame that calls run(), not in the one that
// holds the setjmp, so that what the callbacks write is still there after their jump back.
struct Decoding
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failed;
    bool tooManyPixels = false;
    int failure = 0; // libjpeg's message code
};

Decoding &decodingOf(j_common_ptr info)
{
    return *static_cast<Decoding *>(info->client_data);
}

extern "C" void failDecoding(j_common_ptr info)
{
    decodingOf(info).failure = info->err->msg_code;
    std::longjmp(decodingOf(info).failed, 1);
}

// Warnings (damaged or cut-short data) are not written anywhere: the picture is shown as far as it goes.
extern "C" void ignoreMessage(j_common_ptr)
{
}

// Called for every row and, while a multi-scan file is read, for every row of every scan.
extern "C" void monitorProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegDecoder::MaxScans)
        std::longjmp(decodingOf(info).failed, 1);
}

// libjpeg writes four bytes a pixel in the order a QImage of Format_RGB32 keeps them, alpha set to 255.
constexpr J_COLOR_SPACE Rgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Between setjmp and every call into libjpeg that may jump back there are no objects with destructors:
// the average lives in the caller's frame.
bool run(Decoding &d, const QByteArray &jpeg, const QSize &size, const JpegDecoder::Bounds &bounds,
         std::optional<AreaAverage> &average)
{
    if (setjmp(d.failed) != 0) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    // Set before any large buffer is made: the whole-image coefficients of a multi-scan file are asked for
    // in jpeg_start_decompress(), and refused there (JERR_NO_BACKING_STORE) when they would pass the limit.
    d.info.mem->max_memory_to_use = long(bounds.workBytes);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK || d.info.image_width == 0 || d.info.image_height == 0) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // How the file is coded, as libjpeg read it from the frame header.
    if (!d.info.arith_code
        && qint64(d.info.image_width) * d.info.image_height > bounds.huffmanPixelsPerByte * jpeg.size()) {
        d.tooManyPixels = true;
        jpeg_destroy_decompress(&d.info);
        return false;
    }

    // As Qt scales while it decodes: the smallest scale M/8 whose result still covers the size asked for.
    const double factor = qMin(double(d.info.image_width) / size.width(), double(d.info.image_height) / size.height());
    d.info.scale_num = factor > 0 ? qBound(1u, unsigned(std::ceil(8 / factor)), 8u) : 8u;
    d.info.scale_denom = 8;
    // Smoothing guesses the missing detail of a progressive file that is not complete; a reduced preview
    // does not show that detail, and on a cut-short file it costs most of the time.
    d.info.do_block_smoothing = FALSE;
    // Colour and grey alike come out four bytes a pixel, as averaged; CMYK is made RGB here.
    if (d.info.out_color_space != JCS_CMYK)
        d.info.out_color_space = Rgb32Order;
    jpeg_calc_output_dimensions(&d.info);
    const bool cmyk = d.info.out_color_space == JCS_CMYK;
    const JDIMENSION width = d.info.output_width;
    // One row as libjpeg writes it, and for CMYK that row made RGB.
    const JSAMPARRAY rows = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE, width * 4, 2);

    // A multi-scan file is read whole here.
    jpeg_start_decompress(&d.info);
    // At a scale of M/8 a row or column of the result stands for 8/M of the picture's, the last one only for
    // what is left of the picture (a picture whose size is no multiple of 8/M): it counts by that share.
    const QSize scaled(int(d.info.output_width), int(d.info.output_height));
    const int parts = int(d.info.scale_num);
    average.emplace(scaled, size.boundedTo(scaled), qRgb(0, 0, 0), int(d.info.scale_denom),
                    QSize(int(d.info.image_width) * parts, int(d.info.image_height) * parts));
    while (d.info.output_scanline < d.info.output_height) {
        const int y = int(d.info.output_scanline);
        JSAMPROW row = rows[0];
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            break;
        if (cmyk) {
            auto *out = reinterpret_cast<QRgb *>(rows[1]);
            for (JDIMENSION x = 0; x < width; ++x, row += 4)
                out[x] = qRgb(row[3] * row[0] / 255, row[3] * row[1] / 255, row[3] * row[2] / 255);
        }
        average->addRow(y, reinterpret_cast<const QRgb *>(rows[cmyk ? 1 : 0]), 0, int(width));
    }
    jpeg_destroy_decompress(&d.info);
    return true;
}

} // namespace

JpegDecoder::Outcome JpegDecoder::decode(const QByteArray &jpeg, const QSize &size, const Bounds &bounds,
                                         QImage &image)
{
    image = QImage();
    if (size.isEmpty() || jpeg.isEmpty())
        return Outcome::NotDecoded;
    Decoding d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = failDecoding;
    d.errors.output_message = ignoreMessage;
    d.progress.progress_monitor = monitorProgress;
    // Kept by jpeg_create_decompress(), which clears the rest.
    d.info.client_data = &d;
    std::optional<AreaAverage> average;
    if (run(d, jpeg, size, bounds, average)) {
        // A preview Qt did not make was refused memory.
        image = average->result();
        return image.isNull() ? Outcome::TooLarge : Outcome::Decoded;
    }
    // Beyond its own limit, or refused memory by the system's.
    return d.failure == JERR_NO_BACKING_STORE || d.failure == JERR_OUT_OF_MEMORY || d.tooManyPixels
               ? Outcome::TooLarge
               : Outcome::NotDecoded;
}
