// A picture larger than the frame is reduced to the area average of what each pixel of the frame
// covers, on colours weighed by their alpha, for every kind of picture the reader shows and at any
// factor: each reduced pixel is compared with an average worked out here, in floating point,
// over the pixels the picture was written with.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "LibjpegFiles.h"
#include "LibpngPixels.h"
#include "PaletteAndBitmapFiles.h"
#include "TempFolder.h"
#include "pictures/AreaAverage.h"
#include "pictures/PictureFile.h"

namespace {

const QSize kFrame(512, 512);

// A well-mixed hash of the pixel's place.
quint32 Hash(int x, int y) {
    quint32 h = static_cast<quint32>(x) * 0x9E3779B1u ^ static_cast<quint32>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Lines one pixel wide across and down, which sampling passes over or turns into stripes.
bool OnGrid(int x, int y) {
    return x % 9 == 4 || y % 13 == 6;
}

// A picture in which every pixel counts: noise in every sample, alpha too (a quarter of the
// pixels wholly transparent, a colour stored under them all the same), under an opaque grid of
// black and white lines.
quint32 Noise(int x, int y) {
    if (OnGrid(x, y)) return (x + y) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
    const quint32 h = Hash(x, y);
    const quint32 alpha = (h >> 24) < 64 ? 0 : (h >> 24) < 128 ? 255 : (h >> 24);
    return alpha << 24 | (h & 0xFFFFFF);
}

// A picture as a JPEG keeps it: the noise and the grid in brightness only, kept from the ends of
// the scale so that no pixel decodes clipped, and a tint that changes slowly (JPEG keeps colour
// at half the resolution, and decodes it smoothed).
quint32 Photo(int x, int y) {
    const int level =
        OnGrid(x, y) ? ((x + y) % 2 == 0 ? 40 : 216) : 68 + static_cast<int>(Hash(x, y) % 121);
    const int tint = static_cast<int>(24 * std::sin(x / 40.0) * std::cos(y / 60.0));
    const auto sample = [](int v) { return static_cast<quint32>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | sample(level + tint) << 16 | sample(level) << 8 | sample(level - tint);
}

quint32 Opaque(quint32 argb) {
    return 0xFF000000u | argb;
}

// Colour as saturated as can be, another at every block of 8 x 8 pixels, under lines of other
// saturated colours one pixel wide, down and across: what tells whether a JPEG decoder's reduction
// keeps each block's own colour, and each pixel's.
quint32 Saturated(int x, int y) {
    if (x % 11 == 5) return 0xFFFF0000u;
    if (y % 13 == 7) return 0xFF0000FFu;
    static constexpr quint32 kColours[] = {0xFF0000, 0x00FF00, 0x0000FF,
                                           0x00FFFF, 0xFF00FF, 0xFFFF00};
    return Opaque(kColours[Hash(x / 8, y / 8) % 6]);
}

// The samples of a CMYK picture (0xCCMMYYKK, each ink inverted as Adobe's programs store it): in
// every other block of 8 x 8 pixels columns one pixel wide of pure cyan and pure black, in the
// others noise in every ink.
quint32 Inks(int x, int y) {
    if ((x / 8 + y / 8) % 2 == 0) return x % 2 == 0 ? 0x00FFFFFFu : 0xFFFFFF00u;
    return Hash(x, y);
}

quint32 Grey(quint32 argb) {
    const quint32 level = (argb >> 16) & 0xFF;
    return (argb & 0xFF000000u) | level << 16 | level << 8 | level;
}

// The pixels of the palette kinds: an index into kPalette, the grid's lines its first two.
std::vector<quint32> Palette() {
    std::vector<quint32> palette{0x000000, 0xFFFFFF};
    for (quint32 i = 2; i < 256; ++i) palette.push_back(Hash(static_cast<int>(i), 7) & 0xFFFFFF);
    return palette;
}
const std::vector<quint32> kPalette = Palette();

int PaletteIndex(int x, int y) {
    if (OnGrid(x, y)) return (x + y) % 2;
    return 2 + static_cast<int>(Hash(x, y) % 254);
}

using PixelAt = std::function<quint32(int x, int y)>;

// A picture written by Qt's own writer, in the format, from an image of Qt's format.
QByteArray QtWritten(int width, int height, QImage::Format format, const char* writerFormat,
                     const PixelAt& pixel) {
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (const quint32 c : kPalette) table.push_back(Opaque(c));
        image.setColorTable(table);
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < width; ++x) row[x] = static_cast<uchar>(PaletteIndex(x, y));
        }
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, y, QColor::fromRgba(pixel(x, y)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, writerFormat);
    if (QByteArray(writerFormat) == "jpeg") writer.setQuality(95);
    // Quick to write: noise, which no level of compression shrinks.
    if (QByteArray(writerFormat) == "png") writer.setCompression(1);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && writer.write(image))
        << writerFormat << ": " << writer.errorString().toStdString();
    return bytes;
}

// How far rounding alone puts a reduced sample from the area average of known pixels: half a
// level, the sample rounded to the nearest; and where the colours are weighed by their alpha,
// what rounding each pixel's weighed colour adds, half a level at 8 bits, a 257th of that at 16.
constexpr double kNumbers = 1e-9;  // what floating point adds to the average worked out here
constexpr double kRounding = 0.5 + kNumbers;
constexpr double kRoundingWeighed = kRounding + 0.5;
constexpr double kRoundingWeighedDeep = kRounding + 0.5 / 257;

// A kind of picture the reader shows: what its pixels are, and its file of a size.
struct Kind {
    const char* name;
    PixelAt pixel;  // 0xAARRGGBB, as the file holds it
    std::function<QByteArray(int width, int height)> file;
    // The format Qt's reader says it decodes the file to, which tells that the file is of the kind
    // meant.
    QImage::Format decoded;
    // Lossy (JPEG): the pixels are those Qt's reader decodes at full size.
    bool lossy = false;
    // How far a reduced sample may lie from the area average, in levels: as far as rounding
    // explains, but where a decoder reduces the picture.
    double levels = kRounding;
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

PixelAt Of(quint32 (*adapt)(quint32)) {
    return [adapt](int x, int y) { return adapt(Noise(x, y)); };
}
quint32 AsIs(quint32 argb) {
    return argb;
}
// A transparent colour, white: the pixels of low alpha are stored white, the others opaque, and
// every white pixel is transparent (the grid's white lines too).
quint32 Keyed(quint32 argb) {
    return (argb >> 24) < 128 || (argb & 0xFFFFFF) == 0xFFFFFF ? 0x00FFFFFFu : Opaque(argb);
}
quint32 GreyAsIs(quint32 argb) {
    return Grey(argb);
}
quint32 GreyOpaque(quint32 argb) {
    return Opaque(Grey(argb));
}

const PixelAt kPalettePixel = [](int x, int y) {
    return Opaque(kPalette[static_cast<size_t>(PaletteIndex(x, y))]);
};

Kind QtKind(const char* name, PixelAt pixel, QImage::Format format, const char* writer,
            QImage::Format decoded, bool lossy = false) {
    return {name, pixel, [=](int w, int h) { return QtWritten(w, h, format, writer, pixel); },
            decoded, lossy};
}

Kind LibpngKind(const char* name, quint32 (*adapt)(quint32), PngStored stored, bool interlaced,
                QImage::Format decoded) {
    const PixelAt pixel = Of(adapt);
    return {name, pixel,
            [=](int w, int h) { return LibpngWritten(w, h, stored, interlaced, pixel); }, decoded};
}

Kind BmpKind(const char* name, BmpStored stored, QImage::Format decoded) {
    const bool indexed = stored == BmpStored::Palette8 || stored == BmpStored::Rle8;
    const PixelAt pixel = indexed                      ? kPalettePixel
                          : stored == BmpStored::Rgb24 ? Of(Opaque)
                                                       : Of(AsIs);
    return {name, pixel,
            [=](int w, int h) {
                return BmpPicture(
                    w, h, stored,
                    [&](int x, int y) {
                        return indexed ? static_cast<quint32>(PaletteIndex(x, y)) : pixel(x, y);
                    },
                    kPalette);
            },
            decoded};
}

Kind Within(double levels, Kind kind) {
    kind.levels = levels;
    return kind;
}

// A JPEG from libjpeg's own encoder, in a layout of colour Qt's writer cannot write.
Kind LibjpegKind(const char* name, PixelAt pixel, JpegSampling sampling) {
    return {name, pixel, [=](int w, int h) { return LibjpegWritten(w, h, sampling, pixel); },
            QImage::Format_RGB32, true};
}

std::vector<Kind> Kinds() {
    using F = QImage::Format;
    // Where a decoder reduces the picture, it is held to 2 levels.
    return {
        // Reduced by Qt's PNG reader as it decodes.
        Within(2, QtKind("PNG, 8-bit colour", Of(Opaque), F::Format_RGB32, "png", F::Format_RGB32)),
        Within(2, LibpngKind("PNG, 8-bit colour, interlaced", Opaque, PngStored::Rgb8, true,
                             F::Format_RGB32)),
        // Decoded whole, then averaged. A JPEG is never reduced by its decoder, whose reduction
        // is no average in any layout of colour: pictures of saturated colour that changes at
        // every block, under lines a pixel wide, tell.
        LibjpegKind("JPEG, colour of full chroma", Saturated, JpegSampling::Full),
        QtKind("JPEG, colour", Photo, F::Format_RGB32, "jpeg", F::Format_RGB32, true),
        LibjpegKind("JPEG, colour of chroma halved", Saturated, JpegSampling::Halved),
        LibjpegKind("JPEG, colour of chroma halved across", Saturated, JpegSampling::HalvedAcross),
        LibjpegKind("JPEG, CMYK", Inks, JpegSampling::Cmyk),
        QtKind("JPEG, grey", Photo, F::Format_Grayscale8, "jpeg", F::Format_Grayscale8, true),
        Within(kRoundingWeighed, QtKind("PNG, 8-bit colour with alpha", Of(AsIs), F::Format_ARGB32,
                                        "png", F::Format_ARGB32)),
        Within(kRoundingWeighed, LibpngKind("PNG, 8-bit colour with alpha, interlaced", AsIs,
                                            PngStored::Rgba8, true, F::Format_ARGB32)),
        LibpngKind("PNG, 8-bit colour with a transparent colour", Keyed, PngStored::Rgb8KeyedWhite,
                   false, F::Format_ARGB32),
        QtKind("PNG, 8-bit grey", Of(GreyOpaque), F::Format_Grayscale8, "png",
               F::Format_Grayscale8),
        Within(kRoundingWeighed, LibpngKind("PNG, 8-bit grey with alpha", GreyAsIs,
                                            PngStored::GreyAlpha8, false, F::Format_ARGB32)),
        QtKind("PNG, palette", kPalettePixel, F::Format_Indexed8, "png", F::Format_Indexed8),
        QtKind("PNG, 16-bit colour", Of(Opaque), F::Format_RGBX64, "png", F::Format_RGBX64),
        Within(kRoundingWeighedDeep, QtKind("PNG, 16-bit colour with alpha", Of(AsIs),
                                            F::Format_RGBA64, "png", F::Format_RGBA64)),
        Within(kRoundingWeighedDeep, LibpngKind("PNG, 16-bit colour with alpha, interlaced", AsIs,
                                                PngStored::Rgba16, true, F::Format_RGBA64)),
        LibpngKind("PNG, 16-bit colour with a transparent colour", Keyed,
                   PngStored::Rgb16KeyedWhite, false, F::Format_RGBA64),
        QtKind("PNG, 16-bit grey", Of(GreyOpaque), F::Format_Grayscale16, "png",
               F::Format_Grayscale16),
        Within(kRoundingWeighedDeep, LibpngKind("PNG, 16-bit grey with alpha", GreyAsIs,
                                                PngStored::GreyAlpha16, false, F::Format_RGBA64)),
        QtKind("TIFF, 8-bit colour", Of(Opaque), F::Format_RGB32, "tiff", F::Format_RGB32),
        Within(kRoundingWeighed, QtKind("TIFF, 8-bit colour with alpha", Of(AsIs), F::Format_ARGB32,
                                        "tiff", F::Format_ARGB32_Premultiplied)),
        QtKind("TIFF, 8-bit grey", Of(GreyOpaque), F::Format_Grayscale8, "tiff",
               F::Format_Grayscale8),
        QtKind("TIFF, palette", kPalettePixel, F::Format_Indexed8, "tiff", F::Format_Indexed8),
        QtKind("TIFF, 16-bit colour", Of(Opaque), F::Format_RGBX64, "tiff", F::Format_RGBX64),
        Within(kRoundingWeighedDeep, QtKind("TIFF, 16-bit colour with alpha", Of(AsIs),
                                            F::Format_RGBA64, "tiff", F::Format_RGBA64)),
        QtKind("TIFF, 16-bit grey", Of(GreyOpaque), F::Format_Grayscale16, "tiff",
               F::Format_Grayscale16),
        {"GIF", kPalettePixel,
         [](int w, int h) { return GifPicture(w, h, w, h, kPalette, PaletteIndex); },
         F::Format_Invalid},  // Qt's GIF reader tells its format only once it has read
        BmpKind("BMP, palette", BmpStored::Palette8, F::Format_Indexed8),
        BmpKind("BMP, RLE8", BmpStored::Rle8, F::Format_Indexed8),
        BmpKind("BMP, 24-bit colour", BmpStored::Rgb24, F::Format_RGB32),
        Within(kRoundingWeighed,
               BmpKind("BMP, 32-bit colour with alpha", BmpStored::Argb32, F::Format_ARGB32)),
    };
}

// The area average of the picture over each pixel of the reduced size, on premultiplied colour,
// worked out pixel by pixel in floating point: 0xAARRGGBB premultiplied, in 8-bit levels, as
// doubles.
struct Average {
    double alpha, red, green, blue;
};

std::vector<Average> AreaAverage(QSize picture, QSize reduced, const PixelAt& pixel) {
    std::vector<Average> source(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const quint32 p = pixel(x, y);
            const double a = p >> 24;
            source[static_cast<size_t>(y) * picture.width() + x] = {
                a, ((p >> 16) & 0xFF) * a / 255, ((p >> 8) & 0xFF) * a / 255, (p & 0xFF) * a / 255};
        }
    }
    const double across = static_cast<double>(picture.width()) / reduced.width();
    const double down = static_cast<double>(picture.height()) / reduced.height();
    std::vector<Average> averages;
    for (int j = 0; j < reduced.height(); ++j) {
        const double top = j * down;
        const double bottom = (j + 1) * down;
        for (int i = 0; i < reduced.width(); ++i) {
            const double left = i * across;
            const double right = (i + 1) * across;
            Average sum{0, 0, 0, 0};
            for (int y = static_cast<int>(top); y < bottom && y < picture.height(); ++y) {
                const double h = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
                for (int x = static_cast<int>(left); x < right && x < picture.width(); ++x) {
                    const double w =
                        h * (std::min<double>(x + 1, right) - std::max<double>(x, left));
                    const Average& s = source[static_cast<size_t>(y) * picture.width() + x];
                    sum.alpha += w * s.alpha;
                    sum.red += w * s.red;
                    sum.green += w * s.green;
                    sum.blue += w * s.blue;
                }
            }
            const double area = across * down;
            averages.push_back(
                {sum.alpha / area, sum.red / area, sum.green / area, sum.blue / area});
        }
    }
    return averages;
}

// How many pixels of the reduced picture lie more than `levels` from the area average in any
// sample; the first such pixel is described, and how far the farthest sample lies.
int FarFromTheAverage(const QImage& reduced, const std::vector<Average>& averages, double levels,
                      std::string* first) {
    int far = 0;
    double farthest = 0;
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            const QRgb got = reduced.pixel(x, y);  // premultiplied, as the picture is kept
            const Average& want = averages[static_cast<size_t>(y) * reduced.width() + x];
            const double off =
                std::max({std::abs(qAlpha(got) - want.alpha), std::abs(qRed(got) - want.red),
                          std::abs(qGreen(got) - want.green), std::abs(qBlue(got) - want.blue)});
            farthest = std::max(farthest, off);
            if (off > levels && far++ == 0) {
                *first = testing::PrintToString(QPoint(x, y)) + ": got " +
                         QString::number(got, 16).toStdString() + ", want alpha " +
                         std::to_string(want.alpha) + ", red " + std::to_string(want.red) +
                         ", green " + std::to_string(want.green) + ", blue " +
                         std::to_string(want.blue);
            }
        }
    }
    if (far > 0) *first += "; the farthest sample " + std::to_string(farthest) + " levels off";
    return far;
}

// The sizes each kind is reduced from, and the frames: by 3 each way; by a factor that is not
// whole (3000 to 512 across, 700 to 512 down); by one pixel; much wider than high (16 to 1 across,
// nothing down); much higher than wide; and by 8 or more each way: into pixels that each cover
// whole blocks of 8 x 8 (which a colour JPEG's decoder could reduce by an eighth), into pixels that
// cover parts of blocks, and from sides that are no multiple of 8 (one of them only, whose eighth,
// its size divided by 8 and cut, would fall whole into the pixels shown).
const struct {
    QSize size;
    QSize frame;
} kReductions[] = {
    {{768, 768}, {256, 256}}, {{3000, 700}, {512, 512}}, {{513, 513}, {512, 512}},
    {{8192, 40}, {512, 512}}, {{30, 2000}, {512, 512}},  {{1024, 512}, {64, 64}},
    {{552, 504}, {64, 50}},   {{550, 501}, {64, 50}},    {{1028, 512}, {64, 64}},
    {{1024, 516}, {64, 64}},
};

class PictureReduction : public testing::TestWithParam<Kind> {};

TEST_P(PictureReduction, EachPixelIsTheAreaAverageOfWhatItCovers) {
    const Kind& kind = GetParam();
    TempFolder folder;
    for (const auto& [size, frame] : kReductions) {
        SCOPED_TRACE(testing::Message()
                     << kind.name << ", " << size.width() << " x " << size.height() << " into "
                     << frame.width() << " x " << frame.height());
        const QByteArray bytes = kind.file(size.width(), size.height());
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        QImageReader qtReader(&buffer);
        ASSERT_EQ(qtReader.imageFormat(), kind.decoded) << "not a file of the kind meant";
        PixelAt pixel = kind.pixel;
        QImage whole;
        if (kind.lossy) {
            // Qt's reader decodes it at full size: those are the picture's pixels.
            whole = QImage::fromData(bytes);
            ASSERT_EQ(whole.size(), size);
            pixel = [&whole](int x, int y) { return whole.pixel(x, y); };
        }
        const pictures::PictureRead read =
            pictures::ReadPictureFile(folder.write("picture", bytes), frame);
        ASSERT_TRUE(read.isRead()) << read.refusal.toStdString();
        const QSize reduced = size.boundedTo(frame);
        ASSERT_EQ(read.image.size(), reduced);
        EXPECT_EQ(read.original, size);
        std::string first;
        EXPECT_EQ(
            FarFromTheAverage(read.image, AreaAverage(size, reduced, pixel), kind.levels, &first),
            0)
            << first;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PictureReduction, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<Kind>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace

// Where many rows of the picture make each row of the frame, they are summed down each column
// first, in 32 bits for up to 65,535 rows at a time. A picture of more rows than that for each row
// of the frame, in each kind of samples the sums read: every row of the frame holds its own rows,
// none of the rows before.
TEST(PictureReduction, EachRowOfTheFrameHoldsOnlyItsOwnRowsHoweverManyThereAre) {
    // Rows in three bands of levels, the bands unlike the rows of the frame, so that each row of
    // the frame takes rows of the picture in part, and sums carried on from the row before would
    // show.
    const QSize size(2, 200000);
    const QSize frame(2, 3);
    const auto pixel = [](int x, int y) -> quint32 {
        const quint32 band = static_cast<quint32>(y) / 50001;
        return 0xFF000000u | (40 + 50 * band + x) << 16 | (200 - 60 * band) << 8 | (90 + 7 * x);
    };
    for (const QImage::Format format :
         {QImage::Format_Grayscale8, QImage::Format_Grayscale16, QImage::Format_RGB32,
          QImage::Format_RGBX64, QImage::Format_ARGB32, QImage::Format_RGBA64_Premultiplied}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        const bool grey =
            format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
        const PixelAt source = [&](int x, int y) { return grey ? Grey(pixel(x, y)) : pixel(x, y); };
        QImage picture(size, format);
        ASSERT_FALSE(picture.isNull());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromRgba(source(x, y)));
        const std::vector<Average> expected = AreaAverage(size, frame, source);
        const QImage reduced = pictures::AreaAveraged(picture, frame);
        ASSERT_EQ(reduced.size(), frame);
        std::string first;
        EXPECT_EQ(FarFromTheAverage(reduced, expected, kRounding, &first), 0) << first;
    }
}
