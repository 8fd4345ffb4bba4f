// The transparent colour of a 16-bit RGB PNG as libpng takes it, and the device that hides its
// tRNS chunks from Qt's reader: both held to libpng itself, on files of chunks chosen at random.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <random>
#include <vector>

#include "LibpngPixels.h"
#include "PictureFixtures.h"
#include "pictures/PngTransparentColour.h"

namespace {

const std::vector<Rgb16> kColours = {{0x8080, 0x8080, 0x8080}, {0, 0xFFFF, 0}, {0x1234, 0, 0x5678}};

// A picture of 6 x 2 pixels in each of kColours, with the chunks given before and after its
// pixels.
QByteArray SmallPng(const QByteArray& before, const QByteArray& after = {}) {
    return Rgb16Png(
        6, 2, [](int x, int) { return kColours[static_cast<size_t>(x % 3)]; }, before, after);
}

pictures::PngTransparency TransparencyOf(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return pictures::SixteenBitRgbTransparency(buffer);
}

// The bytes read through the renaming device from its start, `piece` bytes a read.
QByteArray ReadThrough(QByteArray bytes, qint64 piece) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    pictures::PngWithoutTransparentColour device(buffer);
    QByteArray out;
    for (;;) {
        const QByteArray got = device.read(piece);
        if (got.isEmpty()) return out;
        out += got;
    }
}

// The file read through the renaming device, in one piece and in pieces of every length up to
// 19, and in pieces read at places about it, forward and back, must read as `renamed`.
void ExpectReadsAs(const QByteArray& file, const QByteArray& renamed, std::mt19937& random,
                   const std::vector<qint64>& pieces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                        13, 14, 15, 16, 17, 18, 19}) {
    ASSERT_EQ(file.size(), renamed.size());
    EXPECT_EQ(ReadThrough(file, file.size() + 1), renamed);
    for (const qint64 piece : pieces) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        EXPECT_EQ(ReadThrough(file, piece), renamed);
    }
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    pictures::PngWithoutTransparentColour device(buffer);
    for (int i = 0; i < 40; ++i) {
        const qint64 at = random() % static_cast<quint32>(file.size());
        const qint64 length = 1 + random() % 40;
        ASSERT_TRUE(device.seek(at));
        EXPECT_EQ(device.read(length), renamed.mid(at, length)) << "at " << at;
    }
}

TEST(PngTransparentColour, TakesTheColourLibpngTakes) {
    std::mt19937 random(20240611);
    int keyed = 0;
    for (int i = 0; i < 600; ++i) {
        const RandomChunks before = RandomChunksBeforePixels(random, kColours);
        const RandomChunks after = RandomChunksBeforePixels(random, kColours, 2);
        const QByteArray png = SmallPng(before.chunks, after.chunks);
        const LibpngColourKey libpng = LibpngTransparentColour(png);
        if (!libpng.read) continue;  // libpng gives up: nothing is shown whatever the walk says
        SCOPED_TRACE(testing::Message() << "file " << i << ": " << png.toHex().toStdString());
        const pictures::PngTransparency found = TransparencyOf(png);
        EXPECT_EQ(found.hidden, libpng.held);
        ASSERT_EQ(found.colour.has_value(), libpng.colour.has_value());
        if (found.colour) {
            ++keyed;
            EXPECT_EQ(found.colour->red, (*libpng.colour)[0]);
            EXPECT_EQ(found.colour->green, (*libpng.colour)[1]);
            EXPECT_EQ(found.colour->blue, (*libpng.colour)[2]);
        }
    }
    EXPECT_GT(keyed, 100);  // the files are not all without a colour libpng takes
}

// The device renames every sound tRNS chunk before the pixels and nothing else, however it is
// read; libpng then finds no transparent colour in what it reads, and reads the file as far as
// it read it before.
TEST(PngTransparentColour, DeviceReadsAsTheFileButForEverySoundTrnsChunk) {
    std::mt19937 random(7);
    for (int i = 0; i < 150; ++i) {
        const RandomChunks before = RandomChunksBeforePixels(random, kColours, 10);
        const QByteArray after = RandomChunksBeforePixels(random, kColours, 2).chunks;
        const QByteArray png = SmallPng(before.chunks, after);
        SCOPED_TRACE(testing::Message() << "file " << i << ": " << png.toHex().toStdString());
        ExpectReadsAs(png, SmallPng(before.renamed, after), random);
        const LibpngColourKey through = LibpngTransparentColour(ReadThrough(png, 5));
        EXPECT_EQ(through.read, LibpngTransparentColour(png).read);
        EXPECT_FALSE(through.held);
    }
}

// Chunks of every length across the device's pieces of 64 KiB: a chunk's end, and a tRNS chunk's
// type and check sum, fall in one piece and the next, and a read passes over many pieces.
TEST(PngTransparentColour, DeviceRenamesAcrossItsPieces) {
    const QByteArray trns = PngChunk("tRNS", QByteArray("\x80\x80\x80\x80\x80\x80", 6));
    const QByteArray trNs = PngChunk("trNs", QByteArray("\x80\x80\x80\x80\x80\x80", 6));
    QByteArray chunks;
    QByteArray renamed;
    for (int i = 0; i < 6000; ++i) {
        const QByteArray text = PngChunk("tEXt", QByteArray(i % 23, 'x'));
        chunks += trns + text;
        renamed += trNs + text;
        if (i % 1000 == 999) {  // a chunk longer than a piece
            const QByteArray longText = PngChunk("zTXt", QByteArray(70000 + i, 'y'));
            chunks += longText;
            renamed += longText;
        }
    }
    std::mt19937 random(11);
    const QByteArray png = SmallPng(chunks);
    ExpectReadsAs(png, SmallPng(renamed), random, {1, 7, 17, 18, 19, 4096, 65535, 65537});
    const LibpngColourKey through = LibpngTransparentColour(ReadThrough(png, 8192));
    EXPECT_TRUE(through.read);
    EXPECT_FALSE(through.held);
}

}  // namespace
