#pragma once
// GIF and BMP files of any picture, written byte by byte: a GIF of up to 256 colours, and bitmaps
// of every kind Qt's BMP reader takes (Qt's own writer writes only uncompressed ones of 1, 4, 8
// and 24 bits, from the bottom up, with a Windows 3 header).

#include <QByteArray>
#include <array>
#include <functional>
#include <vector>

// A GIF file whose logical screen is screenWidth x screenHeight pixels, holding one frame at its
// top left of frameWidth x frameHeight pixels, each pixel (x, y) of the frame the colour
// palette[index(x, y)] (0xRRGGBB; at most 256 colours).
QByteArray GifPicture(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                      const std::vector<quint32>& palette,
                      const std::function<int(int x, int y)>& index);

// LZW codes packed as a GIF frame holds them: each in as many bits as given, the first in the
// lowest bits of the first byte.
class GifCodePacker {
public:
    void put(quint32 code, int bits);
    // The codes packed, the last byte filled up with zero bits.
    QByteArray finish();

private:
    QByteArray bytes_;
    quint64 pending_ = 0;
    int filled_ = 0;
};

// A GIF frame's pixels as the file holds them after the frame's descriptor: the LZW code size
// (the bits of a pixel), the packed codes in blocks of at most 255 bytes, each behind its length,
// and the empty block that ends them.
QByteArray GifImageData(int codeSize, const QByteArray& codes);

// How the pixels of a BMP file are stored.
struct BitmapKind {
    int bits = 24;  // 1, 4, 8, 16, 24 or 32
    // 0 uncompressed, 1 run-length codes of 8 bits (RLE8), 2 of 4 bits (RLE4), 3 bit fields (of
    // 16 or 32 bits).
    int compression = 0;
    // The info header's length: 12 (OS/2 1, 16-bit sizes and colours of 3 bytes), 40 (Windows 3,
    // bit masks after it), 64 (OS/2 2: a Windows 3 header padded with zeros, bit masks after it),
    // 108 (Windows 4) or 124 (Windows 5; both hold their bit masks).
    int infoBytes = 40;
    // Rows stored from the top down (a negative height), not from the bottom up.
    bool topDown = false;
    // The bit masks of bit fields, of red, green, blue and alpha (alpha written only in a Windows
    // 4 or 5 header, which holds the masks given whatever the compression); all zero for 5, 6 and
    // 5 bits of red, green and blue in 16 bits, 8 bits each in 32.
    std::array<quint32, 4> masks = {};
    // The bit masks of bit fields left out of the file, its pixels straight after the info
    // header, as ImageMagick writes RGB565 as BMP3.
    bool masksLeftOut = false;
};

// A BMP file of the kind, width x height pixels, each pixel (x, y) an index into the palette
// (0xRRGGBB; its table as long as the bits allow, padded with black) where there are 8 bits or
// fewer, else its colour (0xAARRGGBB; 16 bits keep 5 bits of each of red, green and blue, or 6
// of green in bit fields; the alpha is kept only in 32-bit bit fields of a Windows 4 or 5
// header, whose bit masks hold one for it; the masks of the kind are not used here). Run-length
// codes write each row as its first 5 pixels as they are (padded to 2 bytes), then a run for each
// stretch of one index, ending each row with its code (0, 0) and the picture with its own (0, 1).
QByteArray BmpFile(const BitmapKind& kind, int width, int height,
                   const std::function<quint32(int x, int y)>& pixel,
                   const std::vector<quint32>& palette = {});

// A BMP file of the kind, width x height pixels, its headers and colour table (as BmpFile's) around
// the pixels given as the file holds them: its rows each padded to 4 bytes, or its run-length
// codes with their ends.
QByteArray BmpFileHolding(const BitmapKind& kind, int width, int height, const QByteArray& pixels,
                          const std::vector<quint32>& palette = {});

// A BMP file of the kind whose colours change every few pixels across and every row down, of a
// table of as many colours as the bits allow where there are 8 bits or fewer.
QByteArray PatternBmp(const BitmapKind& kind, int width, int height);

// The kinds of bitmap of BmpPicture.
enum class BmpStored {
    Palette8,  // 8-bit indexes into a palette of 256 colours
    Rle8,      // the same, as RLE8 codes
    Rgb24,     // 24-bit colour
    Argb32,    // 32-bit colour with alpha, in bitfields (a version 5 header)
};

// A BMP file of width x height pixels, bottom row first as bitmaps are stored. Palette8 and Rle8
// take each pixel's index and the palette (0xRRGGBB); Rgb24 and Argb32 each pixel's colour
// (0xAARRGGBB; Rgb24 passes over the alpha).
QByteArray BmpPicture(int width, int height, BmpStored stored,
                      const std::function<quint32(int x, int y)>& pixel,
                      const std::vector<quint32>& palette = {});
