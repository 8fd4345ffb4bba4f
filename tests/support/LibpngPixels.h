#pragma once
// A PNG file as libpng, the decoder behind Qt's PNG reader, reads it: the reference that the
// program's reading of a PNG's transparent colour is checked against.

#include <QByteArray>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// What libpng makes of the chunks before a PNG's pixels (png_read_info), as to its transparent
// colour.
struct LibpngColourKey {
    // libpng read the chunks up to the pixels without giving up.
    bool read = false;
    // It holds a tRNS chunk as taken (png_get_valid), even one that a PLTE chunk cancelled.
    bool held = false;
    // The colour it makes transparent (red, green, blue), as it would apply it to the pixels.
    std::optional<std::array<quint16, 3>> colour;
};
LibpngColourKey LibpngTransparentColour(const QByteArray& png);

// A picture as libpng decodes it: width x height pixels of red, green, blue and alpha.
struct LibpngPicture {
    int width = 0;
    int height = 0;
    std::vector<quint16> samples;

    quint16 alpha(int x, int y) const {
        return samples[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4 + 3];
    }
};

// The picture as libpng decodes it for a reader that asks for its transparent colour as alpha
// (png_set_tRNS_to_alpha), every sample widened to 16 bits, read to its end as Qt's reader reads
// it (png_read_end: the chunks after the pixels too). Nothing where libpng gives up, or
// where the picture has more than mostPixels. Its warnings are not written anywhere.
std::optional<LibpngPicture> LibpngDecoded(const QByteArray& png, long long mostPixels = 1LL << 20);

// How the pixels of a PNG written by LibpngWritten are stored.
enum class PngStored {
    Rgba8,
    GreyAlpha8,
    Rgb8KeyedWhite,
    Rgba16,
    GreyAlpha16,
    Rgb16KeyedWhite,
    // Opaque: the alpha is passed over.
    Rgb8,
    Grey8,
    Rgb16,
    Grey16,
};

// A PNG file of the pixels, written by libpng itself: each pixel's colour and alpha (0xAARRGGBB,
// grey taken from the red) in the form asked for, interlaced (Adam7) or not. The keyed forms have
// no alpha: they name white as their transparent colour (a tRNS chunk), and every pixel whose
// alpha is 0 is written white, the others opaque in their colour.
QByteArray LibpngWritten(int width, int height, PngStored stored, bool interlaced,
                         const std::function<quint32(int x, int y)>& pixel);
