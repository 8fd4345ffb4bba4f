#include "PhotoBmp.h"

#include <QtEndian>

#include "PhotoFiles.h"

namespace {

QByteArray LittleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray LittleEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The pixels as the file stores them: rows bottom up, each padded to 4 bytes, or RLE8 codes.
QByteArray Pixels(const QImage& photo, BmpPixels pixels) {
    const int width = photo.width();
    const int height = photo.height();
    if (pixels == BmpPixels::Rle8OnePixelRuns) {
        // Every row's runs, then its end (0, 0); the last row's end is that of the bitmap (0, 1).
        QByteArray codes(static_cast<qsizetype>(width + 1) * 2 * height, '\0');
        char* at = codes.data();
        for (int y = height - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                *at++ = 1;
                *at++ = static_cast<char>(PhotoIndex(row[x]));
            }
            *at++ = 0;
            *at++ = y == 0 ? 1 : 0;
        }
        return codes;
    }
    const int pixelBytes = pixels == BmpPixels::Rgb24 ? 3 : pixels == BmpPixels::Rgb32 ? 4 : 1;
    const qsizetype rowBytes = (static_cast<qsizetype>(width) * pixelBytes + 3) / 4 * 4;
    QByteArray rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        char* at = rows.data() + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (pixels == BmpPixels::Palette8) {
                *at++ = static_cast<char>(PhotoIndex(row[x]));
                continue;
            }
            // Blue, green, red, and an unused byte for 32 bits.
            *at++ = static_cast<char>(qBlue(row[x]));
            *at++ = static_cast<char>(qGreen(row[x]));
            *at++ = static_cast<char>(qRed(row[x]));
            if (pixelBytes == 4) *at++ = '\0';
        }
    }
    return rows;
}

}  // namespace

QByteArray PhotoBmp(const QImage& photo, BmpPixels pixels) {
    const bool indexed = pixels == BmpPixels::Palette8 || pixels == BmpPixels::Rle8OnePixelRuns;
    const int bits = pixels == BmpPixels::Rgb24 ? 24 : pixels == BmpPixels::Rgb32 ? 32 : 8;
    constexpr quint32 kRle8 = 1;
    QByteArray palette;
    if (indexed) {
        // Blue, green, red, 0.
        for (const QRgb colour : PhotoPalette()) palette += LittleEndian32(colour & 0xFFFFFFu);
    }
    const QByteArray data = Pixels(photo, pixels);
    constexpr quint32 kHeaders = 14 + 40;
    const auto offset = static_cast<quint32>(kHeaders + palette.size());
    QByteArray bmp("BM");
    bmp += LittleEndian32(static_cast<quint32>(offset + data.size()));
    bmp += LittleEndian32(0);  // reserved
    bmp += LittleEndian32(offset);
    bmp += LittleEndian32(40);
    bmp += LittleEndian32(static_cast<quint32>(photo.width()));
    bmp += LittleEndian32(static_cast<quint32>(photo.height()));  // positive: bottom up
    bmp += LittleEndian16(1);                                     // planes
    bmp += LittleEndian16(static_cast<quint16>(bits));
    bmp += LittleEndian32(pixels == BmpPixels::Rle8OnePixelRuns ? kRle8 : 0);
    bmp += LittleEndian32(static_cast<quint32>(data.size()));
    bmp += LittleEndian32(2835) + LittleEndian32(2835);  // 72 dots an inch
    bmp += LittleEndian32(indexed ? 256 : 0);            // colours used
    bmp += LittleEndian32(0);                            // colours important: all
    return bmp + palette + data;
}
