// What the program learns of a TIFF picture from its directory before it is decoded, and the scan
// setting it gives libtiff.

#include <gtest/gtest.h>

#include <QBuffer>

#include "PictureFixtures.h"
#include "platform/TiffDecoder.h"

using platform::ReadTiffStorage;
using platform::TiffJpegScanSetting;
using platform::TiffStorage;

namespace {

// A device over the bytes that counts what is read of them.
class CountingDevice : public QBuffer {
public:
    explicit CountingDevice(const QByteArray& bytes) : bytes_(bytes) {
        setBuffer(&bytes_);
        open(QIODevice::ReadOnly);
    }
    qint64 bytesRead() const { return read_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = QBuffer::readData(data, maxSize);
        if (got > 0) read_ += got;
        return got;
    }

private:
    QByteArray bytes_;
    qint64 read_ = 0;
};

TiffStorage Storage(const QByteArray& tiff) {
    CountingDevice device(tiff);
    return ReadTiffStorage(device);
}

// Counted as libtiff counts them, and decoded as libtiff decodes them: whole strips and tiles,
// JPEG in whole blocks.
TEST(TiffStorage, CountsTheStripsOrTilesAndThePixelsDecodedForEachPlane) {
    const QByteArray jpeg = ManyScanJpeg(8, 1, 1, FurtherScans::Dc);
    const struct {
        const char* what;
        QByteArray tiff;
        qint64 blocks;
        double decodedPixels;
    } cases[] = {
        {"strips of 10 rows",
         SharedBlockTiff({.width = 100, .height = 95, .rowsPerStrip = 10, .compression = 1},
                         QByteArray(1000, '\x80')),
         10, 9500},
        {"strips of three planes",
         SharedBlockTiff({.width = 100,
                          .height = 100,
                          .samples = 3,
                          .separatePlanes = true,
                          .rowsPerStrip = 10,
                          .compression = 1},
                         QByteArray(1000, '\x80')),
         30, 10000},
        // libtiff cuts one uncompressed strip into strips of about 8 KiB: one row of 8192 here.
        {"one uncompressed strip, which libtiff cuts",
         SharedBlockTiff({.width = 8192, .height = 64, .rowsPerStrip = 64, .compression = 1},
                         QByteArray(8192 * 64, '\x80')),
         64, 8192 * 64},
        // 7 x 7 tiles of 256 pixels, 4 columns and 12 rows of each reaching past the picture.
        {"tiles reaching past the edge",
         SharedBlockTiff({.width = 100, .height = 100, .tileSide = 16, .compression = 1},
                         QByteArray(16 * 16, '\x80')),
         49, 49 * 256},
        {"tiles of three planes",
         SharedBlockTiff({.width = 100,
                          .height = 100,
                          .samples = 3,
                          .separatePlanes = true,
                          .tileSide = 16,
                          .compression = 1},
                         QByteArray(16 * 16, '\x80')),
         147, 49 * 256},
        // JPEG decodes blocks of 8 x 8: 100 columns as 104, each row as 8.
        {"JPEG strips of one row", SharedBlockTiff({.width = 100, .height = 10}, jpeg), 10,
         104 * 8 * 10},
        // YCbCr at half resolution decodes units of 16 x 16: 100 columns as 112, strips of 8 rows
        // (12 of them and one of 4) as 16 rows each.
        {"JPEG strips of YCbCr at half resolution",
         SharedBlockTiff(
             {.width = 100, .height = 100, .samples = 3, .rowsPerStrip = 8, .ycbcrHalved = true},
             jpeg),
         13, 112 * 13 * 16},
        // A lossy WebP picture is decoded in blocks of 16 x 16.
        {"WebP strips of one row",
         SharedBlockTiff({.width = 100, .height = 10, .samples = 3, .compression = 50001},
                         QByteArray(16, '\x80')),
         10, 112 * 16 * 10},
        // Tiles are a multiple of 16 a side, and JPEG decodes no more of them.
        {"JPEG tiles", SharedBlockTiff({.width = 100, .height = 100, .tileSide = 16}, jpeg), 49,
         49 * 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TiffStorage storage = Storage(c.tiff);
        ASSERT_TRUE(storage.size.isValid());
        EXPECT_EQ(storage.blocks, c.blocks);
        EXPECT_EQ(storage.decodedPixels, c.decodedPixels);
    }
}

TEST(TiffStorage, ReadsTheSizeAndOrientationAsStored) {
    const TiffStorage storage = Storage(SharedBlockTiff(
        {.width = 30, .height = 20, .rowsPerStrip = 20, .compression = 1, .orientation = 6},
        QByteArray(600, '\x80')));
    EXPECT_EQ(storage.size, QSize(30, 20));
    EXPECT_EQ(storage.orientation, 6);
    EXPECT_FALSE(storage.tiled);

    // A directory libtiff cannot read (no byte order) leaves the size invalid.
    QByteArray broken = SharedBlockTiff(
        {.width = 30, .height = 20, .rowsPerStrip = 20, .compression = 1}, QByteArray(600, '\x80'));
    broken[0] = 'X';
    EXPECT_FALSE(Storage(broken).size.isValid());
}

// The places of the strips (8 bytes each in the file, and in libtiff's memory as it reads them)
// are not read: a picture of 8,388,608 strips is known from a few KiB.
TEST(TiffStorage, ReadsNoPlacesOfStripsOrTiles) {
    const QByteArray tiff =
        SharedBlockTiff({.width = 1, .height = 8388608, .compression = 1}, QByteArray(1, '\x80'));
    CountingDevice device(tiff);
    const TiffStorage storage = ReadTiffStorage(device);
    EXPECT_EQ(storage.blocks, 8388608);
    EXPECT_LT(device.bytesRead(), 64 * 1024) << "of " << tiff.size();
}

// libtiff gives up at the scan whose number its setting holds; the user's environment may ask for
// fewer scans, which is kept as it is, but not for more. libtiff reads the number as glibc's atoi
// does: strtol's long, blanks before it and whatever follows it passed over, cut to its low 32
// bits.
TEST(TiffJpegScanSetting, AllowsTheMostScansOrFewerWhereTheEnvironmentAsksForFewer) {
    const struct {
        const char* current;
        int most;
        const char* setting;
    } cases[] = {
        {nullptr, 4, "5"},
        {"100", 4, "5"},
        {"6", 4, "5"},
        {"5", 4, "5"},
        {"4", 4, "4"},
        {"1", 4, "1"},
        {" 3 ", 4, " 3 "},
        {"0", 4, "0"},
        {"many", 4, "5"},
        {"", 4, "5"},
        {"-", 4, "5"},
        {"x3", 4, "5"},
        {nullptr, 32, "33"},
        // A number at the start, whatever follows, is what libtiff reads.
        {"3x", 4, "3x"},
        {"3abc", 4, "3abc"},
        {"3.5", 4, "3.5"},
        {"+3", 4, "+3"},
        {"5x", 4, "5"},
        {"-1", 4, "-1"},
        {"-2147483648", 4, "-2147483648"},
        // Past an int, the low 32 bits: 2^31 is -2^31, 2^32 + 2 is 2, 2^32 + 5 is 5; strtol
        // gives the largest long, whose low bits are -1, for any longer number.
        {"2147483648", 4, "2147483648"},
        {"4294967298", 4, "4294967298"},
        {"4294967301", 4, "5"},
        {"99999999999999999999", 4, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.current ? c.current : "none") << ", at most " << c.most);
        EXPECT_EQ(TiffJpegScanSetting(c.current, c.most), c.setting);
    }
}

}  // namespace
