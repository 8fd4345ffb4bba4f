// Writes the seed corpus of the picture check fuzzer: small PNG files of 16-bit colour whose tRNS
// chunks stand each way the walk and the renaming device must tell apart, icon and cursor files
// that hold a PNG, small TIFF files of strips, tiles, planes and JPEG, and small bitmaps of
// run-length codes (of every kind of code) and of bit fields (with masks after the header, in it,
// and missing). Run it with the corpus folder as its argument after changing a seed; the files
// are kept in fuzz/picture-corpus. Each file starts with the byte the fuzzer takes for its
// settings (reads of 7 bytes).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <vector>

#include "PaletteAndBitmapFiles.h"
#include "PictureFixtures.h"
#include "SeedFiles.h"

namespace {

struct Seed {
    const char* name;
    QByteArray bytes;
};

// 4 x 2 pixels: grey, green, blue and white, with the chunks given before and after the pixels.
QByteArray SmallPng(const QByteArray& before, const QByteArray& after = {}) {
    static const Rgb16 kColours[] = {
        {0x8080, 0x8080, 0x8080}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}};
    return Rgb16Png(
        4, 2, [](int x, int) { return kColours[x]; }, before, after);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = SeedFolder(argc, argv);
    if (!folder) return 2;
    const QByteArray grey = Trns(0x8080, 0x8080, 0x8080);
    QByteArray brokenGreen = Trns(0, 0xFFFF, 0);
    brokenGreen[brokenGreen.size() - 1] =
        static_cast<char>(brokenGreen[brokenGreen.size() - 1] ^ 1);
    const QByteArray palette = PngChunk("PLTE", QByteArray("\x80\x80\x80\0\xff\0", 6));
    const QByteArray text = PngChunk("tEXt", QByteArray("Comment\0seed", 12));
    QByteArray many;
    for (int i = 0; i < 60; ++i) many += (i % 3 == 2 ? text : grey);
    const QByteArray png = SmallPng(grey);
    const QByteArray block(16 * 16, '\x80');
    // RLE8 codes of 7 x 4 pixels: runs, pixels as they are, the ends of lines, a jump over the
    // rest of the second row and most of the third, and the end of the picture.
    const QByteArray codes(
        "\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00"  // 3 + 3 pixels, the end of the line
        "\x02\x01\x00\x02\x03\x01\x02\x07\x00\x00"  // 2, a jump 3 right and 1 up, 2
        "\x07\x09\x00\x01",
        24);
    const std::vector<Seed> seeds = {
        {"png16-one-trns.png", png},
        {"png16-two-trns-same.png", SmallPng(grey + grey)},
        {"png16-two-trns-first-broken.png", SmallPng(brokenGreen + grey)},
        {"png16-two-trns-colours.png", SmallPng(grey + Trns(0, 0, 0xFFFF))},
        {"png16-wrong-length-then-sound.png",
         SmallPng(PngChunk("tRNS", QByteArray(4, '\x80')) + grey)},
        {"png16-trns-then-plte.png", SmallPng(grey + palette)},
        {"png16-plte-then-trns.png", SmallPng(palette + grey)},
        {"png16-trns-after-pixels.png", SmallPng(text, grey)},
        {"png16-many-trns.png", SmallPng(many)},
        {"png16-no-trns.png", SmallPng(text)},
        {"png16-cut-in-trns.png", SmallPng(text + grey).left(8 + 25 + text.size() + 11)},
        {"png8-trns.png",
         Rgb8Png(
             4, 2, [](int x, int) { return x % 2 ? 0x808080u : 0x00FF00u; },
             Trns(0x80, 0x80, 0x80))},
        {"icon-png.ico", IcoHolding(png, 4)},
        {"cursor-png.cur", IcoHolding(png, 4, true)},
        {"icon-two-entries.ico", IcoHolding(png, 4, false, 2)},
        // The last strip of 2 rows.
        {"tiff-strips-grey.tif",
         SharedBlockTiff({.width = 16, .height = 18, .rowsPerStrip = 4, .compression = 1},
                         QByteArray(16 * 4, '\x80'))},
        {"tiff-tiles-planes.tif",
         SharedBlockTiff({.width = 32, .height = 20, .samples = 3, .separatePlanes = true,
                          .tileSide = 16, .compression = 1},
                         block)},
        {"tiff-jpeg-tiles.tif",
         JpegTiledTiff(32, 16, 1, false, ManyScanJpeg(16, 1, 1, FurtherScans::Dc))},
        {"tiff-ycbcr-strip.tif",
         SharedBlockTiff({.width = 16, .height = 16, .samples = 3, .rowsPerStrip = 16,
                          .ycbcrHalved = true},
                         ManyScanJpeg(16, 3, 1, FurtherScans::Dc, Chroma::Halved))},
        {"tiff-on-its-side.tif",
         SharedBlockTiff({.width = 16, .height = 4, .rowsPerStrip = 4, .compression = 1,
                          .orientation = 6},
                         block.left(16 * 4))},
        {"tiff-big-endian.tif",
         TiffFile(false,
                  {{256, 3, 1, 4},
                   {257, 3, 1, 4},
                   {258, 3, 1, 8},
                   {259, 3, 1, 1},
                   {262, 3, 1, 1},
                   {273, 4, 1, TiffDataOffset(8)},
                   {278, 3, 1, 4},
                   {279, 4, 1, 16}},
                  QByteArray(16, '\x40'))},
        {"bmp-rle8.bmp", PatternBmp({8, 1}, 13, 5)},
        {"bmp-rle4.bmp", PatternBmp({4, 2}, 13, 5)},
        {"bmp-rle8-jump-and-ends.bmp", BmpFileHolding({8, 1}, 7, 4, codes)},
        {"bmp-rle4-top-down.bmp", PatternBmp({4, 2, 40, true}, 9, 3)},
        {"bmp-555.bmp", PatternBmp({16}, 7, 3)},
        {"bmp-bitfields-565.bmp", PatternBmp({16, 3}, 7, 3)},
        {"bmp-bitfields-4444-windows5.bmp",
         PatternBmp({16, 3, 124, false, {0x0F00, 0x00F0, 0x000F, 0xF000}}, 7, 3)},
        {"bmp-bitfields-32-windows4.bmp", PatternBmp({32, 3, 108}, 7, 3)},
        {"bmp-bitfields-masks-missing.bmp", PatternBmp({16, 3, 40, false, {}, true}, 7, 3)},
    };
    for (const Seed& seed : seeds) {
        const QByteArray bytes = QByteArray(1, '\x06') + seed.bytes;  // reads of 1 + 6 % 19
        if (!WriteSeed(*folder, QString::fromLatin1(seed.name), bytes)) return 1;
    }
    return 0;
}
