#pragma once
// Picture files for the tests of the picture reader, made cheaply at any size: PNG and GIF files
// written byte by byte, icon and MNG files that hold a PNG, JPEG files given an orientation, and
// progressive JPEG files of as many scans as asked.

#include <QByteArray>
#include <QSize>
#include <functional>
#include <random>
#include <QString>
#include <vector>

// The kinds of PNG pixels the writer makes: 8-bit RGB (colour type 2), which Qt's PNG reader
// reduces while it decodes; 16-bit RGB, which it decodes whole at 8 bytes a pixel; and 8-bit
// palette indexes (colour type 3), which it decodes whole at 1 byte a pixel; 8-bit colour with
// alpha, which it decodes whole at 4 bytes a pixel.
enum class PngPixels { Rgb8, Rgb16, Palette8, Rgba8 };

// A PNG file, not interlaced, whose pixels left of column width / 2 are `left` and the others
// `right` (0xRRGGBB); of 8-bit colour with alpha (Rgba8), the left half opaque and the right
// half of alpha 128. Only the first row is written out; every later row is stored as its
// difference to the row above (PNG filter "Up"), all zeros, and packed as deflate's longest
// back-references with fixed codes: 13 bits per 258 bytes of pixels, about 1.3 MB for
// 8192 x 8192 RGB pixels, made in milliseconds without ever holding the pixels.
QByteArray HalvesPng(int width, int height, quint32 left, quint32 right,
                     PngPixels pixels = PngPixels::Rgb8);

// A PNG chunk: length, type, data and check sum.
QByteArray PngChunk(const char* type, const QByteArray& data);

// A tRNS chunk of a PNG of RGB pixels: the transparent colour, 16 bits a sample.
QByteArray Trns(quint16 red, quint16 green, quint16 blue);

// A colour of 16 bits a sample.
struct Rgb16 {
    quint16 red;
    quint16 green;
    quint16 blue;
};

// A PNG file of width x height pixels of 16-bit RGB samples (colour type 2), the colour of each
// pixel (x, y) as given, with the chunks given between its header and its pixels (a tRNS chunk of
// a transparent colour, say) and the chunks given after its pixels.
QByteArray Rgb16Png(int width, int height, const std::function<Rgb16(int x, int y)>& colour,
                    const QByteArray& beforePixels, const QByteArray& afterPixels = {});

// Chunks to stand before a PNG's pixels, chosen at random: tRNS chunks of the colours given (some
// sound, some of a broken check sum, some of the wrong length), PLTE chunks (of whole entries, or
// not), and other chunks; and the same chunks as they read with each sound tRNS chunk renamed to
// the private type "trNs", its check sum made anew.
struct RandomChunks {
    QByteArray chunks;
    QByteArray renamed;
};
RandomChunks RandomChunksBeforePixels(std::mt19937& random, const std::vector<Rgb16>& colours,
                                      int most = 6);

// The same of 8-bit RGB samples, the colour of each pixel given as 0xRRGGBB.
QByteArray Rgb8Png(int width, int height, const std::function<quint32(int x, int y)>& colour,
                   const QByteArray& beforePixels, const QByteArray& afterPixels = {});

// An ICO file (or a cursor file, CUR) of `entries` entries that each hold the PNG file, whose
// directory says the picture is declaredSide pixels square (1 to 255; 0 stands for 256), whatever
// the PNG holds.
QByteArray IcoHolding(const QByteArray& png, int declaredSide, bool cursor = false,
                      int entries = 1);

// An Apple ICNS file of one entry ("ic10") that holds the PNG file. ICNS states no size of its own.
QByteArray IcnsHolding(const QByteArray& png);

// An MNG file whose header says the animation is width x height pixels, holding the PNG file as
// its one frame, whatever size that is.
QByteArray MngHolding(const QByteArray& png, int width, int height);

// A GIF file whose logical screen is screenWidth x screenHeight pixels, holding one frame at its
// top left of frameWidth x frameHeight pixels: `left` (0xRRGGBB) left of column frameWidth / 2,
// `right` from there on.
QByteArray GifFrame(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                    quint32 left, quint32 right);

// A JPEG marker segment: 0xFF, the marker, the length (with its own two bytes), the payload.
QByteArray JpegSegment(int marker, const QByteArray& payload);

// The JPEG file with an APP1 segment of the payload put right after its start marker.
QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload);

// An entry of a TIFF directory (as an Exif segment holds one too): tag, type (3 SHORT, 4 LONG,
// ...), count, and the value, or where the values stand in the file. A single SHORT fills the
// first two of the value's four bytes.
struct TiffEntry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;
};

// A TIFF structure (a file, or what follows an Exif segment's "Exif\0\0"): byte order, 42, a first
// directory at offset 8 with the entries (in rising order of their tags, for a file), no further
// directory, then the bytes `after`, from TiffDataOffset of the count of entries on.
QByteArray TiffFile(bool littleEndian, const std::vector<TiffEntry>& entries,
                    const QByteArray& after = {});
constexpr quint32 TiffDataOffset(int entryCount) {
    return 8 + 2 + 12 * entryCount + 4;
}

// The payload of an Exif segment (APP1) whose only entry is the orientation (1 to 8; 6 asks for
// the picture to be turned 90 degrees clockwise), big-endian.
QByteArray ExifOrientationPayload(int orientation);

// The payload of an XMP segment (APP1), which image editors often put before the Exif segment.
QByteArray XmpPayload();

// The JPEG file with an Exif segment right after its start marker (WithApp1 of
// ExifOrientationPayload).
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);

// What the scans after the first of ManyScanJpeg are.
enum class FurtherScans {
    // AC scans of one component each, of runs of empty blocks: a few dozen bytes a scan, yet a
    // pass of the decoder over all that component's blocks.
    Empty,
    // DC scans over all components at once: one bit for every block of the picture, the costliest
    // pass for the decoder.
    Dc,
};

// How finely the colour of ManyScanJpeg is kept.
enum class Chroma {
    Full,    // every component at full resolution
    Halved,  // the first (brightness) at full resolution, the others at half each way (4:2:0)
};

// How ManyScanJpeg codes its scans.
enum class Coding {
    Huffman,
    // Arithmetic codes, with no coded data at all: the decoder reads every block as zeros.
    Arithmetic,
};

// A progressive JPEG of side x side mid-grey pixels and `components` components (1 grey, 3 colour,
// 4 CMYK) of `scans` scans in all: a DC scan over all components, then further scans of the kind
// asked for; with a restart interval of that many units of blocks when it is above 0 (no restart
// markers are written: the decoder finds none where they are due, and goes on).
QByteArray ManyScanJpeg(int side, int components, int scans, FurtherScans further,
                        Chroma chroma = Chroma::Full, Coding coding = Coding::Huffman,
                        int restartInterval = 0);
// The same, of width x height pixels.
QByteArray ManyScanJpeg(QSize size, int components, int scans, FurtherScans further,
                        Chroma chroma = Chroma::Full, Coding coding = Coding::Huffman,
                        int restartInterval = 0);

// The JPEG file with the segments between its frame and its first scan (the tables, as
// ManyScanJpeg writes them there, and a restart interval) moved to just before the frame, as some
// encoders write them; and with the segment given put first among them, where there is one.
QByteArray WithTablesBeforeFrame(const QByteArray& jpeg, const QByteArray& segment = {});

// How the pixels of SharedBlockTiff are stored: `samples` samples of 8 bits a pixel (1 grey, 3 RGB,
// 4 CMYK), their planes together or separate, in tiles of tileSide x tileSide pixels, or in strips
// of rowsPerStrip rows where tileSide is 0, compressed as the TIFF code says (1 none, 7 JPEG).
struct TiffLayout {
    int width = 0;
    int height = 0;
    int samples = 1;
    bool separatePlanes = false;
    int tileSide = 0;
    int rowsPerStrip = 1;
    int compression = 7;
    // The orientation the picture states (1 to 8); none where 0.
    int orientation = 0;
    // YCbCr of 3 samples, its first at twice the resolution of the others each way, in place of
    // RGB.
    bool ycbcrHalved = false;
};

// A TIFF file of the layout whose every strip or tile, of every plane, is the one block of bytes
// given: a JPEG file of the strip's or tile's pixels (and of `samples` components, or of one
// where the planes are separate), or its pixels uncompressed. Each strip or tile costs 4 bytes of
// the file where the block is shorter than 64 KiB, else 8.
QByteArray SharedBlockTiff(const TiffLayout& layout, const QByteArray& block);

// A TIFF file of side x side pixels of `samples` samples of 8 bits (1 grey, 3 RGB, 4 CMYK), in
// tiles of tile x tile pixels compressed as JPEG, their planes together or separate, every tile
// of every plane stored as the one JPEG file given (SharedBlockTiff).
QByteArray JpegTiledTiff(int side, int tile, int samples, bool separatePlanes,
                         const QByteArray& tileJpeg);

// A zlib stream of about `bytes` bytes (as a TIFF's Deflate strips hold one, or a PNG's pixels)
// that unpacks to the bytes `then` (at most 65,535) only at its end: empty blocks of dynamic codes
// before them, about 12 bytes each, every one of which has the decoder build its code tables.
QByteArray EmptyDeflateBlocks(qint64 bytes, const QByteArray& then = {});

// A grey TIFF file of 256 x 16384 pixels in one-row Deflate strips that all hold one 1 MiB
// stream of empty blocks before the row (EmptyDeflateBlocks): each strip keeps the decoder busy
// for a tenth of a second, the picture for half an hour, far longer than any test waits.
QByteArray SlowDeflateTiff();

// A PNG file of 8 x 8 RGB pixels whose header is followed by the start of a chunk of the type
// that says it is `length` bytes long, and 6 bytes of it: 47 bytes in all.
QByteArray PngClaimingChunk(const char* type, quint32 length);

// A PNG file of RGB pixels of the size, black, whose header is followed by the start of a chunk
// of the type that says it is `length` bytes long and holds none of them, then the pixels of
// 8 x 8 (their check sum broken where asked) and the end. A decoder that cannot hold the chunk
// and goes on reads the pixels next.
QByteArray PngClaimingChunkBeforePixels(QSize size, const char* type, quint32 length,
                                        bool soundPixels = true);

// A PNG file of 8 x 8 black RGB pixels behind as many empty chunks of a private type, each with
// a wrong check sum: libpng warns of each one, and reads the picture; where a length is claimed,
// first the start of a text chunk that says it is that long and holds none of it, which libpng
// asks memory for and, without it, goes on from.
QByteArray PngBehindBrokenChunks(int chunks, quint32 claimedText = 0);

// CRC-32 (ISO 3309, as PNG chunks and zip files use it).
quint32 Crc32(const QByteArray& bytes);
