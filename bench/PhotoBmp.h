#pragma once
// The made-up photograph of PhotoFiles.h as Windows bitmaps (BMP), written byte by byte: every
// kind of BMP pixels the picture reader is measured on.

#include <QByteArray>
#include <QImage>

// How PhotoBmp stores the photograph.
enum class BmpPixels {
    Rgb24,     // 3 bytes a pixel
    Rgb32,     // 4 bytes a pixel, the fourth unused
    Palette8,  // an index into its 256 colours (PhotoPalette) a pixel
    // The same indexes run-length coded (RLE8), every pixel a run of one, 2 bytes: a code for
    // every pixel, each of which Qt's BMP reader takes from its device a byte at a time.
    Rle8OnePixelRuns,
};

// The photograph as a BMP of a 40-byte header (BITMAPINFOHEADER), its rows bottom up.
QByteArray PhotoBmp(const QImage& photo, BmpPixels pixels);
