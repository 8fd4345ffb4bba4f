#pragma once
// A walk over the markers of a JPEG file before it is decoded, finding them as the decoder does:
// how many scans the file has, and the orientation its Exif segment asks for.
//
// Each scan of a progressive JPEG costs the decoder a pass over the whole picture, even one that
// adds nothing, so a small file of many scans can hold a window for minutes; counting them first
// lets such a file be refused. The orientation is looked for in every APP1 segment, as image
// viewers do, not only in the first (which is often XMP).

#include <QIODevice>

namespace platform {

struct JpegHeader {
    // The start-of-scan markers met before the end-of-picture marker or the end of the file,
    // counted no further than one past the most asked about.
    int scans = 0;
    // The orientation (1 to 8) that the first Exif segment states; 0 when there is no Exif
    // segment, or it states none or a value out of that range.
    int orientation = 0;
};

// Walks the JPEG file that the device reads, from where it stands, reading it in pieces and
// holding no more than a piece and one segment. The walk stops at the end-of-picture marker, at
// the end of the device, once more than mostScans scans have been met, or where the file breaks
// the format (what was found so far is kept: the decoder will give the reason). The device is
// left wherever the walk stopped.
JpegHeader ReadJpegHeader(QIODevice& device, int mostScans);

// The orientation (1 to 8) in the TIFF structure of an Exif segment (what follows its
// "Exif\0\0"): tag 0x0112 of its first directory; 0 when it is missing, out of range or cut off.
int ExifOrientation(QByteArrayView tiff);

}  // namespace platform
