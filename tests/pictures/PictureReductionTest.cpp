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
    // How far a reduced sample may lie from the area average, in levels.
    double levels = 2;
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

std::vector<Kind> Kinds() {
    using F = QImage::Format;
    return {
        // Reduced by Qt's PNG reader as it decodes.
        QtKind("PNG, 8-bit colour", Of(Opaque), F::Format_RGB32, "png", F::Format_RGB32),
        LibpngKind("PNG, 8-bit colour, interlaced", Opaque, PngStored::Rgb8, true, F::Format_RGB32),
        // Reduced by Qt's JPEG reader as it decodes.
        // Where its blocks fall whole into each pixel shown, the decoder gives each block's mean,
        // rounded once where the whole picture rounds each pixel: within 2.02 levels here.
        Within(3, QtKind("JPEG, colour", Photo, F::Format_RGB32, "jpeg", F::Format_RGB32, true)),
        // Decoded whole, then averaged.
        QtKind("JPEG, grey", Photo, F::Format_Grayscale8, "jpeg", F::Format_Grayscale8, true),
        QtKind("PNG, 8-bit colour with alpha", Of(AsIs), F::Format_ARGB32, "png", F::Format_ARGB32),
        LibpngKind("PNG, 8-bit colour with alpha, interlaced", AsIs, PngStored::Rgba8, true,
                   F::Format_ARGB32),
        LibpngKind("PNG, 8-bit colour with a transparent colour", Keyed, PngStored::Rgb8KeyedWhite,
                   false, F::Format_ARGB32),
        QtKind("PNG, 8-bit grey", Of(GreyOpaque), F::Format_Grayscale8, "png",
               F::Format_Grayscale8),
        LibpngKind("PNG, 8-bit grey with alpha", GreyAsIs, PngStored::GreyAlpha8, false,
                   F::Format_ARGB32),
        QtKind("PNG, palette", kPalettePixel, F::Format_Indexed8, "png", F::Format_Indexed8),
        QtKind("PNG, 16-bit colour", Of(Opaque), F::Format_RGBX64, "png", F::Format_RGBX64),
        QtKind("PNG, 16-bit colour with alpha", Of(AsIs), F::Format_RGBA64, "png",
               F::Format_RGBA64),
        LibpngKind("PNG, 16-bit colour with alpha, interlaced", AsIs, PngStored::Rgba16, true,
                   F::Format_RGBA64),
        LibpngKind("PNG, 16-bit colour with a transparent colour", Keyed,
                   PngStored::Rgb16KeyedWhite, false, F::Format_RGBA64),
        QtKind("PNG, 16-bit grey", Of(GreyOpaque), F::Format_Grayscale16, "png",
               F::Format_Grayscale16),
        LibpngKind("PNG, 16-bit grey with alpha", GreyAsIs, PngStored::GreyAlpha16, false,
                   F::Format_RGBA64),
        QtKind("TIFF, 8-bit colour", Of(Opaque), F::Format_RGB32, "tiff", F::Format_RGB32),
        QtKind("TIFF, 8-bit colour with alpha", Of(AsIs), F::Format_ARGB32, "tiff",
               F::Format_ARGB32_Premultiplied),
        QtKind("TIFF, 8-bit grey", Of(GreyOpaque), F::Format_Grayscale8, "tiff",
               F::Format_Grayscale8),
        QtKind("TIFF, palette", kPalettePixel, F::Format_Indexed8, "tiff", F::Format_Indexed8),
        QtKind("TIFF, 16-bit colour", Of(Opaque), F::Format_RGBX64, "tiff", F::Format_RGBX64),
        QtKind("TIFF, 16-bit colour with alpha", Of(AsIs), F::Format_RGBA64, "tiff",
               F::Format_RGBA64),
        QtKind("TIFF, 16-bit grey", Of(GreyOpaque), F::Format_Grayscale16, "tiff",
               F::Format_Grayscale16),
        {"GIF", kPalettePixel,
         [](int w, int h) { return GifPicture(w, h, w, h, kPalette, PaletteIndex); },
         F::Format_Invalid},  // Qt's GIF reader tells its format only once it has read
        BmpKind("BMP, palette", BmpStored::Palette8, F::Format_Indexed8),
        BmpKind("BMP, RLE8", BmpStored::Rle8, F::Format_Indexed8),
        BmpKind("BMP, 24-bit colour", BmpStored::Rgb24, F::Format_RGB32),
        BmpKind("BMP, 32-bit colour with alpha", BmpStored::Argb32, F::Format_ARGB32),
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
// sample; the first such pixel is described.
int FarFromTheAverage(const QImage& reduced, const std::vector<Average>& averages, double levels,
                      std::string* first) {
    int far = 0;
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            const QRgb got = reduced.pixel(x, y);  // premultiplied, as the picture is kept
            const Average& want = averages[static_cast<size_t>(y) * reduced.width() + x];
            const bool near = std::abs(qAlpha(got) - want.alpha) <= levels &&
                              std::abs(qRed(got) - want.red) <= levels &&
                              std::abs(qGreen(got) - want.green) <= levels &&
                              std::abs(qBlue(got) - want.blue) <= levels;
            if (!near && far++ == 0) {
                *first = testing::PrintToString(QPoint(x, y)) + ": got " +
                         QString::number(got, 16).toStdString() + ", want alpha " +
                         std::to_string(want.alpha) + ", red " + std::to_string(want.red) +
                         ", green " + std::to_string(want.green) + ", blue " +
                         std::to_string(want.blue);
            }
        }
    }
    return far;
}

// The sizes each kind is reduced from, and the frames: by 3 each way; by a factor that is not
// whole (3000 to 512 across, 700 to 512 down); by one pixel; much wider than high (16 to 1 across,
// nothing down); much higher than wide; and by 8 or more each way: into pixels that each cover
// whole blocks of 8 x 8 (which a colour JPEG's decoder reduces by an eighth first), into pixels
// that cover parts of blocks, and from sides that are no multiple of 8.
const struct {
    QSize size;
    QSize frame;
} kReductions[] = {
    {{768, 768}, {256, 256}}, {{3000, 700}, {512, 512}}, {{513, 513}, {512, 512}},
    {{8192, 40}, {512, 512}}, {{30, 2000}, {512, 512}},  {{1024, 512}, {64, 64}},
    {{552, 504}, {64, 50}},   {{550, 501}, {64, 50}},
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
