/*
 * Builds JPEG bytes in memory with libjpeg from a function that gives each pixel as 0xRRGGBB.
 * LibjpegWritten makes a compressor whose errors jump back to the caller, and Compress sets the
 * colour space, quality and sampling, then writes the picture one row at a time. The caller
 * destroys the compressor and frees libjpeg's output buffer whether or not compression finished.
 * PutSamples turns each pixel into grey, RGB or inverted CMYK samples.
 */
#include "LibjpegFiles.h"

#include <cstdlib>
#include <vector>

#include "LibjpegErrors.h"

namespace {

// The samples of each pixel as libjpeg takes them, from the first byte given on.
void PutSamples(quint32 pixel, JpegSampling sampling, unsigned char* at) {
    switch (sampling) {
        case JpegSampling::Grey:
            // Grey takes the red byte alone: 0x336699 gives 0x33.
            at[0] = static_cast<unsigned char>(pixel >> 16);
            break;
        case JpegSampling::Cmyk:
            for (int i = 0; i < 4; ++i)
                at[i] = static_cast<unsigned char>(~(pixel >> (24 - 8 * i)));
            break;
        default:
            for (int i = 0; i < 3; ++i) at[i] = static_cast<unsigned char>(pixel >> (16 - 8 * i));
            break;
    }
}

// Compresses the picture, with nothing between setjmp and a longjmp back to it that needs
// destroying; false where libjpeg gave up.
bool Compress(jpeg_compress_struct& info, LibjpegErrors& errors, int width, int height,
              JpegSampling sampling, const std::function<quint32(int x, int y)>& pixel, int quality,
              bool progressive, unsigned char** out, unsigned long* size) {
    // setjmp returns nonzero when error_exit jumps back, so the function returns false and the
    // caller still destroys the compressor.
    if (setjmp(errors.jump)) return false;
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = sampling == JpegSampling::Grey   ? 1
                            : sampling == JpegSampling::Cmyk ? 4
                                                             : 3;
    info.in_color_space = sampling == JpegSampling::Grey   ? JCS_GRAYSCALE
                          : sampling == JpegSampling::Cmyk ? JCS_CMYK
                                                           : JCS_RGB;
    // The defaults are chosen from in_color_space, so it has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // libjpeg's defaults halve the chroma each way; CMYK it keeps at full resolution.
    if (sampling == JpegSampling::Full || sampling == JpegSampling::HalvedAcross) {
        // For HalvedAcross, luma is sampled twice across against once for chroma, so chroma has
        // half the horizontal resolution. For Full, every component is sampled 1 by 1.
        info.comp_info[0].h_samp_factor = sampling == JpegSampling::HalvedAcross ? 2 : 1;
        info.comp_info[0].v_samp_factor = 1;
        for (int c = 1; c < 3; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One buffer of width times components bytes is reused for every scanline.
    std::vector<unsigned char> row(static_cast<size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            PutSamples(pixel(x, y), sampling,
                       row.data() + static_cast<size_t>(x) * info.input_components);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

QByteArray LibjpegWritten(int width, int height, JpegSampling sampling,
                          const std::function<quint32(int x, int y)>& pixel, int quality,
                          bool progressive) {
    jpeg_compress_struct info{};
    LibjpegErrors errors{};
    info.err = JumpingErrors(errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool written =
        Compress(info, errors, width, height, sampling, pixel, quality, progressive, &out, &size);
    jpeg_destroy_compress(&info);
    QByteArray jpeg;
    // An empty array is returned when libjpeg gave up or produced no buffer.
    if (written && out != nullptr)
        jpeg = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    // The buffer may have been allocated even after a failure, so it is freed in both cases.
    std::free(out);
    return jpeg;
}
