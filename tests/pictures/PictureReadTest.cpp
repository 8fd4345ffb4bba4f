// Reading picture files to fit a frame: the sizes kept and reported, the pixels, and every
// refusal with its reason.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <unistd.h>

#include "CapturedStandardError.h"
#include "FifoGuard.h"
#include "LibpngPixels.h"
#include "PaletteAndBitmapFiles.h"
#include "PictureFixtures.h"
#include "TempFolder.h"
#include "pictures/PictureFile.h"
#include "pictures/TiffDecoder.h"

namespace {

// The picture file read to fit the frame, as the picture reader reads it, with its own size in
// original; nullptr with the reason in error when it is not read.
std::unique_ptr<QImage> Open(const QString& path, QSize frame, QSize* original = nullptr,
                             QString* error = nullptr) {
    pictures::PictureRead read = pictures::ReadPictureFile(path, frame);
    if (error) *error = read.refusal;
    if (!read.isRead()) return nullptr;
    if (original) *original = read.original;
    return std::make_unique<QImage>(std::move(read.image));
}

constexpr quint32 kLeft = 0x102040;
constexpr quint32 kRight = 0xF0E0D0;
const QSize kFrame(512, 512);

// A picture encoded by Qt's own writer, left half kLeft and right half kRight.
QByteArray EncodedHalves(int width, int height, const char* format, bool progressive = false) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (x < width / 2 ? kLeft : kRight));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && writer.write(image))
        << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// The picture of EncodedHalves in a file of the folder.
QString SavedHalves(const TempFolder& folder, const QString& name, int width, int height,
                    const char* format) {
    return folder.write(name, EncodedHalves(width, height, format));
}

// The header of a BMP file of 24-bit pixels, with no pixels after it.
QByteArray BmpHeaderOnly(qint32 width, qint32 height) {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 2);   // file size
    qToLittleEndian<quint32>(54, b.data() + 10);  // offset of the pixels
    qToLittleEndian<quint32>(40, b.data() + 14);  // size of the information header
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);   // planes
    qToLittleEndian<quint16>(24, b.data() + 28);  // bits per pixel
    return b;
}

// A TIFF file of RGB pixels of three 32-bit floats, uncompressed in one strip, as long as its
// pixels need (sparse: the pixels are not written, and read as zeros).
QString FloatTiff(const TempFolder& folder, const QString& name, quint32 width, quint32 height) {
    constexpr quint32 kThreeShorts = TiffDataOffset(10);  // just after the directory
    constexpr quint32 kPixels = kThreeShorts + 2 * 6;
    QByteArray threeShorts;
    for (const quint16 v : {32, 32, 32, 3, 3, 3}) {
        threeShorts.append(2, '\0');
        qToLittleEndian(v, threeShorts.end() - 2);
    }
    const QString path = folder.write(
        name, TiffFile(true,
                       {{256, 4, 1, width},
                        {257, 4, 1, height},
                        {258, 3, 3, kThreeShorts},  // bits per sample: 32, 32, 32
                        {259, 3, 1, 1},             // not compressed
                        {262, 3, 1, 2},             // RGB
                        {273, 4, 1, kPixels},
                        {277, 3, 1, 3},  // samples per pixel
                        {278, 4, 1, height},
                        {279, 4, 1, width * height * 12},
                        {339, 3, 3, kThreeShorts + 6}},  // sample format: 3, floating point
                       threeShorts));
    QFile(path).resize(kPixels + static_cast<qint64>(width) * height * 12);
    return path;
}

// A JPEG picture of 800 x 300 pixels as a camera stored it, its top-left quarter kLeft and the
// rest kRight, with the EXIF orientation; with an XMP segment before the Exif segment, as image
// editors write them, when asked.
QByteArray CameraJpeg(int orientation, bool xmpFirst = false) {
    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(0xFF000000u | kRight);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 400; ++x) image.setPixel(x, y, 0xFF000000u | kLeft);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPEG"));
    const QByteArray withExif = WithExifOrientation(jpeg, orientation);
    return xmpFirst ? WithApp1(withExif, XmpPayload()) : withExif;
}

using MakeFile = std::function<QString(const TempFolder&)>;

// A file of the bytes.
MakeFile Bytes(const char* name, const QByteArray& bytes) {
    return [=](const TempFolder& f) { return f.write(name, bytes); };
}

// A picture written by HalvesPng.
MakeFile Png(const char* name, int width, int height, PngPixels pixels = PngPixels::Rgb8) {
    return [=](const TempFolder& f) {
        return f.write(name, HalvesPng(width, height, kLeft, kRight, pixels));
    };
}

// A link of the name to the target, a name in the folder or an absolute path.
MakeFile LinkTo(const char* name, const QString& target) {
    return [=](const TempFolder& f) {
        QFile::link(target.startsWith(u'/') ? target : f.file(target), f.file(name));
        return f.file(name);
    };
}

// The pixel is the colour (0xRRGGBB), opaque: exactly, or within a few steps (JPEG keeps colours
// only so far).
bool Near(QRgb got, quint32 want, bool exact) {
    if (exact) return got == (0xFF000000u | want);
    const auto close = [](int a, int b) { return std::abs(a - b) <= 6; };
    return qAlpha(got) == 255 && close(qRed(got), (want >> 16) & 0xFF) &&
           close(qGreen(got), (want >> 8) & 0xFF) && close(qBlue(got), want & 0xFF);
}

// Each row of the picture: kLeft left of its middle, kRight from there on. Unless the middle is
// sharp, the column on each side of it is left out, as smoothing may blend there.
void ExpectHalves(const QImage& image, bool exact, bool sharpMiddle) {
    const int middle = image.width() / 2;
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!sharpMiddle && (x == middle - 1 || x == middle)) continue;
            if (!Near(image.pixel(x, y), x < middle ? kLeft : kRight, exact)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A PNG of 16-bit colour whose top quarter is grey of the level given in every sample (but for
// the pixels `patch` makes another colour), and the rest green left of the middle and blue right
// of it; with the chunks given before and after its pixels.
QByteArray QuarterKeyedPng(int width, int height, quint16 level, const QByteArray& before,
                           const QByteArray& after = {},
                           const std::function<std::optional<Rgb16>(int, int)>& patch = {}) {
    return Rgb16Png(
        width, height,
        [=](int x, int y) {
            if (patch) {
                if (const std::optional<Rgb16> other = patch(x, y)) return *other;
            }
            return y < height / 4  ? Rgb16{level, level, level}
                   : x < width / 2 ? Rgb16{0, 0xFFFF, 0}
                                   : Rgb16{0, 0, 0xFFFF};
        },
        before, after);
}

TEST(PictureOpen, ReadsAPictureToFitTheFrameWithItsSizeInTheFile) {
    struct Case {
        const char* what;
        MakeFile make;
        QSize size;      // the picture read
        QSize original;  // the picture in the file
        // The halves exactly, or within a few steps (JPEG keeps colours only so far).
        bool exact = true;
    };
    const Case cases[] = {
        {"the size of the frame", Png("frame.png", 512, 512), {512, 512}, {512, 512}},
        {"smaller: kept at its size", Png("small.png", 301, 200), {301, 200}, {301, 200}},
        {"wide: reduced across only, while decoded",
         Png("wide.png", 2048, 300),
         {512, 300},
         {2048, 300}},
        {"palette PNG: decoded whole, then reduced",
         Png("palette.png", 1600, 2000, PngPixels::Palette8),
         {512, 512},
         {1600, 2000}},
        // 134 MB decoded, above Qt's own allocation limit (128 MiB) and within the reader's.
        {"16-bit colour PNG: decoded whole, then reduced",
         Png("deep.png", 4100, 4100, PngPixels::Rgb16),
         {512, 512},
         {4100, 4100}},
        {"BMP, which no decoder reduces",
         [](const TempFolder& f) { return SavedHalves(f, "scan.bmp", 1200, 900, "BMP"); },
         {512, 512},
         {1200, 900}},
        {"JPEG, which the decoder reduces",
         [](const TempFolder& f) { return SavedHalves(f, "photo.jpg", 1024, 1024, "JPEG"); },
         {512, 512},
         {1024, 1024},
         false},
        {"a file of 1 GiB, the longest read",
         [](const TempFolder& f) {
             const QString path = f.write("long.png", HalvesPng(16, 16, kLeft, kRight));
             QFile(path).resize(1LL << 30);  // sparse: nothing more is written
             return path;
         },
         {16, 16},
         {16, 16}},
        // The content decides, not the name.
        {"a JPEG under a PNG's name",
         Bytes("photo.png", EncodedHalves(1024, 1024, "JPEG")),
         {512, 512},
         {1024, 1024},
         false},
        {"a progressive JPEG from Qt's writer (10 scans)",
         Bytes("progressive.jpg", EncodedHalves(1024, 1024, "JPEG", true)),
         {512, 512},
         {1024, 1024},
         false},
        {"GIF, decoded whole, then reduced",
         Bytes("animation.gif", GifFrame(1200, 900, 1200, 900, kLeft, kRight)),
         {512, 512},
         {1200, 900}},
        {"through a link",
         [](const TempFolder& f) {
             Png("target.png", 512, 512)(f);
             return LinkTo("link.png", QStringLiteral("target.png"))(f);
         },
         {512, 512},
         {512, 512}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSize original(-7, -7);
        QString error;
        const std::unique_ptr<QImage> picture = Open(c.make(folder), kFrame, &original, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(QSize(picture->width(), picture->height()), c.size);
        EXPECT_EQ(original, c.original);
        EXPECT_EQ(picture->format(), QImage::Format_ARGB32_Premultiplied);
        // A reduction by a whole number of source pixels per pixel, with the middle between two
        // of them, keeps the middle sharp, where the picture keeps its colours exactly (JPEG
        // rings beside a sharp edge, and the pixels there count in the average).
        const int factor = c.original.width() / c.size.width();
        const bool sharp = c.exact && c.original.width() % c.size.width() == 0 &&
                           (c.original.width() / 2) % factor == 0;
        ExpectHalves(*picture, c.exact, sharp);
    }
}

TEST(PictureOpen, RefusesWhatItCannotReadAndSaysWhy) {
    const QString tooLarge = QStringLiteral(
        "it is too large (%1 pixels; at most 67,108,864 pixels, such as 8192 x 8192)");
    const QString onlyRead =
        QStringLiteral("; only PNG, JPEG, GIF, TIFF and BMP pictures are read");
    const QString tooManyScans = QStringLiteral(
        "it is a JPEG picture of more than 32 scans, far more than cameras and editors write "
        "(about 10)");
    const QString jpegKind = QStringLiteral(
        "it is a %1 JPEG picture; only 8-bit baseline, extended and progressive JPEG pictures "
        "are read");
    const QString tooManyTiffScans = QStringLiteral(
        "it is a TIFF picture of JPEG strips or tiles of more than 4 scans; TIFF writers write "
        "one");
    const QString tooManyBlocks = QStringLiteral(
        "it is a TIFF picture of too many %1 (%2; at most 262,144 strips or tiles, such as tiles "
        "of 16 x 16 pixels in 8192 x 8192)");
    const QString tooManyDecoded = QStringLiteral(
        "it is a TIFF picture whose %1 hold far more pixels than it shows (%2 decoded, more than "
        "can be decoded in a minute; at most 137,438,953,472)");
    // A grey progressive JPEG, its frame made another kind.
    const auto jpegOfKind = [](int frameMarker, int precision) {
        QByteArray jpeg = ManyScanJpeg(64, 1, 3, FurtherScans::Empty);
        const qsizetype frame = jpeg.indexOf("\xff\xc2");
        jpeg[frame + 1] = static_cast<char>(frameMarker);
        jpeg[frame + 4] = static_cast<char>(precision);
        return jpeg;
    };
    // 8192 x 8192 pixels in tiles of 16 x 16 that all share one JPEG stream of arithmetic codes
    // and no coded data: 2 MB for each plane.
    const auto sharedTiles = [](int scans, int samples, bool separate) {
        return JpegTiledTiff(8192, 16, samples, separate,
                             ManyScanJpeg(16, separate ? 1 : samples, scans, FurtherScans::Dc,
                                          Chroma::Full, Coding::Arithmetic));
    };
    const QString cutShort =
        QStringLiteral("it is a bitmap cut short: the file holds only part of its %1 pixels");
    // Bitmaps of 64 x 64 pixels: one whose pixels are said to start past the file's end, and one
    // of run-length codes that end the picture halfway, where Qt's reader would leave the rest as
    // whatever memory held.
    QByteArray pixelsPastTheEnd = PatternBmp({24}, 64, 64);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelsPastTheEnd.size()),
                             pixelsPastTheEnd.data() + 10);
    QByteArray codesEndingHalfway = PatternBmp({8, 1}, 64, 32);
    qToLittleEndian<qint32>(64, codesEndingHalfway.data() + 22);  // the height
    const QByteArray noMasks = PatternBmp({16, 3, 40, false, {}, true}, 64, 64);
    const QString masksMissing = QStringLiteral(
        "it is a bitmap whose colour masks are missing: its pixels start where the masks should "
        "be");
    struct Case {
        const char* what;
        MakeFile make;
        QString reason;
    };
    const Case cases[] = {
        {"a PNG of more pixels than 8192 x 8192", Png("huge.png", 8193, 8192),
         tooLarge.arg("8193 x 8192")},
        // Its pixels are missing too, but the size is what is wrong with it.
        {"a BMP of more, refused from its header alone",
         [](const TempFolder& f) { return f.write("huge.bmp", BmpHeaderOnly(100000, 1000)); },
         tooLarge.arg("100000 x 1000")},
        {"a bitmap cut short", Bytes("cut.bmp", PatternBmp({24}, 64, 64).first(5000)),
         cutShort.arg("64 x 64")},
        {"a bitmap stored from the top down, cut short",
         Bytes("cut.bmp", PatternBmp({8, 0, 40, true}, 64, 64).first(3000)),
         cutShort.arg("64 x 64")},
        {"a bitmap whose pixels are said to start at the file's end",
         Bytes("past.bmp", pixelsPastTheEnd), cutShort.arg("64 x 64")},
        {"a run-length bitmap whose codes end the picture halfway",
         Bytes("half.bmp", codesEndingHalfway),
         "it is a bitmap whose run-length codes pass over some of its 64 x 64 pixels, which would "
         "show as whatever memory held"},
        {"a run-length bitmap cut short", Bytes("cut.bmp", PatternBmp({8, 1}, 64, 64).first(3000)),
         cutShort.arg("64 x 64")},
        // As ImageMagick writes RGB565 as BMP3: not cut, but Qt's reader would take the first
        // pixels for the masks, and find the file 12 bytes short for the rest.
        {"a bitmap of bit fields without its masks, its pixels straight after the header",
         Bytes("rgb565.bmp", noMasks), masksMissing},
        {"the same with 12 bytes more, as many as Qt's reader would read",
         Bytes("rgb565.bmp", noMasks + QByteArray(12, '\0')), masksMissing},
        // Qt takes a GIF's size from its first frame, but decodes the whole screen around it.
        {"a GIF whose screen is 9000 x 9000 around a frame of 800 x 800",
         Bytes("screen.gif", GifFrame(9000, 9000, 800, 800, kLeft, kRight)),
         tooLarge.arg("9000 x 9000")},
        // Other formats are refused by their content, whatever the file's name, before any
        // decoder sees them: each brings sizes and memory of its own. This MNG's header says
        // 1 x 1, and Qt's MNG reader would show it as one pixel.
        {"an MNG under a PNG's name",
         Bytes("sample.png", MngHolding(HalvesPng(300, 200, kLeft, kRight), 1, 1)),
         "it holds an MNG animation" + onlyRead},
        {"a WebP under a PNG's name", Bytes("photo.png", EncodedHalves(64, 64, "WEBP")),
         "it holds a WebP picture" + onlyRead},
        {"an icon whose directory says 1 x 1, holding a 2048 x 300 PNG",
         Bytes("icon.png", IcoHolding(HalvesPng(2048, 300, kLeft, kRight), 1)),
         "it holds a Windows icon (ICO)" + onlyRead},
        // Qt's writer stores bitmaps in an icon, as Windows does.
        {"an icon as Qt's writer writes it", Bytes("icon.png", EncodedHalves(64, 64, "ico")),
         "it holds a Windows icon (ICO)" + onlyRead},
        {"an ICNS icon", Bytes("mac.png", IcnsHolding(HalvesPng(512, 512, kLeft, kRight))),
         "it holds an Apple icon (ICNS)" + onlyRead},
        {"a PICT picture, which nothing here decodes",
         Bytes("scan.pict", QByteArray(522, '\0') + QByteArray("\0\x11\x02\xff", 4)),
         "it holds a Mac PICT picture" + onlyRead},
        // Each scan costs a pass over the whole picture: these would take the decoder seconds,
        // and minutes.
        {"a JPEG of 33 scans", Bytes("many.jpg", ManyScanJpeg(64, 1, 33, FurtherScans::Empty)),
         tooManyScans},
        {"a JPEG of 8192 x 8192 pixels and 10,000 scans that add nothing",
         Bytes("scans.jpg", ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty)), tooManyScans},
        // The decoder reads a comment of length 0 as empty, and reads on.
        {"the same behind a comment of length 0",
         Bytes("scans.jpg",
               ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty).insert(2, "\xff\xfe\0\0", 4)),
         tooManyScans},
        // Kinds of JPEG the decoder does not read, named by their frame.
        {"a 12-bit JPEG", Bytes("deep.jpg", jpegOfKind(0xC1, 12)), jpegKind.arg("12-bit")},
        {"a lossless JPEG", Bytes("lossless.jpg", jpegOfKind(0xC3, 8)), jpegKind.arg("lossless")},
        {"a hierarchical JPEG", Bytes("pyramid.jpg", jpegOfKind(0xC5, 8)),
         jpegKind.arg("hierarchical")},
        // Each of a TIFF's JPEG tiles may have few scans: 262,144 tiles of 99 scans each would
        // take the decoder tens of seconds, in one plane or in three.
        {"a TIFF of 8192 x 8192 pixels in JPEG tiles of 99 scans",
         Bytes("tiles.tif", sharedTiles(99, 1, false)), tooManyTiffScans},
        {"the same in three planes of 4096 x 4096",
         Bytes("planes.tif", JpegTiledTiff(4096, 16, 3, true,
                                           ManyScanJpeg(16, 1, 99, FurtherScans::Dc,
                                                        Chroma::Full, Coding::Arithmetic))),
         tooManyTiffScans},
        // Each strip or tile costs the decoder a seek, a read and the set-up of its decoder: a
        // minute for these, all of which share one stored strip or tile.
        {"a TIFF of 1 x 8,388,608 pixels, each row a JPEG strip",
         Bytes("rows.tif", SharedBlockTiff({.width = 1, .height = 8388608},
                                           ManyScanJpeg(QSize(1, 1), 1, 1, FurtherScans::Dc))),
         tooManyBlocks.arg("strips", "8,388,608")},
        {"a TIFF of 1 x 67,108,864 pixels in tiles of 16 x 16",
         Bytes("column.tif",
               SharedBlockTiff({.width = 1, .height = 67108864, .tileSide = 16, .compression = 1},
                               QByteArray(16 * 16, '\x80'))),
         tooManyBlocks.arg("tiles", "4,194,304")},
        {"a TIFF of 8192 x 8192 pixels in three planes of tiles of 16 x 16",
         Bytes("planes.tif", sharedTiles(1, 3, true)), tooManyBlocks.arg("tiles", "786,432")},
        // libtiff reads the places of old-style JPEG strips as it reads the directory, looking
        // through them for the JPEG stream's header (every strip here starts a marker): these
        // are refused before it does. In three planes libtiff reads the directory only as Qt's
        // reader has it, with every place.
        {"a TIFF of 2 x 4,194,304 pixels of YCbCr, each row an old-style JPEG strip",
         Bytes("rows.tif",
               SharedBlockTiff({.width = 2,
                                .height = 4194304,
                                .samples = 3,
                                .compression = 6,
                                .ycbcrHalved = true},
                               QByteArray(1, '\xff'))),
         tooManyBlocks.arg("strips", "4,194,304")},
        {"a TIFF of 1 x 1,048,576 pixels in three planes, each row an old-style JPEG strip",
         Bytes("planes.tif", SharedBlockTiff({.width = 1,
                                              .height = 1048576,
                                              .samples = 3,
                                              .separatePlanes = true,
                                              .compression = 6},
                                             QByteArray(1, '\xff'))),
         tooManyBlocks.arg("strips", "3,145,728")},
        {"a TIFF of 1 x 262,145 pixels, each row a strip",
         Bytes("rows.tif", SharedBlockTiff({.width = 1, .height = 262145, .compression = 1},
                                           QByteArray(1, '\x80'))),
         tooManyBlocks.arg("strips", "262,145")},
        // Every tile is decoded whole, those reaching past the picture's edge too: 16,384 tiles
        // of 4096 x 4096 pixels down a picture one pixel wide.
        {"a TIFF of 1 x 67,108,864 pixels in tiles of 4096 x 4096",
         Bytes("column.tif",
               SharedBlockTiff({.width = 1, .height = 67108864, .tileSide = 4096},
                               ManyScanJpeg(16, 1, 1, FurtherScans::Dc))),
         tooManyDecoded.arg("tiles", "274,877,906,944")},
        // The size is known from the picture's directory, upright, before the places of its
        // strips are read.
        {"a TIFF of more pixels than 8192 x 8192, on its side",
         Bytes("tall.tif", SharedBlockTiff({.width = 1000, .height = 100000, .rowsPerStrip = 100000,
                                            .compression = 1, .orientation = 6},
                                           QByteArray(16, '\x80'))),
         tooLarge.arg("100000 x 1000")},
        {"a TIFF in JPEG tiles of 5 scans", Bytes("tiles.tif", sharedTiles(5, 3, false)),
         tooManyTiffScans},
        // Qt's PNG reader takes at most 1,000,000 pixels a side, whatever the count of pixels.
        {"a PNG 1,000,001 pixels wide and 1 high", Png("line.png", 1000001, 1),
         "Unable to read image data"},
        // 32-bit float pixels decode at 16 bytes each: 1 GiB here, past Qt's allocation limit.
        {"a TIFF of 8192 x 8192 float pixels",
         [](const TempFolder& f) { return FloatTiff(f, "float.tif", 8192, 8192); },
         "Unable to read image data"},
        {"a folder named like a picture",
         [](const TempFolder& f) {
             QDir(f.path()).mkdir(QStringLiteral("x.png"));
             return f.file(QStringLiteral("x.png"));
         },
         "it is a folder"},
        {"a link to an endless device", LinkTo("zero.png", "/dev/zero"),
         "it is a device, pipe or socket, not a file"},
        {"a file longer than 1 GiB that starts as a picture",
         [](const TempFolder& f) {
             const QString path = f.write("long.png", HalvesPng(16, 16, kLeft, kRight));
             QFile(path).resize((1LL << 30) + 1);  // sparse: nothing more is written
             return path;
         },
         "it is too long (1,073,741,825 bytes; at most 1,073,741,824 bytes)"},
        {"a missing file", [](const TempFolder& f) { return f.file("gone.png"); },
         "No such file or directory"},
        {"no picture at all",
         [](const TempFolder& f) { return f.write("broken.png", "this is no picture"); },
         "it holds no picture of a known format" + onlyRead},
        // Damaged files keep Qt's own reasons.
        {"a PNG cut short in its pixels",
         [](const TempFolder& f) {
             QByteArray bytes = HalvesPng(2048, 2048, kLeft, kRight);
             bytes.truncate(bytes.size() / 2);
             return f.write("cut.png", bytes);
         },
         "Unable to read image data"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSize original(-7, -7);
        QString error;
        EXPECT_EQ(Open(c.make(folder), kFrame, &original, &error), nullptr);
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(original, QSize(-7, -7));
    }
}

// A camera's picture is read upright, as its EXIF orientation asks, then fitted to the frame.
TEST(PictureOpen, TurnsACameraPictureUprightBeforeFittingItToTheFrame) {
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        int orientation;
        QSize frame;
        QSize size;      // the picture read
        QSize original;  // upright
        Corner marked;   // where the stored top-left quarter is shown
        bool xmpFirst = false;
    };
    // Not square, so that a size taken in the stored orientation where the upright one is meant
    // shows.
    const QSize frame(400, 200);
    const Case cases[] = {
        {1, frame, {400, 200}, {800, 300}, TopLeft},
        {2, frame, {400, 200}, {800, 300}, TopRight},     // mirrored
        {3, frame, {400, 200}, {800, 300}, BottomRight},  // turned half round
        {4, frame, {400, 200}, {800, 300}, BottomLeft},   // flipped
        {5, frame, {300, 200}, {300, 800}, TopLeft},      // rows shown as columns
        {6, frame, {300, 200}, {300, 800}, TopRight},     // turned clockwise
        {7, frame, {300, 200}, {300, 800}, BottomRight},
        {8, frame, {300, 200}, {300, 800}, BottomLeft},  // turned anticlockwise
        // Upright it fits, so it is kept at its size, though as stored it is wider than the frame.
        {6, {512, 1024}, {300, 800}, {300, 800}, TopRight},
        // The Exif segment behind an XMP segment.
        {6, frame, {300, 200}, {300, 800}, TopRight, true},
        {3, frame, {400, 200}, {800, 300}, BottomRight, true},
        {8, frame, {300, 200}, {300, 800}, BottomLeft, true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "orientation " << c.orientation << " in " << c.frame.width() << " x "
                     << c.frame.height() << (c.xmpFirst ? ", behind XMP" : ""));
        const QString path = folder.write("camera.jpg", CameraJpeg(c.orientation, c.xmpFirst));
        QSize original(-7, -7);
        QString error;
        const std::unique_ptr<QImage> picture = Open(path, c.frame, &original, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(QSize(picture->width(), picture->height()), c.size);
        EXPECT_EQ(original, c.original);
        EXPECT_EQ(picture->format(), QImage::Format_ARGB32_Premultiplied);
        // The middle of each quarter.
        const QImage& image = *picture;
        const int w = image.width(), h = image.height();
        const std::pair<Corner, QPoint> quarters[] = {{TopLeft, {w / 4, h / 4}},
                                                      {TopRight, {3 * w / 4, h / 4}},
                                                      {BottomLeft, {w / 4, 3 * h / 4}},
                                                      {BottomRight, {3 * w / 4, 3 * h / 4}}};
        for (const auto& [corner, at] : quarters) {
            EXPECT_TRUE(Near(image.pixel(at), corner == c.marked ? kLeft : kRight, false))
                << "quarter " << corner << ": " << std::hex << image.pixel(at);
        }
    }
}

// A picture turned a quarter round is reduced by the decoder in the orientation it is stored in,
// to the frame's sides swapped. A line one pixel thick where the picture is shown stays one
// sharp pixel: asked for the frame's sides unswapped, the decoder would reduce the stored
// picture's height twice as much, and the redraw to the right size would blur the line over two
// pixels at half its darkness.
TEST(PictureOpen, ReducesATurnedPictureAsStoredWithoutLosingAOnePixelLine) {
    // 800 x 1600 as stored, white with a black band of 4 rows at rows 800 to 803; upright
    // (turned clockwise) 1600 x 800, and in a frame of 400 x 200 a quarter of that each way, so
    // the band becomes one column of the frame.
    QImage stored(800, 1600, QImage::Format_RGB32);
    stored.fill(0xFFFFFFFFu);
    for (int y = 800; y < 804; ++y)
        for (int x = 0; x < 800; ++x) stored.setPixel(x, y, 0xFF000000u);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && stored.save(&buffer, "JPEG", 100));

    TempFolder folder;
    QSize original;
    QString error;
    const std::unique_ptr<QImage> picture =
        Open(folder.write("turned.jpg", WithExifOrientation(jpeg, 6)), QSize(400, 200), &original,
             &error);
    ASSERT_NE(picture, nullptr) << error.toStdString();
    EXPECT_EQ(original, QSize(1600, 800));
    ASSERT_EQ(QSize(picture->width(), picture->height()), QSize(400, 200));
    // Stored row 800 of 1600 is row 200 of 400 reduced, and turned clockwise column 399 - 200.
    const QImage& image = *picture;
    for (const int y : {20, 100, 180}) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        QList<int> dark;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) dark << x;
        }
        EXPECT_EQ(dark, QList<int>{199});
        EXPECT_LT(qGray(image.pixel(199, y)), 64);
    }
}

// Each scan of a progressive JPEG costs a pass over the picture; up to 32 are read.
TEST(PictureOpen, ReadsAJpegOfAsManyScansAsAllowed) {
    const struct {
        const char* what;
        QByteArray jpeg;
        int side;
    } cases[] = {
        {"32 scans that add nothing", ManyScanJpeg(64, 1, 32, FurtherScans::Empty), 64},
        {"32 DC scans of 3 components", ManyScanJpeg(64, 3, 32, FurtherScans::Dc), 64},
        // Blocks of brightness that do not fill the last units of 2 x 2 blocks.
        {"32 DC scans, the chroma halved",
         ManyScanJpeg(40, 3, 32, FurtherScans::Dc, Chroma::Halved), 40},
        {"32 scans that add nothing, the chroma halved",
         ManyScanJpeg(40, 3, 32, FurtherScans::Empty, Chroma::Halved), 40},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const std::unique_ptr<QImage> picture =
            Open(folder.write("scans.jpg", c.jpeg), kFrame, nullptr, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(c.side, c.side));
        const QRgb middle = picture->pixel(c.side / 2, c.side / 2);
        EXPECT_TRUE(Near(middle, 0x808080, false)) << std::hex << middle;
    }
}

// A TIFF's JPEG tiles may have up to 4 scans each, as many as a baseline JPEG of CMYK needs.
TEST(PictureOpen, ReadsATiffOfJpegTilesOfAsManyScansAsAllowed) {
    const struct {
        const char* what;
        int samples;
        bool separate;
    } cases[] = {{"grey", 1, false}, {"RGB", 3, false}, {"RGB in planes", 3, true}};
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray tile = ManyScanJpeg(16, c.separate ? 1 : c.samples, 4, FurtherScans::Dc,
                                             Chroma::Full, Coding::Arithmetic);
        QString error;
        const std::unique_ptr<QImage> picture =
            Open(folder.write("tiles.tif", JpegTiledTiff(64, 16, c.samples, c.separate, tile)),
                 kFrame, nullptr, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(64, 64));
    }
}

// Where the environment asks libtiff for fewer scans than the program allows, the program keeps
// that, and says so when it refuses a picture. libtiff reads the setting itself, as C's atoi
// does, and gives up at the scan whose number it holds: the scans read here are libtiff's. CTest
// runs this once with each setting below; everywhere else it skips itself.
TEST(PictureOpen, KeepsFewerTiffScansThanAllowedWhereTheEnvironmentAsksForThem) {
    const QString fewer = QStringLiteral(
        "it is a TIFF picture of JPEG strips or tiles of more than %1; TIFF writers write one");
    const QString none = QStringLiteral(
        "it is a TIFF picture of JPEG strips or tiles, and the environment allows them no scan "
        "(LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER)");
    const struct {
        const char* setting;
        int scansRead;
        QString refusal;
    } cases[] = {
        {"3", 2, fewer.arg("2 scans")},
        {"3x", 2, fewer.arg("2 scans")},         // a number, then what libtiff passes over
        {"4294967298", 1, fewer.arg("1 scan")},  // 2^32 + 2, cut to an int: 2
        {"-2147483648", 0, none},
        {"many", 0, none},  // no number: 0, as atoi reads it
    };
    const QByteArray setting = qgetenv("LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER");
    const auto c = std::find_if(std::begin(cases), std::end(cases),
                                [&](const auto& row) { return setting == row.setting; });
    if (c == std::end(cases))
        GTEST_SKIP() << "runs where LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER is one of the settings";
    TempFolder folder;
    const auto tiles = [&](int scans) {
        return folder.write("tiles.tif",
                            JpegTiledTiff(64, 16, 1, false,
                                          ManyScanJpeg(16, 1, scans, FurtherScans::Dc, Chroma::Full,
                                                       Coding::Arithmetic)));
    };
    QString error;
    if (c->scansRead > 0) {
        EXPECT_NE(Open(tiles(c->scansRead), kFrame, nullptr, &error), nullptr)
            << error.toStdString();
    }
    EXPECT_EQ(Open(tiles(c->scansRead + 1), kFrame, nullptr, &error), nullptr);
    EXPECT_EQ(error, c->refusal);
}

// A TIFF may have as many strips or tiles as 16 x 16 tiles of 8192 x 8192 pixels, and strips or
// tiles that decode more pixels than it shows, even more than a picture may have: the deadline
// bounds the time they take.
TEST(PictureOpen, ReadsATiffOfAsManyStripsOrTilesAsAllowedAndOfTilesDecodingMoreThanItShows) {
    const struct {
        const char* what;
        QByteArray tiff;
        QSize original;
    } cases[] = {
        {"8192 x 8192 pixels in 262,144 JPEG tiles of 16 x 16",
         SharedBlockTiff({.width = 8192, .height = 8192, .tileSide = 16},
                         ManyScanJpeg(16, 1, 1, FurtherScans::Dc)),
         {8192, 8192}},
        {"1 x 262,144 pixels, each row a strip",
         SharedBlockTiff({.width = 1, .height = 262144, .compression = 1}, QByteArray(1, '\x80')),
         {1, 262144}},
        // Each row of 4096 pixels a JPEG strip, decoded in blocks of 8 rows: 67,141,632 pixels,
        // more than the picture may have.
        {"4096 x 2049 pixels, each row a JPEG strip",
         SharedBlockTiff({.width = 4096, .height = 2049},
                         ManyScanJpeg(QSize(4096, 1), 1, 1, FurtherScans::Dc)),
         {4096, 2049}},
        // Tiles of 256 x 256 down a picture one pixel wide: 268,435,456 pixels decoded, 256
        // times what it shows.
        {"1 x 1,048,576 pixels in tiles of 256 x 256",
         SharedBlockTiff({.width = 1, .height = 1048576, .tileSide = 256, .compression = 1},
                         QByteArray(256 * 256, '\x80')),
         {1, 1048576}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSize original;
        QString error;
        const std::unique_ptr<QImage> picture =
            Open(folder.write("blocks.tif", c.tiff), kFrame, &original, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(original, c.original);
        const QRgb middle = picture->pixel(picture->width() / 2, picture->height() / 2);
        EXPECT_TRUE(Near(middle, 0x808080, false)) << std::hex << middle;
    }
}

// Qt's PNG reader reads a PNG of 16-bit RGB pixels that names a transparent colour wrong (its rows
// squeezed and shifted). It is read as libpng reads it for any other reader: the pixels of exactly
// that colour, all 16 bits of each sample, transparent, and the others as they are.
TEST(PictureOpen, ReadsASixteenBitColourPngWithATransparentColourAsItIs) {
    constexpr quint16 kGrey = 0x8000;
    constexpr quint32 kGreen = 0x00FF00;
    constexpr quint32 kBlue = 0x0000FF;
    // The top quarter's grey, but for a patch at its top left one step away in a low byte.
    const auto patch = [](int x, int y) -> std::optional<Rgb16> {
        if (y < 4 && x < 8) return Rgb16{kGrey, kGrey, kGrey + 1};
        return std::nullopt;
    };
    const QByteArray trns = Trns(kGrey, kGrey, kGrey);
    // A tRNS chunk of the bottom left's green, its check sum broken.
    QByteArray badSum = Trns(0, 0xFFFF, 0);
    badSum[badSum.size() - 1] = static_cast<char>(badSum[badSum.size() - 1] ^ 1);
    const QByteArray wrongLength = PngChunk("tRNS", QByteArray(4, '\x80'));
    const QByteArray palette = PngChunk("PLTE", QByteArray("\x80\x80\x80\0\xff\0", 6));
    const QByteArray comment = PngChunk("tEXt", QByteArray("Comment\0made by hand", 21));
    enum Top { Clear, Opaque, ClearButThePatch };
    const struct {
        const char* what;
        QByteArray png;
        Top top;
    } cases[] = {
        {"the top quarter in the transparent colour", QuarterKeyedPng(80, 40, kGrey, trns), Clear},
        {"a colour one step from it in a low byte stays",
         QuarterKeyedPng(80, 40, kGrey, trns, {}, patch), ClearButThePatch},
        {"behind other chunks",
         QuarterKeyedPng(80, 40, kGrey,
                         comment + PngChunk("gAMA", QByteArray("\0\0\xb1\x8f", 4)) + trns),
         Clear},
        // The renaming device holds 64 KiB of the file at a time.
        {"behind more than 64 KiB of other chunks",
         QuarterKeyedPng(
             80, 40, kGrey,
             PngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(70000, 'x')) + comment +
                 trns),
         Clear},
        // libpng passes over a tRNS chunk of a broken check sum or of the wrong length, and one
        // after the pixels; it takes the first sound one, and passes over any later one.
        {"a tRNS chunk of a broken check sum", QuarterKeyedPng(80, 40, kGrey, badSum), Opaque},
        {"a tRNS chunk of the wrong length", QuarterKeyedPng(80, 40, kGrey, wrongLength), Opaque},
        {"a tRNS chunk after the pixels", QuarterKeyedPng(80, 40, kGrey, {}, trns), Opaque},
        {"no tRNS chunk", QuarterKeyedPng(80, 40, kGrey, {}), Opaque},
        {"a sound tRNS chunk behind one of a broken check sum",
         QuarterKeyedPng(80, 40, kGrey, badSum + trns), Clear},
        {"a sound tRNS chunk behind one of the wrong length",
         QuarterKeyedPng(80, 40, kGrey, wrongLength + comment + trns), Clear},
        {"two tRNS chunks of the same colour", QuarterKeyedPng(80, 40, kGrey, trns + trns), Clear},
        {"two tRNS chunks: the first's colour, not the second's",
         QuarterKeyedPng(80, 40, kGrey, trns + Trns(0, 0xFFFF, 0)), Clear},
        {"one of another colour after the pixels",
         QuarterKeyedPng(80, 40, kGrey, trns, Trns(0, 0xFFFF, 0)), Clear},
        // Chunks of 18 bytes whose ends fall everywhere in the device's pieces.
        {"5,000 tRNS chunks", QuarterKeyedPng(80, 40, kGrey, trns.repeated(5000)), Clear},
        // A suggested palette after the tRNS chunk libpng took cancels it, and libpng takes no
        // later one; before it, it changes nothing.
        {"a PLTE chunk after the tRNS chunk", QuarterKeyedPng(80, 40, kGrey, trns + palette),
         Opaque},
        {"a PLTE chunk between two tRNS chunks",
         QuarterKeyedPng(80, 40, kGrey, trns + palette + trns), Opaque},
        {"a PLTE chunk before the tRNS chunk", QuarterKeyedPng(80, 40, kGrey, palette + trns),
         Clear},
        // Qt's reader reads a transparent colour of 8-bit samples right.
        {"8-bit colour",
         Rgb8Png(
             80, 40,
             [](int x, int y) -> quint32 { return y < 10   ? 0x808080
                                                  : x < 40 ? kGreen
                                                           : kBlue; },
             Trns(0x80, 0x80, 0x80)),
         Clear},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const std::unique_ptr<QImage> picture =
            Open(folder.write("keyed.png", c.png), kFrame, nullptr, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        const QImage& image = *picture;
        ASSERT_EQ(image.size(), QSize(80, 40));
        int wrong = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const QRgb got = image.pixel(x, y);
                const bool patch = y < 4 && x < 8;
                bool right = false;
                if (y >= 10) {
                    right = Near(got, x < 40 ? kGreen : kBlue, true);
                } else if (c.top == Opaque || (c.top == ClearButThePatch && patch)) {
                    right = Near(got, 0x808080, true);
                } else {
                    right = got == 0;  // premultiplied: nothing of the colour is left
                }
                if (!right) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "top left " << std::hex << image.pixel(0, 0) << ", bottom left "
                            << image.pixel(0, 39) << ", bottom right " << image.pixel(79, 39);
    }

    // The picture that showed it, reduced to the frame: 800 x 300, its top quarter white and
    // transparent.
    QString error;
    const std::unique_ptr<QImage> picture = Open(
        folder.write("wide.png", QuarterKeyedPng(800, 300, 0xFFFF, Trns(0xFFFF, 0xFFFF, 0xFFFF))),
        kFrame, nullptr, &error);
    ASSERT_NE(picture, nullptr) << error.toStdString();
    const QImage& image = *picture;
    ASSERT_EQ(image.size(), QSize(512, 300));
    int wrong = 0;
    int lighterEdge = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 512; ++x) {
            if (x == 255 || x == 256) continue;  // smoothing may blend
            const QRgb got = image.pixel(x, y);
            if (y == 74 || y == 75) {
                // Smoothing blends the transparent white with the green or blue below it: into
                // less of the green or blue, never into anything of the white.
                const int other = x < 256 ? qRed(got) + qBlue(got) : qRed(got) + qGreen(got);
                const int own = x < 256 ? qGreen(got) : qBlue(got);
                if (other != 0 || own != qAlpha(got)) ++lighterEdge;
                continue;
            }
            const bool right = y < 75 ? got == 0 : Near(got, x < 256 ? kGreen : kBlue, true);
            if (!right) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(lighterEdge, 0) << "row 74: " << std::hex << image.pixel(100, 74)
                              << ", row 75: " << image.pixel(100, 75);
}

// A transparent picture is reduced from its colours weighed by their alpha, however its
// transparency is stored: the colour stored under its transparent pixels, which nothing shows,
// never reaches the pixels it is reduced to. A picture of one-pixel columns, opaque between
// transparent, reduced to half its width, is the opaque colour at half alpha throughout.
TEST(PictureOpen, ReducesATransparentPictureWithoutTheColourUnderItsTransparentPixels) {
    struct Case {
        PngStored stored;
        const char* what;
        bool alpha;  // stores an alpha sample, so that any colour may lie under alpha 0
    };
    const Case kinds[] = {
        {PngStored::Rgba8, "8-bit colour with alpha", true},
        {PngStored::GreyAlpha8, "8-bit grey with alpha", true},
        {PngStored::Rgb8KeyedWhite, "8-bit colour with a transparent colour", false},
        {PngStored::Rgba16, "16-bit colour with alpha", true},
        {PngStored::GreyAlpha16, "16-bit grey with alpha", true},
        {PngStored::Rgb16KeyedWhite, "16-bit colour with a transparent colour", false},
    };
    struct Columns {
        quint32 opaque;  // 0xRRGGBB
        quint32 under;   // stored under the transparent columns
    };
    TempFolder folder;
    for (const Case& kind : kinds) {
        for (const bool interlaced : {false, true}) {
            // A transparent colour is stored white: the opaque columns are black then.
            std::vector<Columns> columns = {{0x000000, 0xFFFFFF}};
            if (kind.alpha) columns.push_back({0xFFFFFF, 0x000000});
            for (const Columns& c : columns) {
                SCOPED_TRACE(testing::Message()
                             << kind.what << (interlaced ? ", interlaced" : "") << ", opaque "
                             << std::hex << c.opaque << " beside " << c.under);
                const QByteArray png = LibpngWritten(
                    1024, 1024, kind.stored, interlaced,
                    [&](int x, int) { return x % 2 == 0 ? 0xFF000000u | c.opaque : c.under; });
                ASSERT_FALSE(png.isEmpty());
                QString error;
                const std::unique_ptr<QImage> picture =
                    Open(folder.write("columns.png", png), kFrame, nullptr, &error);
                ASSERT_NE(picture, nullptr) << error.toStdString();
                const QImage& image = *picture;
                ASSERT_EQ(image.size(), QSize(512, 512));
                // Premultiplied: half alpha, and each colour sample half the opaque one's.
                const int want = (c.opaque & 0xFF) == 0 ? 0 : -1;  // -1: as the alpha
                int wrong = 0;
                QRgb first = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb got = image.pixel(x, y);
                        const int a = qAlpha(got);
                        const int sample = want < 0 ? a : want;
                        if (a < 127 || a > 128 || qRed(got) != sample || qGreen(got) != sample ||
                            qBlue(got) != sample) {
                            if (wrong++ == 0) first = got;
                        }
                    }
                }
                EXPECT_EQ(wrong, 0) << "first wrong pixel " << std::hex << first;
            }
        }
    }
}

// Pictures from Qt's writer, of 16-bit and of 8-bit colour, given chunks chosen at random before
// their pixels (tRNS chunks sound and not, palettes, others) and after them, are read as libpng
// reads them for any reader that asks for the transparent colour: the same pixels transparent.
TEST(PictureOpen, ReadsATransparentColourAsLibpngDoes) {
    const std::vector<Rgb16> colours = {
        {0x8080, 0x8080, 0x8080}, {0, 0xFFFF, 0}, {0x1212, 0, 0x5656}, {0xFFFF, 0xFFFF, 0xFFFF}};
    // Written by Qt, its colours in bands across: a 16-bit and an 8-bit picture.
    const auto written = [&](QImage::Format format) {
        QImage image(16, 6, format);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Rgb16 c = colours[static_cast<size_t>((x / 4) % colours.size())];
                image.setPixelColor(x, y, QColor::fromRgba64(c.red, c.green, c.blue));
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
        return png;
    };
    const QByteArray deep = written(QImage::Format_RGBX64);
    const QByteArray shallow = written(QImage::Format_RGB32);
    constexpr int kAfterHeader = 8 + 25;
    ASSERT_EQ(deep.mid(8 + 8 + 8, 2), QByteArray("\x10\x02", 2));  // 16 bits, RGB
    ASSERT_EQ(shallow.mid(8 + 8 + 8, 2), QByteArray("\x08\x02", 2));
    // tRNS chunks of 8-bit pictures hold their colours in the low bytes.
    std::vector<Rgb16> shallowColours;
    for (const Rgb16& c : colours)
        shallowColours.push_back(
            {quint16(c.red >> 8), quint16(c.green >> 8), quint16(c.blue >> 8)});

    std::mt19937 random(1234);
    TempFolder folder;
    int transparent = 0;
    for (int i = 0; i < 300; ++i) {
        const bool isDeep = i % 3 != 0;
        QByteArray png = isDeep ? deep : shallow;
        const std::vector<Rgb16>& keys = isDeep ? colours : shallowColours;
        png.insert(png.size() - 12, RandomChunksBeforePixels(random, keys, 2).chunks);  // IEND
        png.insert(kAfterHeader, RandomChunksBeforePixels(random, keys).chunks);
        SCOPED_TRACE(testing::Message() << "file " << i << ": " << png.toHex().toStdString());
        // Qt's reader takes the transparent colour of an 8-bit picture from libpng itself, even
        // one that a PLTE chunk after it cancelled, which libpng does not apply: the program
        // leaves those pictures to Qt.
        const LibpngColourKey key = LibpngTransparentColour(png);
        if (!isDeep && key.held && !key.colour) continue;
        const std::optional<LibpngPicture> libpng = LibpngDecoded(png);
        QString error;
        const std::unique_ptr<QImage> picture =
            Open(folder.write("keyed.png", png), kFrame, nullptr, &error);
        ASSERT_EQ(picture != nullptr, libpng.has_value()) << error.toStdString();
        if (!picture) continue;
        const QImage& image = *picture;
        ASSERT_EQ(image.size(), QSize(libpng->width, libpng->height));
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool clear = libpng->alpha(x, y) == 0;
                if (clear) ++transparent;
                if ((image.pixel(x, y) == 0) != clear) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_GT(transparent, 50 * 16 * 6 / 4);  // many of the files have a transparent band
}

// The value a bitmap's pixel (x, y) of 256 x 256 pixels, stored from the bottom up, holds in
// EveryFieldValueBmp: its place from the first stored in its low 16 bits, and again in its high 16
// in 32 bits, so that each field of up to 16 bits takes every value beside every value of the
// others.
quint32 EveryFieldValue(int bits, int x, int y) {
    const quint32 at = static_cast<quint32>(x + 256 * (255 - y));
    return bits == 16 ? at : at | at << 16;
}

QByteArray EveryFieldValueBmp(const BitmapKind& kind) {
    QByteArray pixels;
    for (int y = 255; y >= 0; --y) {
        for (int x = 0; x < 256; ++x) {
            const quint32 value = EveryFieldValue(kind.bits, x, y);
            for (int b = 0; b < kind.bits / 8; ++b) pixels += static_cast<char>(value >> (8 * b));
        }
    }
    return BmpFileHolding(kind, 256, 256, pixels);
}

// Each field of fewer than 8 bits of a bitmap's pixels is stretched to the full range, its value
// v to v * 255 / max, max its top value, rounded: white is 255, not 248 (Qt's BMP reader shifts
// the field left, leaving its levels up to 7 too dark, and an alpha of 1 bit half transparent).
// Fields of 8 bits are read as they are; those of more bits (which Qt's reader reads as 0) and
// those whose mask has gaps are left as Qt's reader reads them.
TEST(PictureOpen, StretchesEachFieldOfABitmapOfFewerThan8BitsToTheFullRange) {
    const struct {
        const char* what;
        BitmapKind kind;
        // The masks Qt's reader takes red, green, blue and alpha from (0 for none).
        std::array<quint32, 4> fields;
    } cases[] = {
        {"5-5-5, uncompressed", {16}, {0x7C00, 0x03E0, 0x001F, 0}},
        // Qt's reader takes 5-5-5 whatever the header's masks say, where the pixels are not
        // of bit fields.
        {"5-5-5, uncompressed, of a Windows 5 header that holds masks of 4-4-4-4",
         {16, 0, 124, false, {0x0F00, 0x00F0, 0x000F, 0xF000}},
         {0x7C00, 0x03E0, 0x001F, 0}},
        {"5-6-5 bit fields after a Windows 3 header", {16, 3}, {0xF800, 0x07E0, 0x001F, 0}},
        {"3-3-2 bit fields after an OS/2 2 header",
         {16, 3, 64, false, {0xE0, 0x1C, 0x03, 0}},
         {0xE0, 0x1C, 0x03, 0}},
        {"1-5-5-5 bit fields with alpha in a Windows 4 header",
         {16, 3, 108, false, {0x7C00, 0x03E0, 0x001F, 0x8000}},
         {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"4-4-4-4 bit fields with alpha in a Windows 5 header",
         {16, 3, 124, false, {0x0F00, 0x00F0, 0x000F, 0xF000}},
         {0x0F00, 0x00F0, 0x000F, 0xF000}},
        {"32-bit fields of 6 bits, with alpha of 2",
         {32, 3, 124, false, {0x3F000000, 0x00FC0000, 0x0003F000, 0x00000003}},
         {0x3F000000, 0x00FC0000, 0x0003F000, 0x00000003}},
        {"32-bit fields of 8 bits, with alpha of 1",
         {32, 3, 124, false, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x01000000}},
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0x01000000}},
        {"32-bit fields of 10 bits, with alpha of 2",
         {32, 3, 124, false, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
        {"5-6-5 bit fields, red's mask with gaps",
         {16, 3, 40, false, {0xA800, 0x07E0, 0x001F, 0}},
         {0xA800, 0x07E0, 0x001F, 0}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bmp = EveryFieldValueBmp(c.kind);
        const QString path = folder.write("fields.bmp", bmp);
        QString error;
        const std::unique_ptr<QImage> picture = Open(path, kFrame, nullptr, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        ASSERT_EQ(picture->size(), QSize(256, 256));
        const QImage asQtReads = QImage::fromData(bmp, "BMP");
        ASSERT_EQ(asQtReads.size(), QSize(256, 256));
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const quint32 value = EveryFieldValue(c.kind.bits, x, y);
                const QRgb qt = asQtReads.pixel(x, y);
                const int qtLevels[] = {qRed(qt), qGreen(qt), qBlue(qt), qAlpha(qt)};
                int levels[4];
                for (int i = 0; i < 4; ++i) {
                    const quint32 mask = c.fields[i];
                    if (mask == 0) {
                        levels[i] = i == 3 ? 255 : 0;
                        continue;
                    }
                    const int shift = std::countr_zero(mask);
                    const quint32 max = mask >> shift;
                    const bool together = std::has_single_bit(max + 1);
                    const quint32 v = (value & mask) >> shift;
                    levels[i] = together && max <= 255
                                    ? static_cast<int>(std::lround(v * 255.0 / max))
                                    : qtLevels[i];
                }
                const QRgb want = qPremultiply(qRgba(levels[0], levels[1], levels[2], levels[3]));
                if (picture->pixel(x, y) != want && ++wrong <= 3) {
                    ADD_FAILURE() << "at (" << x << ", " << y << ") of " << std::hex << value
                                  << ": " << picture->pixel(x, y) << ", not " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// libtiff gives a warning for each JPEG tile that lacks the restart markers its interval asks
// for, and one for the file, whose tiles are progressive. The first three reach standard error,
// and one line says how many more there were.
TEST(PictureOpen, WritesAFewOfTheDecodersMessagesOnAPicture) {
    const QByteArray tile =
        ManyScanJpeg(16, 1, 1, FurtherScans::Dc, Chroma::Full, Coding::Arithmetic, 1);
    const struct {
        int height;  // 16 wide, in tiles of 16 x 16
        const char* last;
    } cases[] = {
        {16 * 4096, "TIFF decoder: 4094 more messages on this picture not shown."},
        {16 * 3, "TIFF decoder: 1 more message on this picture not shown."},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const QString path = folder.write(
            "tiles.tif", SharedBlockTiff({.width = 16, .height = c.height, .tileSide = 16}, tile));
        CapturedStandardError captured(folder.file(QStringLiteral("stderr.txt")));
        QString error;
        const std::unique_ptr<QImage> picture = Open(path, kFrame, nullptr, &error);
        const QStringList lines = captured.lines();
        ASSERT_NE(picture, nullptr) << error.toStdString();
        const QString text = lines.join(u'\n');
        EXPECT_EQ(text.count(QStringLiteral("Warning, ")), 3) << text.toStdString();
        EXPECT_LE(lines.size(), 6) << text.toStdString();
        EXPECT_EQ(lines.value(lines.size() - 1), c.last);
    }
}

// A named pipe is refused at once: opening it for reading would wait for a writer.
TEST(PictureOpen, RefusesANamedPipeWithoutWaitingForAWriter) {
    TempFolder folder;
    const FifoGuard fifo(folder.file("pipe.png"));
    ASSERT_TRUE(fifo.made());
    QString error;
    EXPECT_EQ(Open(folder.file("pipe.png"), kFrame, nullptr, &error), nullptr);
    EXPECT_EQ(error, "it is a device, pipe or socket, not a file");
    EXPECT_FALSE(fifo.fired()) << "the reader waited for a writer";
}

}  // namespace
