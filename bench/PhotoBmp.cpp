/*
 * Turns the photograph into the bytes of a BMP. Pixels lays out the pixel array as the chosen
 * BmpPixels kind stores it, and PhotoBmp picks the matching bit depth and compression, then hands
 * that array and the 256 colours of PhotoPalette to BmpFileHolding.
 */
#include "PhotoBmp.h"

#include <array>

#include "PhotoFiles.h"
#include "support/PaletteAndBitmapFiles.h"

namespace {

// The pixels as the file stores them: rows bottom up, each padded to 4 bytes, or RLE8 codes.
QByteArray Pixels(const QImage& photo, BmpPixels pixels) {
    const int width = photo.width();
    const int height = photo.height();
    // Each pixel takes two bytes, a count of 1 and then its index, and each row takes two more for
    // its end, so a picture 3 wide and 2 high needs (3 + 1) * 2 * 2 = 16 bytes; rows go bottom up,
    // starting at y = height - 1.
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
    // Each row is padded up to a multiple of 4 bytes: 5 pixels of 3 bytes make 15 bytes, stored in
    // 16, and the zero-filled array leaves the padding at 0.
    const qsizetype rowBytes = (static_cast<qsizetype>(width) * pixelBytes + 3) / 4 * 4;
    QByteArray rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        // Row y = 0 lands last, because BMP rows run bottom up.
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
    const BitmapKind kind = pixels == BmpPixels::Rgb24   ? BitmapKind{24}
                            : pixels == BmpPixels::Rgb32 ? BitmapKind{32}
                            : pixels == BmpPixels::Palette8
                                ? BitmapKind{8}
                                : BitmapKind{.bits = 8, .compression = 1};  // RLE8
    // Every kind is given the palette, the 24-bit and 32-bit ones as well.
    const std::array<QRgb, 256> colours = PhotoPalette();
    return BmpFileHolding(kind, photo.width(), photo.height(), Pixels(photo, pixels),
                          {colours.begin(), colours.end()});
}
