#pragma once
// Whether a BMP file holds every pixel of its bitmap, told before it is decoded.
//
// Qt's BMP reader makes the picture without clearing it, then reads the pixels into it as far as
// the file holds them: where the file ends early, the rows it does not reach (and the rest of the
// row it ends in) are left as whatever memory held, and the picture differs from one reading to
// the next. Only an uncompressed 4-bit bitmap is cleared first, to its first colour. A bitmap of
// run-length codes (RLE8, RLE4) is never cleared, so the pixels its codes pass over are left so
// too, even in a whole file: those after codes that end the picture or a line early, or that
// jump ahead. A bitmap whose pixels are not all in the file is refused, so that it is never shown
// with memory nobody wrote.
//
// The pixels are looked for where Qt's reader looks: at the place the file header gives, or
// straight after the headers, bit masks and colours where that place lies before them. An
// uncompressed bitmap needs every row whole, its padding to 4 bytes too: Qt's reader reads a row
// at a time, and keeps none of a row it cannot read whole, but for rows of 1 and 8 bits, which it
// reads straight into the picture, so that the last may go without its padding. Bytes after the
// last row are no matter. Run-length codes are followed as Qt's reader follows them, with its
// bounds on runs, to the end of the picture or of the file.

#include <QIODevice>
#include <QSize>

#include "pictures/BitmapFields.h"

namespace pictures {

struct BitmapPixels {
    // The size the header states, its height made positive (a bitmap stored from the top down
    // states it negative); invalid where Qt's reader refuses the header.
    QSize size;
    // True where Qt's reader would leave pixels of the picture unwritten, or make them up from no
    // byte of the file: the file ends before the pixels do, or its run-length codes pass over some.
    bool missing = false;
    // Of those, the file holds all its run-length codes, which pass over some of the pixels.
    bool codesPassOver = false;
    // A bitmap of bit fields whose masks belong after its header (a Windows 3 or OS/2 2 one), but
    // whose pixels the file header places where the masks should be: so ImageMagick writes
    // RGB565 as BMP3, with no masks at all. Qt's reader takes the first pixels for the masks, and
    // reads the rest as such pixels, wrong even where the file is long enough to hold them all.
    bool masksMissing = false;
    // Which bits of each pixel of 16 or 32 bits Qt's reader takes each channel from; none for
    // other bitmaps, or where it refuses the header.
    BitmapFields fields;
};

// The bitmap of the BMP file that the device reads, from its start; the device may be left
// anywhere. Reads the headers (and the bit masks after them), and of run-length codes every byte
// Qt's reader would read, a piece of 64 KiB at a time, noting the pixels they write in 1 bit each
// (an eighth of the picture Qt's reader makes). A bitmap of more than mostPixels pixels is not
// looked into: it is refused for its size.
BitmapPixels ReadBitmapPixels(QIODevice& file, qint64 mostPixels);

}  // namespace pictures
