#include "LibpngPixels.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace {

// libpng reads the bytes from memory.
struct Source {
    const QByteArray* bytes;
    qsizetype at = 0;
};

void ReadBytes(png_structp png, png_bytep data, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes->size() - source->at < static_cast<qsizetype>(length))
        png_error(png, "the file ends");
    std::copy_n(source->bytes->constData() + source->at, length, data);
    source->at += static_cast<qsizetype>(length);
}

void Quiet(png_structp, png_const_charp) {}

[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Reads the chunks up to the pixels into `key`, then, where `image` is given and the picture is
// no larger than mostPixels, the pixels into it. False where libpng gives up. No object with a
// destructor lives in this frame: libpng leaves it by longjmp.
bool Read(const QByteArray& bytes, LibpngColourKey* key, LibpngPicture* image,
          long long mostPixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, Quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    Source source{&bytes};
    png_set_read_fn(png, &source, ReadBytes);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_info(png, info);
    key->read = true;
    key->held = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    if (key->held && png_get_tRNS(png, info, &alphas, &count, &colour) != 0 && count > 0 &&
        colour && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB)
        key->colour = std::array<quint16, 3>{colour->red, colour->green, colour->blue};
    if (image) {
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (static_cast<long long>(width) * height > mostPixels) png_longjmp(png, 1);
        png_set_expand(png);
        png_set_tRNS_to_alpha(png);
        png_set_expand_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
        if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 8) png_longjmp(png, 1);
        image->width = static_cast<int>(width);
        image->height = static_cast<int>(height);
        image->samples.assign(static_cast<size_t>(width) * height * 4, 0);
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < height; ++y) {
                png_read_row(png,
                             reinterpret_cast<png_bytep>(image->samples.data() +
                                                         static_cast<size_t>(y) * width * 4),
                             nullptr);
            }
        }
        png_read_end(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

LibpngColourKey LibpngTransparentColour(const QByteArray& png) {
    LibpngColourKey key;
    if (!Read(png, &key, nullptr, 0)) key.read = false;
    return key;
}

std::optional<LibpngPicture> LibpngDecoded(const QByteArray& png, long long mostPixels) {
    LibpngColourKey key;
    LibpngPicture picture;
    if (!Read(png, &key, &picture, mostPixels)) return std::nullopt;
    return picture;
}
