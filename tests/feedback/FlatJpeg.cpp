/*
 * Takes libjpeg through the order it requires: create, destination, picture description, defaults,
 * options, start, rows, finish, destroy. The result is copied out of libjpeg's memory before that
 * is freed.
 */
#include "FlatJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

QByteArray FlatJpeg::make(const Options &o)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    // With a null buffer libjpeg allocates the memory itself with malloc() and leaves freeing it
    // to the caller.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(o.size.width());
    info.image_height = JDIMENSION(o.size.height());
    info.input_components = o.grey ? 1 : 3;
    info.in_color_space = o.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Set after jpeg_set_defaults(), which chooses the entropy coder itself and would undo this.
    info.arith_code = o.arithmetic ? TRUE : FALSE;
    if (o.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row serves for the whole height, with 150 in each sample, grey or RGB.
    std::vector<JSAMPLE> row(size_t(o.size.width()) * size_t(info.input_components), JSAMPLE(150));
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char *>(buffer), qsizetype(length));
    std::free(buffer);
    return jpeg;
}
