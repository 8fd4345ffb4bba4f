#pragma once
// A walk over the markers of a JPEG file before it is decoded, finding them where the decoder
// (libjpeg, which Qt's JPEG reader uses) finds them: how many scans the file has, which kind of
// JPEG it is, and the orientation its Exif segment asks for.
//
// Each scan of a progressive JPEG costs the decoder a pass over the whole picture, even one that
// adds nothing, so a small file of many scans can hold a window for minutes; counting them first
// lets such a file be refused. Where the walk cannot tell how the decoder goes on, it counts more
// scans, never fewer. So it counts scans the decoder never starts: those behind a marker or
// segment the decoder gives up at (a reserved marker between segments, a segment other than
// APPn, comment or DNL of a length below 2, a second frame, a table or scan header it finds
// broken, JPG, EXP or a JPEG extension), a scan before the frame, and the scans after the first
// of a baseline picture of one scan over all its components, where the decoder gives up at the
// second. The orientation is looked for in every APP1 segment, as image viewers do, not
// only in the first (which is often XMP).

#include <QIODevice>
#include <QString>

namespace pictures {

struct JpegHeader {
    // The start-of-scan markers met before the end-of-picture marker or the end of the file,
    // counted no further than one past the most asked about.
    int scans = 0;
    // The orientation (1 to 8) that the first Exif segment states; 0 when there is no Exif
    // segment, or it states none or a value out of that range.
    int orientation = 0;
    // The marker that says which kind of JPEG this is: the first frame marker (0xC0 to 0xCF but
    // 0xC4, 0xC8 and 0xCC), or 0xDE, with which a hierarchical JPEG starts; 0 when none was met.
    int frame = 0;
    // The bits a sample that the frame states; 0 when there is none, or for 0xDE.
    int precision = 0;
};

// Walks the JPEG file that the device reads, from where it stands, reading it in pieces and
// holding no more than a piece and one segment. The walk stops at the end-of-picture marker, at
// the end of the device, once more than mostScans scans have been met, at a second start marker,
// or at a frame of a kind the decoder does not read (what was found so far is kept: the decoder
// stops there too). The device is left wherever the walk stopped.
JpegHeader ReadJpegHeader(QIODevice& device, int mostScans);

// Why a JPEG of this kind is not read: the decoder reads only pictures of 8 bits a sample,
// baseline, extended or progressive, not lossless or hierarchical ones. Empty for a kind it reads,
// or when no frame was met (the decoder then says what is wrong).
QString JpegKindNotReadReason(const JpegHeader& header);

// The orientation (1 to 8) in the TIFF structure of an Exif segment (what follows its
// "Exif\0\0"): tag 0x0112 of its first directory; 0 when it is missing, out of range or cut off.
int ExifOrientation(QByteArrayView tiff);

}  // namespace pictures
