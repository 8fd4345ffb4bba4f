#pragma once
// Picture files for the tests of the picture reader, made cheaply at any size: PNG files written
// byte by byte, icon files that hold them, and JPEG files given an orientation.

#include <QByteArray>
#include <QString>

// The kinds of PNG pixels the writer makes: 8-bit RGB (colour type 2), which Qt's PNG reader
// reduces while it decodes; 16-bit RGB, which it decodes whole at 8 bytes a pixel; and 8-bit
// palette indexes (colour type 3), which it decodes whole at 1 byte a pixel.
enum class PngPixels { Rgb8, Rgb16, Palette8 };

// A PNG file, not interlaced, whose pixels left of column width / 2 are `left` and the others
// `right` (0xRRGGBB). Only the first row is written out; every later row is stored as its
// difference to the row above (PNG filter "Up"), all zeros, and packed as deflate's longest
// back-references with fixed codes: 13 bits per 258 bytes of pixels, about 1.3 MB for
// 8192 x 8192 RGB pixels, made in milliseconds without ever holding the pixels.
QByteArray HalvesPng(int width, int height, quint32 left, quint32 right,
                     PngPixels pixels = PngPixels::Rgb8);

// An ICO file of one entry that holds the PNG file, whose directory says the picture is
// declaredSide pixels square (1 to 255; 0 stands for 256), whatever the PNG holds.
QByteArray IcoHolding(const QByteArray& png, int declaredSide);

// An Apple ICNS file of one entry ("ic10") that holds the PNG file. ICNS states no size of its own.
QByteArray IcnsHolding(const QByteArray& png);

// The JPEG file with an EXIF segment (APP1) put right after its start marker, whose only entry is
// the orientation (1 to 8; 6 asks for the picture to be turned 90 degrees clockwise).
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);

// CRC-32 (ISO 3309, as PNG chunks and zip files use it).
quint32 Crc32(const QByteArray& bytes);
