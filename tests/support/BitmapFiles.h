#pragma once
// BMP files of every kind Qt's BMP reader reads, for the tests of the check that a bitmap's file
// holds all its pixels (pictures/BitmapPixels.h), made byte by byte: Qt's own writer writes only
// uncompressed bitmaps of 1, 4, 8 and 24 bits from the bottom up, with a Windows 3 header.

#include <QByteArray>

struct BitmapKind {
    int bits = 24;  // 1, 4, 8, 16, 24 or 32
    // 0 uncompressed, 1 run-length codes of 8 bits (RLE8), 2 of 4 bits (RLE4), 3 bit fields (of
    // 16 or 32 bits).
    int compression = 0;
    // The info header's length: 12 (OS/2 1, 16-bit sizes and colours of 3 bytes), 40 (Windows 3,
    // bit masks after it), 108 (Windows 4) or 124 (Windows 5; both hold their bit masks).
    int infoBytes = 40;
    // Rows stored from the top down (a negative height), not from the bottom up.
    bool topDown = false;
};

// A BMP file of the kind, width x height pixels whose colours change every few pixels across and
// every row down, with a colour table of as many colours as the bits allow where there are 8 bits
// or fewer; of 32-bit bit fields with a Windows 4 or 5 header, with alpha. Run-length codes write
// each row as the first 5 pixels as they are (padded to 2 bytes) and the others in runs of one
// colour, ending each row with its code (0, 0) and the picture with its own (0, 1).
QByteArray BitmapFile(const BitmapKind& kind, int width, int height);
