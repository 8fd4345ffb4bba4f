/*
 * Encodes the photograph as a PNG through libpng. Rows lays out every row's samples as the layout
 * asks, and LibpngPng points libpng at those rows and at the palette. libpng's output goes into a
 * QByteArray through AppendBytes. LibpngPng then calls Write, whose setjmp catches the longjmp
 * that GiveUp makes when libpng reports an error; warnings go to Quiet.
 */
#include "PhotoPng.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

#include "PhotoFiles.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, size_t length) {
    // The I/O pointer is the QByteArray that LibpngPng passes to png_set_write_fn, and each piece
    // libpng emits is appended to it.
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

void Quiet(png_structp, png_const_charp) {}

[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
    // libpng's error handler must not return: this jumps back to the setjmp in Write, which then
    // returns false.
    png_longjmp(png, 1);
}

int Channels(PngColour colour) {
    switch (colour) {
        case PngColour::Grey:
        case PngColour::Palette:
            return 1;
        case PngColour::GreyAlpha:
            return 2;
        case PngColour::Rgb:
            return 3;
        case PngColour::Rgba:
            return 4;
    }
    // Reached only by a value outside the enumeration.
    return 3;
}

int ColourType(PngColour colour) {
    switch (colour) {
        case PngColour::Grey:
            return PNG_COLOR_TYPE_GRAY;
        case PngColour::GreyAlpha:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case PngColour::Rgb:
            return PNG_COLOR_TYPE_RGB;
        case PngColour::Rgba:
            return PNG_COLOR_TYPE_RGBA;
        case PngColour::Palette:
            return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGB;
}

// The photograph's rows as the layout stores them, one after the other, 16-bit samples most
// significant byte first.
std::vector<png_byte> Rows(const QImage& photo, const PngLayout& layout) {
    const int side = photo.width();
    const int sampleBytes = layout.depth / 8;
    // A pixel takes its channels times the bytes of a sample: 16-bit RGBA takes 8 bytes a pixel,
    // and a palette pixel takes one.
    std::vector<png_byte> rows(static_cast<size_t>(side) * photo.height() *
                               Channels(layout.colour) * sampleBytes);
    png_byte* at = rows.data();
    for (int y = 0; y < photo.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            const auto put = [&](int sample, int channel) {
                if (sampleBytes == 2) {
                    // 16-bit samples come from DeepSample and are stored most significant byte
                    // first, as PNG stores them.
                    const quint16 deep = DeepSample(sample, x, y, channel);
                    *at++ = static_cast<png_byte>(deep >> 8);
                    *at++ = static_cast<png_byte>(deep & 0xFF);
                } else {
                    *at++ = static_cast<png_byte>(sample);
                }
            };
            // Alpha is smooth: its 16 bits are its 8 twice.
            const auto putAlpha = [&](int alpha) {
                for (int i = 0; i < sampleBytes; ++i) *at++ = static_cast<png_byte>(alpha);
            };
            const QRgb p = pixels[x];
            switch (layout.colour) {
                case PngColour::Grey:
                    put(qGray(p), 0);
                    break;
                case PngColour::GreyAlpha:
                    put(qGray(p), 0);
                    putAlpha(CutOutAlpha(x, y, side));
                    break;
                case PngColour::Palette:
                    *at++ = static_cast<png_byte>(PhotoIndex(p));
                    break;
                case PngColour::Rgb:
                    // Pixels wholly outside the cut-out become white, each byte 0xFF, so at 16
                    // bits a sample they read 0xFFFF, which matches the tRNS colour that Write
                    // sets.
                    if (layout.transparentWhite && CutOutAlpha(x, y, side) == 0) {
                        for (int c = 0; c < 3; ++c) putAlpha(255);
                        break;
                    }
                    put(qRed(p), 0);
                    put(qGreen(p), 1);
                    put(qBlue(p), 2);
                    break;
                case PngColour::Rgba:
                    put(qRed(p), 0);
                    put(qGreen(p), 1);
                    put(qBlue(p), 2);
                    putAlpha(CutOutAlpha(x, y, side));
                    break;
            }
        }
    }
    return rows;
}

// Writes the rows into the file; false where libpng gives up. No object with a destructor is
// made in this frame: libpng leaves it by longjmp.
bool Write(png_structp png, png_infop info, const QImage& photo, const PngLayout& layout,
           const png_color* palette, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(photo.width()),
                 static_cast<png_uint_32>(photo.height()), layout.depth, ColourType(layout.colour),
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colour == PngColour::Palette) png_set_PLTE(png, info, palette, 256);
    if (layout.transparentWhite) {
        png_color_16 white{};
        white.red = white.green = white.blue = layout.depth == 16 ? 0xFFFF : 0xFF;
        png_set_tRNS(png, info, nullptr, 0, &white);
    }
    // Huffman coding only, with no search for repeated strings, whatever zlib level libpng uses.
    png_set_compression_strategy(png, Z_HUFFMAN_ONLY);
    // The header chunks go first, then the image rows, then the end chunk.
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

QByteArray LibpngPng(const QImage& photo, PngLayout layout) {
    std::vector<png_byte> rows = Rows(photo, layout);
    std::vector<png_bytep> rowStarts;
    // Every row has the same length, so the buffer splits evenly: an RGB row of 8192 pixels at 8
    // bits is 24576 bytes.
    const size_t rowBytes = rows.size() / static_cast<size_t>(photo.height());
    for (size_t at = 0; at < rows.size(); at += rowBytes) rowStarts.push_back(rows.data() + at);
    std::vector<png_color> palette;
    for (const QRgb colour : PhotoPalette())
        palette.push_back({static_cast<png_byte>(qRed(colour)),
                           static_cast<png_byte>(qGreen(colour)),
                           static_cast<png_byte>(qBlue(colour))});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, Quiet);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    QByteArray bytes;
    // Room for the rows as they are: a file a little larger is rare, and grows as usual.
    bytes.reserve(static_cast<qsizetype>(rows.size()) + (1 << 20));
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    // Write runs only if the info struct was made. Both structs are destroyed either way, and a
    // failed write returns an empty array.
    const bool written = info && Write(png, info, photo, layout, palette.data(), rowStarts.data());
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}
