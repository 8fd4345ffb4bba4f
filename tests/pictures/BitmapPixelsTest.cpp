// Whether a BMP file holds every pixel of its bitmap, told before decoding, checked against Qt's
// BMP reader itself: on files of every kind it reads (from Qt's own writer, and made byte by
// byte), cut at every byte, with the place of their pixels moved, and of run-length codes at
// random. And the bit masks Qt's reader takes each channel from, and where they are missing.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <optional>
#include <random>

#include "PaletteAndBitmapFiles.h"
#include "QtBmpReading.h"
#include "pictures/BitmapPixels.h"
#include "pictures/PictureFile.h"

namespace {

pictures::BitmapPixels Bitmap(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return pictures::ReadBitmapPixels(buffer, pictures::kMostPixels);
}

bool Missing(const QByteArray& bytes) {
    return Bitmap(bytes).missing;
}

// The check agrees with Qt's reader on the file: a bitmap it finds whole Qt reads whole (or
// refuses), and one it finds missing pixels Qt leaves some unwritten or makes them up from
// past the file's end (or refuses).
void ExpectAgreesWithQt(const QByteArray& bytes, const std::string& what) {
    const bool missing = Missing(bytes);
    const QtReading qt = ReadByQt(bytes);
    if (!qt.read) return;
    if (missing) {
        EXPECT_TRUE(!qt.everyPixelWritten || qt.readsPastTheEnd)
            << what << ": refused, but Qt reads every pixel from the file";
    } else {
        EXPECT_TRUE(qt.everyPixelWritten) << what << ": taken, but Qt leaves pixels unwritten";
    }
}

// A picture of the size whose colours change from pixel to pixel, of 256 colours or fewer. Its
// top-left pixel is of colour 1, not 0: Qt's reader clears a 4-bit picture to colour 0 before
// reading it, and a top row it cannot read whole (stored last) would not show otherwise.
QImage Pattern(QImage::Format format, int width, int height, int colours) {
    QImage image(width, height, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i) table.append(qRgb(i * 53, i * 97, 255 - i));
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (x * 7 + y * 3 + 1) % colours;
            if (format == QImage::Format_RGB32) {
                image.setPixel(x, y, qRgb(x * 5, y * 7, i));
            } else {
                image.setPixel(x, y, static_cast<uint>(i));
            }
        }
    return image;
}

// A BMP file from Qt's own writer: of 1 bit a pixel for two colours, 4 for 16, 8 for more,
// 24 for colour.
QByteArray QtWritten(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "bmp");
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && writer.write(image))
        << writer.errorString().toStdString();
    return bytes;
}

struct Sample {
    std::string what;
    QByteArray file;
    // The bytes at its end that no pixel needs: the codes that end the last row and the picture;
    // the padding of the last row of 1 or 8 bits, which Qt's reader reads straight into the
    // picture, keeping what it got.
    int unneeded = 0;
};

// The padding of the last row of uncompressed pixels that Qt's reader can do without.
int UnneededPadding(int bits, int width) {
    if (bits != 1 && bits != 8) return 0;
    return (width * bits + 31) / 32 * 4 - (width * bits + 7) / 8;
}

// Files of every kind Qt's reader reads, their rows of several lengths (padded differently).
std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (const int width : {1, 13, 38}) {
        std::string across = ", ";
        across += std::to_string(width) + " pixels wide";
        const struct {
            const char* what;
            QImage::Format format;
            int colours;
            int bits;  // as Qt's writer stores them
        } written[] = {
            {"Qt's 1-bit", QImage::Format_Mono, 2, 1},
            {"Qt's 4-bit", QImage::Format_Indexed8, 16, 4},
            {"Qt's 8-bit", QImage::Format_Indexed8, 200, 8},
            {"Qt's 24-bit", QImage::Format_RGB32, 256, 24},
        };
        for (const auto& w : written) {
            samples.push_back({w.what + across, QtWritten(Pattern(w.format, width, 5, w.colours)),
                               UnneededPadding(w.bits, width)});
        }
        const struct {
            const char* what;
            BitmapKind kind;
        } made[] = {
            {"16-bit", {16}},
            {"32-bit", {32}},
            {"16-bit bit fields", {16, 3}},
            {"32-bit bit fields", {32, 3}},
            {"32-bit bit fields with alpha, Windows 5", {32, 3, 124}},
            {"16-bit bit fields, Windows 4", {16, 3, 108}},
            {"24-bit, Windows 4", {24, 0, 108}},
            {"8-bit, OS/2 1", {8, 0, 12}},
            {"24-bit, OS/2 1", {24, 0, 12}},
            {"24-bit from the top down", {24, 0, 40, true}},
            {"1-bit from the top down", {1, 0, 40, true}},
            {"RLE8", {8, 1}},
            {"RLE4", {4, 2}},
            {"RLE8 from the top down", {8, 1, 40, true}},
        };
        for (const auto& m : made) {
            const bool runLength = m.kind.compression == 1 || m.kind.compression == 2;
            samples.push_back({m.what + across, PatternBmp(m.kind, width, 5),
                               runLength ? 4 : UnneededPadding(m.kind.bits, width)});
        }
    }
    return samples;
}

// Cut anywhere within its pixels, a file misses some; whole, or with bytes after it, it misses
// none. A file cut within its headers is left to Qt's reader, which refuses it.
TEST(BitmapPixels, AreAllThereOnlyWhereTheFileHoldsThemWhole) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.what);
        const QByteArray& file = s.file;
        const qint32 pixelsAt = qFromLittleEndian<qint32>(file.constData() + 10);
        EXPECT_FALSE(Missing(file));
        EXPECT_FALSE(Missing(file + "some bytes after"));
        EXPECT_FALSE(Missing(file.first(14)));
        for (qsizetype cut = pixelsAt; cut < file.size(); ++cut) {
            EXPECT_EQ(Missing(file.first(cut)), cut < file.size() - s.unneeded) << "cut at " << cut;
        }
    }
}

// The check agrees with Qt's reader on every cut of every kind of file.
TEST(BitmapPixels, AgreeWithQtsReaderOnEveryCutOfAFile) {
    for (const Sample& s : Samples()) {
        for (qsizetype cut = 0; cut <= s.file.size(); ++cut)
            ExpectAgreesWithQt(s.file.first(cut), s.what + " cut at " + std::to_string(cut));
    }
}

// The pixels are looked for where Qt's reader looks, wherever the file header puts them: before
// the colours (where Qt reads them after the colours), past the file's end, anywhere between;
// and after the headers as long as Qt's reader reads them as their length says, short or long.
TEST(BitmapPixels, AgreeWithQtsReaderWhereverThePixelsAreSaidToBe) {
    std::mt19937 random(20240611);
    for (const Sample& s : Samples()) {
        const qint32 size = static_cast<qint32>(s.file.size());
        std::uniform_int_distribution<qint32> place(-20, size + 20);
        std::uniform_int_distribution<qint32> length(-30, 200);
        std::uniform_int_distribution<qint32> chop(1, 16);
        for (int i = 0; i < 40; ++i) {
            QByteArray file = s.file;
            const qint32 pixelsAt = place(random);
            qToLittleEndian<qint32>(pixelsAt, file.data() + 10);
            const std::string moved = s.what + " of pixels at " + std::to_string(pixelsAt);
            ExpectAgreesWithQt(file, moved);
            // Near the end, where it matters where they start.
            const qint32 chopped = chop(random);
            ExpectAgreesWithQt(file.chopped(chopped), moved + " less " + std::to_string(chopped));
            // Any other length has Qt read the header as the oldest, of 16-bit sizes.
            const qint32 infoBytes = length(random);
            qToLittleEndian<qint32>(infoBytes, file.data() + 14);
            ExpectAgreesWithQt(file, moved + " and a header of " + std::to_string(infoBytes));
        }
    }
}

// Run-length codes at random, of every kind of code (runs, pixels as they are, jumps, the ends
// of lines and of the picture), in pictures of odd sizes: whatever rows and runs Qt's reader
// writes over, the check finds where it leaves a pixel unwritten, and every cut of the codes too.
TEST(BitmapPixels, AgreeWithQtsReaderOnRunLengthCodesAtRandom) {
    std::mt19937 random(7);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    int whole = 0;
    for (int i = 0; i < 300; ++i) {
        const bool fourBits = i % 2 == 1;
        const int width = pick(1, 9);
        const int height = pick(1, 4);
        QByteArray codes;
        while (codes.size() < 40) {
            const int code = pick(0, 9);
            if (code <= 4) {  // a run of one colour
                codes += static_cast<char>(pick(1, code == 0 ? 60 : width));
                codes += static_cast<char>(pick(0, 255));
            } else if (code <= 6) {  // pixels as they are
                const int n = pick(3, code == 5 ? 40 : std::max(3, width));
                codes += '\0';
                codes += static_cast<char>(n);
                for (int b = 0; b < n; ++b) codes += static_cast<char>(pick(0, 255));
            } else if (code == 7) {  // the end of a line, or now and then of the picture
                codes += '\0';
                codes += pick(0, 12) == 0 ? '\1' : '\0';
            } else if (code == 8 && pick(0, 2) == 0) {  // a jump
                codes += '\0';
                codes += '\2';
                codes += static_cast<char>(pick(0, 3));
                codes += static_cast<char>(pick(0, 1));
            }
        }
        QByteArray file = PatternBmp({fourBits ? 4 : 8, fourBits ? 2 : 1}, width, height);
        const qint32 pixelsAt = qFromLittleEndian<qint32>(file.constData() + 10);
        file = file.first(pixelsAt) + codes;
        if (!Missing(file)) ++whole;
        for (qsizetype cut = pixelsAt; cut <= file.size(); ++cut)
            ExpectAgreesWithQt(file.first(cut), "codes " + codes.toHex().toStdString() + " in " +
                                                    std::to_string(width) + " x " +
                                                    std::to_string(height) + ", cut at " +
                                                    std::to_string(cut));
    }
    // Both answers are met often.
    EXPECT_GT(whole, 30);
    EXPECT_LT(whole, 270);
}

// The level Qt's reader gives a channel of a pixel of 16 or 32 bits through the mask, as found
// by reading bitmaps of every kind: the field shifted down, times 256 / (the mask shifted down,
// plus 1), in 8 bits. So a field of n bits, fewer than 8, comes out shifted left 8 - n bits, one of
// 8 as it is, one of more than 8 as 0. Where there is no mask, red, green and blue are 0, alpha
// opaque.
int QtLevel(quint32 pixel, quint32 mask, bool alpha) {
    if (mask == 0) return alpha ? 255 : 0;
    const int shift = std::countr_zero(mask);
    const quint64 field = (pixel & mask) >> shift;
    return static_cast<int>(field * (256 / ((quint64{mask} >> shift) + 1)) & 0xFF);
}

// The masks the check tells are those Qt's reader takes each channel from, for every kind of
// header and of masks: Qt's levels of pixels at random are their fields through those masks.
TEST(BitmapPixels, TellTheMasksQtsReaderTakesEachChannelFrom) {
    const struct {
        const char* what;
        BitmapKind kind;
    } kinds[] = {
        {"16-bit", {16}},
        {"16-bit, OS/2 1", {16, 0, 12}},
        {"16-bit, Windows 5 holding masks of 4-4-4-4",
         {16, 0, 124, false, {0xF00, 0xF0, 0xF, 0xF000}}},
        {"16-bit bit fields of 5-6-5", {16, 3}},
        {"16-bit bit fields of 3-3-2, OS/2 2", {16, 3, 64, false, {0xE0, 0x1C, 0x03, 0}}},
        {"16-bit bit fields of 4-4-4-4, Windows 4",
         {16, 3, 108, false, {0xF00, 0xF0, 0xF, 0xF000}}},
        {"16-bit bit fields of 1-5-5-5, Windows 5",
         {16, 3, 124, false, {0x7C00, 0x03E0, 0x001F, 0x8000}}},
        {"16-bit bit fields with gaps, Windows 5", {16, 3, 124, false, {0xA000, 0x500, 0xF0, 0xF}}},
        {"32-bit", {32}},
        {"32-bit, OS/2 1", {32, 0, 12}},
        {"32-bit, Windows 5 holding alpha's mask of 8 bits",
         {32, 0, 124, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}},
        {"32-bit, Windows 4 holding alpha's mask of 4 bits",
         {32, 0, 108, false, {0xFF0000, 0xFF00, 0xFF, 0xF0000000}}},
        {"32-bit bit fields of 7 bits", {32, 3, 40, false, {0x7F000000, 0x7F0000, 0x7F00, 0}}},
        {"32-bit bit fields of 10-10-10-2, Windows 5",
         {32, 3, 124, false, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}}},
        {"32-bit bit fields of 8-8-8-8, Windows 5", {32, 3, 124}},
        {"32-bit bit fields with alpha of 1 bit, Windows 4",
         {32, 3, 108, false, {0xFF0000, 0xFF00, 0xFF, 0x1000000}}},
    };
    std::mt19937 random(16);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        const int width = 40;
        const int height = 3;
        std::vector<quint32> stored;  // from the bottom row up
        QByteArray pixels;
        for (int i = 0; i < width * height; ++i) {
            const quint32 pixel = k.kind.bits == 16 ? random() & 0xFFFF : random();
            stored.push_back(pixel);
            for (int b = 0; b < k.kind.bits / 8; ++b) pixels += static_cast<char>(pixel >> (8 * b));
        }
        const QByteArray file = BmpFileHolding(k.kind, width, height, pixels);
        const pictures::BitmapFields f = Bitmap(file).fields;
        const std::optional<QImage> qt = QtReads(file);
        ASSERT_TRUE(qt.has_value());
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const quint32 pixel = stored[(height - 1 - y) * width + x];
                const QRgb got = qt->pixel(x, y);
                const bool same = qRed(got) == QtLevel(pixel, f.red, false) &&
                                  qGreen(got) == QtLevel(pixel, f.green, false) &&
                                  qBlue(got) == QtLevel(pixel, f.blue, false) &&
                                  qAlpha(got) == QtLevel(pixel, f.alpha, true);
                if (!same && ++wrong <= 3)
                    ADD_FAILURE() << std::hex << "pixel " << pixel << " read as " << got
                                  << " through masks " << f.red << ", " << f.green << ", " << f.blue
                                  << ", " << f.alpha;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Bit fields whose masks belong after a Windows 3 or OS/2 2 header, but whose pixels the file
// header places where the masks should be: Qt's reader would take the first pixels for the
// masks. Only there: not where the pixels are said to start before the masks (Qt's reader reads
// them after the masks) or after them, nor where the masks are in the header or there are none.
TEST(BitmapPixels, FindTheMasksMissingOnlyWhereThePixelsStartInTheirPlace) {
    const BitmapKind kinds[] = {{16, 3}, {32, 3}, {16, 3, 64}, {16, 3, 124}, {32, 3, 108},
                                {16},    {32},    {24},        {8, 1}};
    for (const BitmapKind& kind : kinds) {
        const bool masksAfter = kind.compression == 3 && kind.infoBytes < 108;
        const qint32 headerEnd = 14 + kind.infoBytes;
        QByteArray file = PatternBmp(kind, 7, 3);
        for (qint32 at = headerEnd - 3; at <= headerEnd + 15; ++at) {
            qToLittleEndian<qint32>(at, file.data() + 10);
            EXPECT_EQ(Bitmap(file).masksMissing,
                      masksAfter && at >= headerEnd && at < headerEnd + 12)
                << kind.bits << " bits of compression " << kind.compression << ", header of "
                << kind.infoBytes << ", pixels at " << at;
        }
    }
}

// As ImageMagick writes RGB565 as BMP3: bit fields after a Windows 3 header, but no masks, the
// pixels straight after the header. Qt's reader takes the first 12 bytes of pixels for the masks,
// so that the file holds 12 bytes too few for the rest; with 12 more, Qt's reader reads every
// pixel, but a picture other than the one they hold, as it reads a file that holds those first
// bytes as its masks.
TEST(BitmapPixels, FindTheMasksMissingOfABitmapWrittenWithoutThem) {
    const QByteArray withMasks = PatternBmp({16, 3}, 64, 64);
    const QByteArray noMasks = PatternBmp({16, 3, 40, false, {}, true}, 64, 64);
    const QByteArray longer = noMasks + QByteArray(12, '\0');
    ASSERT_EQ(noMasks.size(), withMasks.size() - 12);
    EXPECT_EQ(qFromLittleEndian<quint32>(noMasks.constData() + 10), 54u);
    for (const QByteArray& file : {noMasks, longer}) {
        const pictures::BitmapPixels bitmap = Bitmap(file);
        EXPECT_TRUE(bitmap.masksMissing);
        EXPECT_EQ(bitmap.missing, file.size() == noMasks.size());
        ExpectAgreesWithQt(file, "without masks, of " + std::to_string(file.size()) + " bytes");
    }
    QByteArray pixelsAfterThoseMasks = longer;
    qToLittleEndian<quint32>(66, pixelsAfterThoseMasks.data() + 10);
    EXPECT_FALSE(Bitmap(pixelsAfterThoseMasks).masksMissing);
    const std::optional<QImage> read = QtReads(longer);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read, QtReads(pixelsAfterThoseMasks));
    EXPECT_NE(read, QtReads(withMasks));
}

}  // namespace
