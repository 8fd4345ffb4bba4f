#include "LibjpegScans.h"

#include "LibjpegErrors.h"

namespace {

// Counts in a function of its own, with nothing that needs destroying between setjmp and a
// longjmp back to it.
int Count(jpeg_decompress_struct& info, LibjpegErrors& errors, const QByteArray& jpeg, int most,
          long long mostPixels) {
    volatile int started = 0;
    if (setjmp(errors.jump)) return started;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    // As Qt's reader does: these segments are kept, not skipped.
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (static_cast<long long>(info.image_width) * info.image_height > mostPixels) return -1;
    info.buffered_image = TRUE;
    jpeg_start_decompress(&info);  // sets up the first scan
    started = 1;
    while (started <= most) {
        const int step = jpeg_consume_input(&info);
        if (step == JPEG_REACHED_EOI || step == JPEG_SUSPENDED) break;
        if (step == JPEG_REACHED_SOS) started = started + 1;
    }
    return started;
}

}  // namespace

int LibjpegScans(const QByteArray& jpeg, int most, long long mostPixels) {
    jpeg_decompress_struct info{};
    LibjpegErrors errors{};
    info.err = JumpingErrors(errors);
    jpeg_create_decompress(&info);
    const int started = Count(info, errors, jpeg, most, mostPixels);
    jpeg_destroy_decompress(&info);
    return started;
}
