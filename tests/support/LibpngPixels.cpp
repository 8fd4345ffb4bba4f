/*
 * Drives libpng from memory in both directions. Read takes its bytes from a QByteArray through
 * ReadBytes, and Write appends to one through WriteBytes. Each creates libpng's structs and sets
 * setjmp on libpng's jump buffer; any error, which GiveUp turns into png_longjmp, frees the
 * structs and returns false, while warnings go to Quiet and are dropped. LibpngTransparentColour
 * and LibpngDecoded share Read, the first stopping after the chunks before the pixels.
 * LibpngWritten builds every row with AppendPixel before Write hands them all to libpng.
 */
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
    // Compared in qsizetype so that a request past the end cannot wrap around; png_error reaches
    // GiveUp, which jumps back into Read so that it returns false.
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
    // Reached again by every png_error and by the png_longjmp calls below; the structs are freed
    // before false is returned.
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
    // The colour is kept only for an RGB picture whose tRNS libpng reports with a colour and a
    // count above 0.
    if (key->held && png_get_tRNS(png, info, &alphas, &count, &colour) != 0 && count > 0 &&
        colour && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB)
        key->colour = std::array<quint16, 3>{colour->red, colour->green, colour->blue};
    if (image) {
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        // Multiplied in long long so that 65536 x 65536 cannot overflow; a picture over the limit
        // takes the failure path, so LibpngDecoded gives nothing.
        if (static_cast<long long>(width) * height > mostPixels) png_longjmp(png, 1);
        // Together these turn palette, low-depth grey, grey with alpha and RGB into red, green,
        // blue and alpha of 16 bits each, with alpha 0xFFFF where the file has none.
        png_set_expand(png);
        png_set_tRNS_to_alpha(png);
        png_set_expand_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
        // PNG stores 16-bit samples most significant byte first; swapping on a little-endian host
        // lets the quint16 samples be read as numbers.
        if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
        // 7 passes for an Adam7 picture and 1 otherwise; each pass reads every row into its place
        // in samples.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // A row of width pixels of four 16-bit samples takes width x 8 bytes; any other size means
        // the transforms did not give that layout, so the read fails.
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
        // Reads the chunks after the pixels too, so an error there also makes the read fail.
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

namespace {

void WriteBytes(png_structp png, png_bytep data, size_t length) {
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void Flush(png_structp) {}

bool IsDeep(PngStored stored) {
    return stored == PngStored::Rgba16 || stored == PngStored::GreyAlpha16 ||
           stored == PngStored::Rgb16KeyedWhite || stored == PngStored::Rgb16 ||
           stored == PngStored::Grey16;
}

// The samples of one pixel as stored, most significant byte first for 16 bits.
void AppendPixel(std::vector<png_byte>& row, PngStored stored, quint32 argb) {
    const int alpha = static_cast<int>(argb >> 24);
    int red = static_cast<int>((argb >> 16) & 0xFF);
    int green = static_cast<int>((argb >> 8) & 0xFF);
    int blue = static_cast<int>(argb & 0xFF);
    // Deep forms store an 8-bit value in both bytes of a 16-bit sample, which is the value x 257,
    // so 0 and 255 stay at the two ends of the range.
    const auto put = [&](int value, bool deep) {
        row.push_back(static_cast<png_byte>(value));
        if (deep) row.push_back(static_cast<png_byte>(value));  // 0xAB becomes 0xABAB
    };
    const bool deep = IsDeep(stored);
    switch (stored) {
        case PngStored::Rgba8:
        case PngStored::Rgba16:
            for (const int v : {red, green, blue, alpha}) put(v, deep);
            break;
        case PngStored::GreyAlpha8:
        case PngStored::GreyAlpha16:
            put(red, deep);
            put(alpha, deep);
            break;
        case PngStored::Rgb8KeyedWhite:
        case PngStored::Rgb16KeyedWhite:
            // Only alpha 0 is keyed: those pixels become the white that Write names as
            // transparent; any other alpha is dropped and the pixel is written opaque.
            if (alpha == 0) red = green = blue = 0xFF;
            for (const int v : {red, green, blue}) put(v, deep);
            break;
        case PngStored::Rgb8:
        case PngStored::Rgb16:
            for (const int v : {red, green, blue}) put(v, deep);
            break;
        case PngStored::Grey8:
        case PngStored::Grey16:
            put(red, deep);
            break;
    }
}

// Writes the rows into `out`; false where libpng gives up. No object with a destructor lives in
// this frame: libpng leaves it by longjmp.
bool Write(QByteArray* out, int width, int height, PngStored stored, bool interlaced,
           png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, Quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteBytes, Flush);
    const bool deep = IsDeep(stored);
    int colourType = PNG_COLOR_TYPE_RGB;
    if (stored == PngStored::Rgba8 || stored == PngStored::Rgba16) colourType = PNG_COLOR_TYPE_RGBA;
    if (stored == PngStored::GreyAlpha8 || stored == PngStored::GreyAlpha16)
        colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    if (stored == PngStored::Grey8 || stored == PngStored::Grey16) colourType = PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 deep ? 16 : 8, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (stored == PngStored::Rgb8KeyedWhite || stored == PngStored::Rgb16KeyedWhite) {
        png_color_16 white{};
        // Matches the white that AppendPixel writes: 0xFF at 8 bits, and 0xFF doubled to 0xFFFF at
        // 16.
        white.red = white.green = white.blue = deep ? 0xFFFF : 0xFF;
        png_set_tRNS(png, info, nullptr, 0, &white);
    }
    // Quick to write: the tests' pictures are noise, which no level of compression shrinks.
    png_set_compression_level(png, 1);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

QByteArray LibpngWritten(int width, int height, PngStored stored, bool interlaced,
                         const std::function<quint32(int x, int y)>& pixel) {
    // Each row is fully built before its data() is taken, and rows is never resized afterwards, so
    // the pointers stay valid through Write.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) AppendPixel(row, stored, pixel(x, y));
        rowPointers.push_back(row.data());
    }
    QByteArray bytes;
    if (!Write(&bytes, width, height, stored, interlaced, rowPointers.data())) return {};
    return bytes;
}
