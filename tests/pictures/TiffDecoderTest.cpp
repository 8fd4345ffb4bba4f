// What the program learns of a TIFF picture from its directory before it is decoded, and the scan
// setting it gives libtiff.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "LibtiffFiles.h"
#include "PictureFixtures.h"
#include "pictures/PictureFile.h"
#include "pictures/TiffDecoder.h"

using pictures::ReadTiffStorage;
using pictures::TiffJpegScanSetting;
using pictures::TiffStorage;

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
    return ReadTiffStorage(device, pictures::kMostTiffBlocks);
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

// The TIFF file of SharedBlockTiff with the count and value of its entry of the tag given changed.
QByteArray WithEntry(QByteArray tiff, quint16 tag, quint32 count, quint32 value) {
    const int entries = qFromLittleEndian<quint16>(tiff.constData() + 8);
    for (int i = 0; i < entries; ++i) {
        char* entry = tiff.data() + 10 + 12 * i;
        if (qFromLittleEndian<quint16>(entry) != tag) continue;
        qToLittleEndian(count, entry + 4);
        qToLittleEndian(value, entry + 8);
    }
    return tiff;
}

// The places of the strips (8 bytes each in the file, and in libtiff's memory as it reads them)
// are not read: a picture of 8,388,608 strips is known from a few KiB, whatever its compression.
// libtiff reads the places of old-style JPEG strips of YCbCr as it reads the directory, looking
// through the strips for the JPEG stream's header (here every strip is one byte 0xFF, the start of
// a marker, so that it reads on), as many as the directory lists.
TEST(TiffStorage, ReadsNoPlacesOfStripsOrTiles) {
    const auto tiff = [](const TiffLayout& layout) {
        return SharedBlockTiff(layout, QByteArray(1, '\xff'));
    };
    const TiffLayout ycbcrRows = {
        .width = 2, .height = 8388608, .samples = 3, .compression = 6, .ycbcrHalved = true};
    const struct {
        const char* what;
        QByteArray tiff;
        qint64 blocks;
    } cases[] = {
        {"uncompressed strips", tiff({.width = 1, .height = 8388608, .compression = 1}), 8388608},
        {"JPEG strips", tiff({.width = 1, .height = 8388608, .compression = 7}), 8388608},
        {"old-style JPEG strips", tiff({.width = 1, .height = 8388608, .compression = 6}), 8388608},
        {"old-style JPEG strips of YCbCr", tiff(ycbcrRows), 8388608},
        {"old-style JPEG strips of RGB, which libtiff takes for YCbCr",
         tiff({.width = 2, .height = 8388608, .samples = 3, .compression = 6}), 8388608},
        {"old-style JPEG tiles of YCbCr",
         tiff({.width = 16,
               .height = 16 * 4194304,
               .samples = 3,
               .tileSide = 16,
               .compression = 6,
               .ycbcrHalved = true}),
         4194304},
        {"old-style JPEG strips in three planes",
         tiff({.width = 1,
               .height = 4194304,
               .samples = 3,
               .separatePlanes = true,
               .compression = 6}),
         3 * 4194304},
        // libtiff loads every byte count, as many as listed, where it finds four places or fewer.
        {"old-style JPEG strips of YCbCr, one place listed and every byte count",
         WithEntry(tiff(ycbcrRows), 273, 1, TiffDataOffset(11) + 6), 8388608},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingDevice device(c.tiff);
        const TiffStorage storage = ReadTiffStorage(device, pictures::kMostTiffBlocks);
        EXPECT_EQ(storage.blocks, c.blocks);
        EXPECT_LT(device.bytesRead(), 64 * 1024) << "of " << c.tiff.size();
    }
}

// The layouts of the files that OldJpegTiffBlocks is checked on, as libtiff writes them: strips
// and tiles, grey, YCbCr and RGB in planes.
const TiffLayout kLayouts[] = {
    {.width = 100, .height = 95, .rowsPerStrip = 10},
    {.width = 64, .height = 64, .samples = 3, .rowsPerStrip = 16, .ycbcrHalved = true},
    {.width = 40, .height = 40, .samples = 3, .separatePlanes = true, .rowsPerStrip = 8},
    {.width = 100, .height = 100, .tileSide = 16},
    {.width = 64, .height = 64, .samples = 3, .tileSide = 16, .ycbcrHalved = true},
    {.width = 48, .height = 48, .samples = 3, .separatePlanes = true, .tileSide = 16},
};
const TiffFileKind kKinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// A baseline JPEG of mid-grey pixels, of one component or three, as Qt's writer writes it.
QByteArray BaselineJpeg(QSize size, int components) {
    QImage image(size, components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(image));
    return bytes;
}

std::optional<pictures::TiffBlockList> OldJpegBlocks(const QByteArray& tiff) {
    CountingDevice device(tiff);
    return pictures::OldJpegTiffBlocks(device);
}

// The strips or tiles of old-style JPEG are those libtiff counts, in every layout, byte order and
// kind of TIFF; a picture of more than allowed is not given to libtiff, one of as many is.
TEST(OldJpegTiffBlocks, AreTheStripsOrTilesLibtiffCounts) {
    for (const TiffFileKind& kind : kKinds) {
        for (const TiffLayout& shape : kLayouts) {
            for (const int compression : {6, 7, 1}) {
                SCOPED_TRACE(testing::Message()
                             << (kind.bigTiff ? "BigTIFF" : "TIFF") << ", "
                             << (kind.bigEndian ? "big" : "little") << "-endian, " << shape.width
                             << " x " << shape.height << " in "
                             << (shape.tileSide ? "tiles" : "strips") << ", samples "
                             << shape.samples << (shape.separatePlanes ? " in planes" : "")
                             << ", compression " << compression);
                TiffLayout layout = shape;
                layout.compression = compression;
                const int side = layout.tileSide ? layout.tileSide : layout.width;
                const int rows = layout.tileSide ? layout.tileSide : layout.rowsPerStrip;
                const QByteArray block =
                    BaselineJpeg(QSize(side, rows), layout.separatePlanes ? 1 : layout.samples);
                const QByteArray tiff = LibtiffTiff(layout, block, kind);
                ASSERT_FALSE(tiff.isEmpty());
                const LibtiffDirectory libtiff = LibtiffFirstDirectory(tiff);
                ASSERT_TRUE(libtiff.read);
                ASSERT_EQ(libtiff.compression, compression);
                const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(tiff);
                if (compression != 6) {
                    EXPECT_FALSE(list.has_value());
                    continue;
                }
                ASSERT_TRUE(list.has_value());
                EXPECT_EQ(list->blocks, libtiff.blocks);
                EXPECT_EQ(list->tiled, libtiff.tiled);

                CountingDevice fewer(tiff);
                const TiffStorage refused = ReadTiffStorage(fewer, libtiff.blocks - 1);
                EXPECT_FALSE(refused.size.isValid());
                EXPECT_EQ(refused.blocks, libtiff.blocks);
                EXPECT_EQ(refused.tiled, libtiff.tiled);
                CountingDevice asMany(tiff);
                const TiffStorage given = ReadTiffStorage(asMany, libtiff.blocks);
                // libtiff reads no directory of old-style JPEG in planes in the mode that
                // defers the places of strips and tiles.
                if (!layout.separatePlanes) {
                    EXPECT_EQ(given.size, QSize(layout.width, layout.height));
                }
            }
        }
    }
}

// libtiff reads a directory of up to 4,096 entries, and refuses one of more.
TEST(OldJpegTiffBlocks, ReadsADirectoryOfAsManyEntriesAsLibtiffReads) {
    for (const int entries : {4096, 4097}) {
        SCOPED_TRACE(testing::Message() << entries << " entries");
        std::vector<TiffEntry> directory = {
            {256, 4, 1, 1}, {257, 4, 1, 300}, {258, 3, 1, 8}, {259, 3, 1, 6},   {262, 3, 1, 1},
            {273, 4, 1, 0}, {277, 3, 1, 1},   {278, 4, 1, 1}, {279, 4, 300, 0},
        };
        // Tags libtiff does not know, which it passes over, each a byte in the entry.
        for (quint16 tag = 40000; directory.size() < static_cast<size_t>(entries); ++tag)
            directory.push_back({tag, 1, 1, 0});
        const quint32 dataAt = TiffDataOffset(entries);
        directory[5].value = dataAt;
        directory[8].value = dataAt + 1;
        const QByteArray tiff = TiffFile(true, directory, QByteArray(1 + 4 * 300, '\x01'));
        const LibtiffDirectory libtiff = LibtiffFirstDirectory(tiff);
        const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(tiff);
        if (entries == 4096) {
            ASSERT_TRUE(libtiff.read);
            EXPECT_EQ(libtiff.compression, 6);
            ASSERT_TRUE(list.has_value());
            EXPECT_EQ(list->blocks, 300);
        } else {
            EXPECT_FALSE(libtiff.read);
        }
    }
}

// The strips or tiles listed are the most values that any list of their places or byte counts
// has, wherever in the directory that list stands: a longer list before shorter ones counts as
// much as one after them.
TEST(OldJpegTiffBlocks, CountsTheLongestListOfPlacesOrByteCounts) {
    // A directory of old-style JPEG whose lists of strip offsets, strip byte counts, tile offsets
    // and tile byte counts, in that order as their tags rise, hold the counts given, none where
    // 0; every list stands on zeros after the directory.
    const auto tiff = [](const std::array<quint32, 4>& counts) {
        const quint16 listTags[] = {273, 279, 324, 325};
        std::vector<TiffEntry> entries = {
            {256, 4, 1, 64}, {257, 4, 1, 64}, {258, 3, 1, 8}, {259, 3, 1, 6}, {262, 3, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            if (listTags[i] == 279) entries.insert(entries.end(), {{277, 3, 1, 1}, {278, 4, 1, 1}});
            if (counts[i] > 0) entries.push_back({listTags[i], 4, counts[i], 0});
        }
        const quint32 listsAt = TiffDataOffset(static_cast<int>(entries.size()));
        for (TiffEntry& e : entries) {
            if (e.count > 1) e.value = listsAt;
        }
        const quint32 longest = *std::max_element(counts.begin(), counts.end());
        return TiffFile(true, entries, QByteArray(4 * qsizetype{longest}, '\0'));
    };
    const struct {
        const char* what;
        std::array<quint32, 4> counts;
        qint64 blocks;
    } cases[] = {
        {"strip offsets the longest, the others of one value", {900, 1, 1, 1}, 900},
        {"strip byte counts the longest", {1, 900, 1, 1}, 900},
        {"tile offsets the longest", {1, 1, 900, 1}, 900},
        {"tile byte counts the longest", {1, 1, 1, 900}, 900},
        {"each shorter than the one before", {900, 800, 700, 600}, 900},
        {"each longer than the one before", {600, 700, 800, 900}, 900},
        {"strips only, more places than byte counts", {300, 5, 0, 0}, 300},
        {"tiles only, more byte counts than places", {0, 0, 4, 300}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(tiff(c.counts));
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->blocks, c.blocks);
    }
}

// A directory that the file ends within is not read, as libtiff reads none: its count of entries
// or any byte of its entries cut off. The place of a further directory, which follows the
// entries, may be cut off: libtiff then takes it that there is none.
TEST(OldJpegTiffBlocks, ReadsNoDirectoryTheFileEndsWithin) {
    for (const TiffFileKind& kind : kKinds) {
        SCOPED_TRACE(testing::Message() << (kind.bigTiff ? "BigTIFF" : "TIFF") << ", "
                                        << (kind.bigEndian ? "big" : "little") << "-endian");
        // One strip of grey, whose values all stand in their entries: libtiff writes the
        // directory last in the file.
        const QByteArray tiff =
            LibtiffTiff({.width = 16, .height = 16, .rowsPerStrip = 16, .compression = 6},
                        BaselineJpeg(QSize(16, 16), 1), kind);
        ASSERT_FALSE(tiff.isEmpty());
        const auto number = [&](qsizetype at, int bytes) {
            quint64 n = 0;
            for (int i = 0; i < bytes; ++i) {
                const auto byte =
                    static_cast<quint8>(tiff[at + (kind.bigEndian ? i : bytes - 1 - i)]);
                n = n << 8 | byte;
            }
            return n;
        };
        const int countBytes = kind.bigTiff ? 8 : 2;
        const int entryBytes = kind.bigTiff ? 20 : 12;
        const int placeBytes = kind.bigTiff ? 8 : 4;
        const auto directoryAt = static_cast<qsizetype>(kind.bigTiff ? number(8, 8) : number(4, 4));
        const auto entries = static_cast<qsizetype>(number(directoryAt, countBytes));
        const qsizetype entriesEnd = directoryAt + countBytes + entries * entryBytes;
        ASSERT_EQ(entriesEnd + placeBytes, tiff.size()) << "the directory is not last";
        const struct {
            const char* what;
            qsizetype bytes;  // of the file kept
            bool read;
        } cases[] = {
            {"the whole file", tiff.size(), true},
            {"the further directory's place cut", tiff.size() - 1, true},
            {"the further directory's place cut off", entriesEnd, true},
            {"the last entry cut", entriesEnd - 1, false},
            {"the last entry cut off", entriesEnd - entryBytes, false},
            {"half the entries cut off", entriesEnd - entries / 2 * entryBytes, false},
            {"only the count of entries left", directoryAt + countBytes, false},
            {"the count of entries cut", directoryAt + countBytes - 1, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QByteArray cut = tiff.left(c.bytes);
            const LibtiffDirectory libtiff = LibtiffFirstDirectory(cut);
            ASSERT_EQ(libtiff.read, c.read);
            const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(cut);
            EXPECT_EQ(list.has_value(), c.read);
            if (list && c.read) {
                EXPECT_EQ(libtiff.compression, 6);
                EXPECT_EQ(list->blocks, libtiff.blocks);
                EXPECT_EQ(list->blocks, 1);
            }
        }
    }
}

// libtiff takes the compression of any integer type, stored in the entry or where it says, with
// one value or one for each sample; the first entry of a tag, where there are more.
TEST(OldJpegTiffBlocks, TakesTheCompressionAsLibtiffDoes) {
    // A classic TIFF of 8 x 4 RGB pixels in strips of a row, with the compression's entries
    // given; the values given stand where kValuesAt says.
    constexpr quint32 kValuesAt = 0xFFFFFFFF;
    const auto tiff = [](const std::vector<TiffEntry>& compression, const QByteArray& values) {
        std::vector<TiffEntry> entries = {{256, 4, 1, 8}, {257, 4, 1, 4}, {258, 3, 3, 0}};
        entries.insert(entries.end(), compression.begin(), compression.end());
        entries.insert(
            entries.end(),
            {{262, 3, 1, 2}, {273, 4, 4, 0}, {277, 3, 1, 3}, {278, 4, 1, 1}, {279, 4, 4, 0}});
        const quint32 at = TiffDataOffset(static_cast<int>(entries.size()));
        QByteArray after = values.leftJustified(8, '\0');
        const quint32 bitsAt = at + 8;
        after += QByteArray("\x08\0\x08\0\x08\0", 6);
        const quint32 offsetsAt = at + static_cast<quint32>(after.size());
        const quint32 stripAt = offsetsAt + 32;
        for (int i = 0; i < 4; ++i) after += QByteArray(4, '\0');
        for (int i = 0; i < 4; ++i) after += QByteArray("\x01\0\0\0", 4);
        for (int i = 0; i < 4; ++i)
            qToLittleEndian(stripAt, after.data() + (offsetsAt - at) + 4 * i);
        after += '\xff';
        for (TiffEntry& e : entries) {
            if (e.tag == 258) e.value = bitsAt;
            if (e.tag == 273) e.value = offsetsAt;
            if (e.tag == 279) e.value = offsetsAt + 16;
            if (e.tag == 259 && e.value == kValuesAt) e.value = at;
        }
        return TiffFile(true, entries, after);
    };
    const struct {
        const char* what;
        QByteArray tiff;
        int compression;  // as libtiff reads it
    } cases[] = {
        {"a short", tiff({{259, 3, 1, 6}}, {}), 6},
        {"a long", tiff({{259, 4, 1, 6}}, {}), 6},
        {"a byte", tiff({{259, 1, 1, 6}}, {}), 6},
        {"a signed short", tiff({{259, 8, 1, 6}}, {}), 6},
        {"a signed long", tiff({{259, 9, 1, 6}}, {}), 6},
        {"a long of 8 bytes, where it says", tiff({{259, 16, 1, kValuesAt}}, QByteArray("\x06", 1)),
         6},
        {"a signed long of 8 bytes, where it says",
         tiff({{259, 17, 1, kValuesAt}}, QByteArray("\x06", 1)), 6},
        {"a short for each sample, where it says",
         tiff({{259, 3, 3, kValuesAt}}, QByteArray("\x06\0\x06\0\x06\0", 6)), 6},
        {"JPEG as a short", tiff({{259, 3, 1, 7}}, {}), 7},
        {"JPEG, then old-style JPEG", tiff({{259, 3, 1, 7}, {259, 3, 1, 6}}, {}), 7},
        {"old-style JPEG, then JPEG", tiff({{259, 3, 1, 6}, {259, 3, 1, 7}}, {}), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LibtiffDirectory libtiff = LibtiffFirstDirectory(c.tiff);
        ASSERT_TRUE(libtiff.read);
        ASSERT_EQ(libtiff.compression, c.compression);
        const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(c.tiff);
        EXPECT_EQ(list.has_value(), c.compression == 6);
        if (list) {
            EXPECT_EQ(list->blocks, libtiff.blocks);
        }
    }
}

// Files changed at random, a few bytes of them at a time: where libtiff reads the directory, its
// compression is old-style JPEG exactly where OldJpegTiffBlocks says so.
TEST(OldJpegTiffBlocks, TellsOldStyleJpegWhereLibtiffDoes) {
    std::mt19937 random(20240611);
    // Bytes that make other types, counts and compressions, as often as any other.
    const quint8 kTelling[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 42, 43, 0xff};
    int oldJpegRead = 0;
    int otherRead = 0;
    for (const TiffFileKind& kind : kKinds) {
        for (const TiffLayout& shape : kLayouts) {
            for (const int compression : {6, 7}) {
                TiffLayout layout = shape;
                layout.compression = compression;
                const QByteArray tiff = LibtiffTiff(layout, QByteArray(4, '\x80'), kind);
                ASSERT_FALSE(tiff.isEmpty());
                for (int n = 0; n < 150; ++n) {
                    QByteArray changed = tiff;
                    const int changes = 1 + static_cast<int>(random() % 3);
                    for (int i = 0; i < changes; ++i) {
                        const auto at = static_cast<qsizetype>(random() % changed.size());
                        const bool telling = random() % 2 == 0;
                        changed[at] = static_cast<char>(
                            telling ? kTelling[random() % std::size(kTelling)] : random() % 256);
                    }
                    const LibtiffDirectory libtiff = LibtiffFirstDirectory(changed);
                    if (!libtiff.read) continue;
                    const bool oldJpeg = libtiff.compression == 6;
                    ++(oldJpeg ? oldJpegRead : otherRead);
                    const std::optional<pictures::TiffBlockList> list = OldJpegBlocks(changed);
                    EXPECT_EQ(list.has_value(), oldJpeg)
                        << "compression " << libtiff.compression << ", changed "
                        << changed.toHex().toStdString();
                    if (list && oldJpeg) {
                        EXPECT_EQ(list->tiled, libtiff.tiled) << changed.toHex().toStdString();
                    }
                }
            }
        }
    }
    // Both kinds of file were read often enough to tell.
    EXPECT_GT(oldJpegRead, 500);
    EXPECT_GT(otherRead, 500);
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
        {"many", 4, "many"},  // no number: 0 to libtiff, no scan at all
        {"", 4, ""},
        {"-", 4, "-"},
        {"x3", 4, "x3"},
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
