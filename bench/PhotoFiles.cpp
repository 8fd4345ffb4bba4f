/*
 * Makes the fixed test photograph and writes it out as JPEG and TIFF bytes. Photo draws gradients,
 * sine waves and seeded noise. PhotoPalette and PhotoIndex give the 3-3-2 bit colour table and a
 * pixel's place in it, while DeepSample and CutOutAlpha derive 16-bit samples and an alpha mask
 * for the other writers. LibjpegProgressiveJpeg and LibtiffTiff size the picture by kSide, so the
 * photograph given to them must be kSide square.
 */
#include "PhotoFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include <tiffio.h>

#include "support/LibjpegFiles.h"

namespace {

constexpr int kSide = 8192;

// The colour as cyan, magenta, yellow and black: its complement, the black taken out of it.
void PutCmyk(QRgb colour, unsigned char* at) {
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    // k is how far the brightest primary falls short of 255, and each ink is its primary's
    // shortfall less k. Red 200, green 100 and blue 50 give k = 55 and inks 0, 100, 150 and 55, so
    // the ink of the brightest primary is always 0.
    const int k = 255 - std::max({r, g, b});
    at[0] = static_cast<unsigned char>(255 - r - k);
    at[1] = static_cast<unsigned char>(255 - g - k);
    at[2] = static_cast<unsigned char>(255 - b - k);
    at[3] = static_cast<unsigned char>(k);
}

}  // namespace

QImage Photo(int noiseSpan) {
    QImage photo(kSide, kSide, QImage::Format_RGB32);
    // One wave runs across the columns with a period of 1500 pixels and one runs down the rows
    // with a period of 1100, each within ±40 levels; both are computed once and added to the
    // gradients.
    std::array<int, kSide> across{};
    std::array<int, kSide> down{};
    for (int i = 0; i < kSide; ++i) {
        across[i] = static_cast<int>(40 * std::sin(i * 2 * std::numbers::pi / 1500));
        down[i] = static_cast<int>(40 * std::sin(i * 2 * std::numbers::pi / 1100));
    }
    // The fixed seed makes every run draw the same sequence. Each pixel advances it one xorshift
    // step, and the bytes at shifts 0, 8 and 16 give the noise of the three channels.
    quint32 noise = 2463534242u;  // xorshift32
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const auto shade = [&](int base, int shift) {
                // A byte modulo noiseSpan, less half of it: with the default of 32 the offset runs
                // from -16 to 15. noiseSpan must be above 0.
                const int n = static_cast<int>((noise >> shift) & 0xFF) % noiseSpan - noiseSpan / 2;
                return static_cast<quint32>(std::clamp(base + n, 0, 255));
            };
            // Red climbs 180 levels from left to right, green 160 from top to bottom and blue 60
            // along the diagonal, each bent by the waves and clamped after the noise.
            const quint32 r = shade(30 + x * 180 / kSide + down[y], 0);
            const quint32 g = shade(40 + y * 160 / kSide + across[x], 8);
            const quint32 b = shade(60 + (x + y) * 60 / kSide + (across[x] + down[y]) / 2, 16);
            row[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return photo;
}

std::array<QRgb, 256> PhotoPalette() {
    std::array<QRgb, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3);
    return palette;
}

int PhotoIndex(QRgb pixel) {
    // Keeps the top 3 bits of red and green and the top 2 of blue, in the palette's bit positions.
    // Red 200, green 100 and blue 50 give 6 << 5 | 3 << 2 | 0 = 204, whose palette colour is 218,
    // 109, 0.
    return (qRed(pixel) >> 5) << 5 | (qGreen(pixel) >> 5) << 2 | qBlue(pixel) >> 6;
}

quint16 DeepSample(int sample, int x, int y, int channel) {
    // A hash of the pixel and channel (multiplications by odd constants, then the high bits).
    const quint32 noise = (static_cast<quint32>(x) * 0x9E3779B1u) ^
                          (static_cast<quint32>(y) * 0x85EBCA77u) ^
                          (static_cast<quint32>(channel + 1) * 0xC2B2AE3Du);
    // The sample fills the high byte and the hash's top 8 bits fill the low one, so sample 200
    // gives a value from 51200 to 51455.
    return static_cast<quint16>(sample << 8 | ((noise * 0x27D4EB2Fu) >> 24));
}

int CutOutAlpha(int x, int y, int side) {
    const double inner = side * 0.30;
    const double outer = side * 0.45;
    const double across = x - side / 2.0;
    const double down = y - side / 2.0;
    // Distances are compared as squares, so the square root is taken only inside the ring. With
    // side 100, inner is 30 and outer 45, and a point 37.5 from the middle gets 255 * 7.5 / 15 =
    // 127.5, rounded to 128.
    const double squared = across * across + down * down;
    if (squared <= inner * inner) return 255;
    if (squared >= outer * outer) return 0;
    return static_cast<int>(std::lround(255 * (outer - std::sqrt(squared)) / (outer - inner)));
}

QByteArray QtJpeg(const QImage& photo, bool progressive, bool grey) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    const bool written =
        writer.write(grey ? photo.convertToFormat(QImage::Format_Grayscale8) : photo);
    return written ? jpeg : QByteArray();
}

QByteArray LibjpegProgressiveJpeg(const QImage& photo, JpegColour colour) {
    const bool cmyk = colour == JpegColour::Cmyk;
    return LibjpegWritten(
        kSide, kSide, cmyk ? JpegSampling::Cmyk : JpegSampling::Full,
        [&](int x, int y) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(photo.constScanLine(y))[x];
            // In colour, the pixel is returned with its alpha byte dropped, red in bits 16 to 23.
            // In CMYK, the inks are packed with cyan in the top byte down to black in the lowest.
            if (!cmyk) return pixel & 0xFFFFFFu;
            unsigned char inks[4];
            PutCmyk(pixel, inks);
            return quint32{inks[0]} << 24 | quint32{inks[1]} << 16 | quint32{inks[2]} << 8 |
                   inks[3];
        },
        90, true);
}

namespace {

// The pixel (x, y)'s samples in the TIFF's colour, 16-bit ones in the machine's byte order, as
// libtiff takes them.
void PutSamples(QRgb pixel, int x, int y, TiffColour colour, unsigned char* at) {
    switch (colour) {
        case TiffColour::Grey:
            at[0] = static_cast<unsigned char>(qGray(pixel));
            break;
        case TiffColour::Rgb16: {
            const quint16 samples[] = {DeepSample(qRed(pixel), x, y, 0),
                                       DeepSample(qGreen(pixel), x, y, 1),
                                       DeepSample(qBlue(pixel), x, y, 2)};
            std::memcpy(at, samples, sizeof samples);
            break;
        }
        case TiffColour::Rgb:
        case TiffColour::YCbCr:  // given as RGB: libtiff converts it
            at[0] = static_cast<unsigned char>(qRed(pixel));
            at[1] = static_cast<unsigned char>(qGreen(pixel));
            at[2] = static_cast<unsigned char>(qBlue(pixel));
            break;
        case TiffColour::Cmyk:
            PutCmyk(pixel, at);
            break;
    }
}

// The photograph's rows y to y + rows - 1, columns x to x + width - 1, in the TIFF's colour, of
// pixelBytes bytes a pixel.
void PutBlock(const QImage& photo, TiffColour colour, int pixelBytes, int x, int y, int width,
              int rows, std::vector<unsigned char>& out) {
    out.assign(static_cast<size_t>(width) * rows * pixelBytes, 0);
    for (int r = 0; r < rows; ++r) {
        const auto* pixels = reinterpret_cast<const QRgb*>(photo.constScanLine(y + r));
        for (int c = 0; c < width; ++c)
            PutSamples(pixels[x + c], x + c, y + r, colour,
                       out.data() + (static_cast<size_t>(r) * width + c) * pixelBytes);
    }
}

}  // namespace

QByteArray LibtiffTiff(const QImage& photo, TiffColour colour, int compression, int tileSide) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.tif"));
    // libtiff writes to a named file here, so the TIFF goes into a temporary folder that is
    // removed when the function returns, after the file has been read back.
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff) return {};
    // Grey has one sample a pixel, CMYK four, and RGB and YCbCr three; only Rgb16 takes 2 bytes a
    // sample, so a pixel is 1, 3, 4 or 6 bytes.
    const int samples = colour == TiffColour::Grey ? 1 : colour == TiffColour::Cmyk ? 4 : 3;
    const int sampleBytes = colour == TiffColour::Rgb16 ? 2 : 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSide);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSide);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8 * sampleBytes);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    if (compression == COMPRESSION_JPEG) TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 90);
    // LZMA's quickest preset: its files decode about as fast as those of its others.
    if (compression == COMPRESSION_LZMA) TIFFSetField(tiff, TIFFTAG_LZMAPRESET, 0);
    switch (colour) {
        case TiffColour::Grey:
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            break;
        case TiffColour::Rgb:
        case TiffColour::Rgb16:
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            break;
        case TiffColour::YCbCr:
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            break;
        case TiffColour::Cmyk:
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
            break;
    }
    std::vector<unsigned char> block;
    bool written = true;
    if (tileSide > 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tileSide);
        // Tiles go left to right, then down, and both loops stop at the first tile libtiff fails
        // to write.
        for (int y = 0; y < kSide && written; y += tileSide) {
            for (int x = 0; x < kSide && written; x += tileSide) {
                PutBlock(photo, colour, samples * sampleBytes, x, y, tileSide, tileSide, block);
                written = TIFFWriteTile(tiff, block.data(), static_cast<uint32_t>(x),
                                        static_cast<uint32_t>(y), 0, 0) >= 0;
            }
        }
    } else {
        // libtiff picks the strip height. The rows then go in one at a time and in order, and the
        // loop stops when TIFFWriteScanline does not return 1.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
        for (int y = 0; y < kSide && written; ++y) {
            PutBlock(photo, colour, samples * sampleBytes, 0, y, kSide, 1, block);
            written = TIFFWriteScanline(tiff, block.data(), static_cast<uint32_t>(y), 0) == 1;
        }
    }
    // Closing finishes the file before it is read back; the bytes are returned only if every block
    // was written and the file opens.
    TIFFClose(tiff);
    QFile file(path);
    return written && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
