#pragma once
// GIF and BMP files of any picture, written byte by byte: a GIF of up to 256 colours, and bitmaps
// of the kinds Qt's BMP reader takes (a palette of 8-bit indexes, stored as they are or as RLE8
// runs; 24-bit colour; 32-bit colour with alpha, in bitfields).

#include <QByteArray>
#include <functional>
#include <vector>

// A GIF file whose logical screen is screenWidth x screenHeight pixels, holding one frame at its
// top left of frameWidth x frameHeight pixels, each pixel (x, y) of the frame the colour
// palette[index(x, y)] (0xRRGGBB; at most 256 colours).
QByteArray GifPicture(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                      const std::vector<quint32>& palette,
                      const std::function<int(int x, int y)>& index);

// How the pixels of a BMP file are stored.
enum class BmpStored {
    Palette8,  // 8-bit indexes into a palette of 256 colours
    Rle8,      // the same, as RLE8 runs: a run for each stretch of one index in a row
    Rgb24,     // 24-bit colour
    Argb32,    // 32-bit colour with alpha, in bitfields (a version 5 header)
};

// A BMP file of width x height pixels, bottom row first as bitmaps are stored. Palette8 and Rle8
// take each pixel's index and the palette (0xRRGGBB); Rgb24 and Argb32 each pixel's colour
// (0xAARRGGBB; Rgb24 passes over the alpha).
QByteArray BmpPicture(int width, int height, BmpStored stored,
                      const std::function<quint32(int x, int y)>& pixel,
                      const std::vector<quint32>& palette = {});
