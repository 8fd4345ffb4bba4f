#pragma once
// Reading a picture file to fit a frame: which files are read, the limits they are held to, and
// how they are decoded, reduced and turned upright. This is the picture reader's work; the
// program itself never decodes a dropped picture (platform/PictureReading.h says why).

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// The most pixels a picture file may have, 8192 x 8192 of them. Pictures that Qt cannot reduce
// while decoding are decoded whole, at up to 8 bytes a pixel (16-bit colour with alpha): 512 MiB
// at this limit, 256 MiB for 8-bit colour. TIFF pictures of 32-bit float colour take 16 bytes a
// pixel, and Qt refuses those of more than 33,554,432 pixels itself. The limit is on the count of
// pixels, not on each side, but Qt's PNG reader refuses a side of more than 1,000,000 pixels.
inline constexpr qint64 kMostPixels = 8192LL * 8192;
// The most scans a JPEG picture may have, counted before decoding. Cameras and editors write
// about ten (up to 18, for CMYK); each costs the decoder a pass over the whole picture, so that at
// this many the slowest JPEG of 8192 x 8192 pixels decodes in at most about 2.3 times the time of
// a common progressive one.
inline constexpr int kMostJpegScans = 32;
// The most scans a JPEG strip or tile of a TIFF picture may have. TIFF writers write one, and a
// strip of baseline JPEG needs at most one for each of its components (four, for CMYK); a TIFF
// holds many strips or tiles, so their scans cost far more than those of one JPEG.
inline constexpr int kMostTiffJpegScans = 4;
// The most strips and tiles a TIFF picture may have, of all its planes together, as libtiff
// counts them: as many as tiles of 16 x 16 pixels, the smallest TIFF allows, in 8192 x 8192. Each
// costs libtiff a seek, a read and the set-up of its decoder, some 5 to 10 us whatever its size,
// and libtiff holds the places of all of them; writers write far fewer (strips of 8 KiB or more,
// at most 8,192 in 8192 x 8192, or tiles of 256 x 256, 1,024).
inline constexpr qint64 kMostTiffBlocks = 262144;
// The most pixels libtiff may decode for each plane of a TIFF picture. It decodes every strip and
// tile whole, so that tiles reaching past the picture's edge count too, and JPEG and WebP ones in
// whole blocks: ordinary files decode a few per cent more than they show (256 x 256 tiles), a
// WebP picture of one-row strips 16 times as many. The fastest libtiff decodes (uncompressed
// tiles) is about 2 billion pixels a second here, so that what lies beyond this takes over a
// minute, past the reading's deadline anyway: such a file is refused from its directory at once.
inline constexpr qint64 kMostTiffDecodedPixels = 2048 * kMostPixels;

// A picture read to fit a frame, or why it is not read.
struct PictureRead {
    // The picture, in 32-bit premultiplied colour, no larger than the frame; null when refused.
    QImage image;
    // The picture's size upright, as decoded, or as its header states where the decoder reduced it.
    QSize original;
    // Why the picture is not read; empty when it is.
    QString refusal;
    // The picture is not read because memory ran out: the decoder gave up where an allocation
    // had just failed, or a copy could not be made. Never so for the reader's own refusals (the
    // size, the scans, the format), whatever failed before them.
    bool memoryRanOut = false;

    bool isRead() const { return !image.isNull(); }
};

// Reads the picture the file holds to fit a frame of the given size: a picture wider or higher
// than the frame is reduced to the frame's width or height, each direction on its own, and kept
// at its own size where it fits. Only PNG, JPEG, GIF, TIFF and BMP pictures are read, told apart
// by their content whatever the file's name says; other content (an MNG, WebP or icon file, say)
// is refused before any decoder sees it, with a reason that names what it holds where that is
// known. The picture is turned upright as its Exif orientation asks. Each pixel of the reduced
// picture is the area average of what it covers (AreaAverage.h): opaque PNG pictures of 8-bit
// colour are so reduced by the decoder as it reads them; others are decoded whole, then reduced,
// and the whole is not kept. A bitmap whose pixels the file does not all hold, or whose bit masks
// are missing, is refused (BitmapPixels.h); a bitmap's fields of fewer than 8 bits are stretched
// to the full range (BitmapFields.h). The file must hold at most kMostPixels pixels, by the size
// its header states and by the size decoded; a JPEG of at most kMostJpegScans scans, of 8
// bits a sample, baseline, extended or progressive; a TIFF of at most kMostTiffBlocks strips or
// tiles, which decode to at most kMostTiffDecodedPixels pixels a plane, and of JPEG strips or
// tiles of at most kMostTiffJpegScans scans each (or fewer, where the environment asks libtiff
// for fewer). The file is read from its start, and left anywhere. SetDecoderLimits must have
// been called.
PictureRead ReadPicture(QFile& file, QSize frame);

// The same for the file at the path, which must be a regular file of at most
// platform::kMostPictureFileBytes bytes; a folder, a device or a pipe is refused without waiting
// on it.
PictureRead ReadPictureFile(const QString& path, QSize frame);

// Why a picture is not read that needed more memory than the limit on the reader's address
// space, of limitBytes bytes (0 for none).
QString MemoryShortageReason(qint64 limitBytes);

// Sets, for the whole process, the limits ReadPicture holds Qt's decoders to that only they can
// enforce. libtiff reads its own from the environment, which must not be written while other
// threads may read it: call this once at start-up, before any other thread starts.
void SetDecoderLimits();

}  // namespace pictures
