#pragma once
// TIFF files as libtiff, the decoder behind Qt's TIFF reader, writes them, and libtiff's own
// reading of a TIFF's first directory: the reference that the program's reading of a directory is
// checked against.

#include <QByteArray>

#include "PictureFixtures.h"

// How LibtiffTiff lays out the file: a classic TIFF or a BigTIFF, little- or big-endian.
struct TiffFileKind {
    bool bigTiff = false;
    bool bigEndian = false;
};

// A TIFF file of the layout (SharedBlockTiff's) as libtiff's writer writes it, with its
// directory, places and byte counts, every strip or tile of every plane the block given, written
// as it is, whatever the compression.
QByteArray LibtiffTiff(const TiffLayout& layout, const QByteArray& block, TiffFileKind kind = {});

// What libtiff reads of a TIFF file's first directory, opening it as Qt's reader does.
struct LibtiffDirectory {
    bool read = false;  // false where libtiff cannot read the directory
    int compression = 0;
    bool tiled = false;
    long long blocks = 0;  // the strips or tiles, as libtiff counts them
};

// libtiff's reading of the file's first directory; its messages are not written anywhere.
LibtiffDirectory LibtiffFirstDirectory(const QByteArray& tiff);
