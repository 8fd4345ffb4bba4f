#include "pictures/BitmapFields.h"

#include <array>
#include <bit>

namespace pictures {

namespace {

// For each level Qt's reader gives a channel, the level shown: where the channel's field is of
// the width given (0 for one left as it is), the level shifted back down to the field's value,
// stretched to the full range.
using Levels = std::array<uchar, 256>;

Levels Stretched(int width) {
    Levels levels;
    for (int level = 0; level < 256; ++level) {
        if (width == 0) {
            levels[level] = static_cast<uchar>(level);
            continue;
        }
        const int max = (1 << width) - 1;
        const int value = level >> (8 - width);
        levels[level] = static_cast<uchar>((value * 255 + max / 2) / max);
    }
    return levels;
}

}  // namespace

int NarrowFieldBits(quint32 mask) {
    if (mask == 0) return 0;
    const quint32 field = mask >> std::countr_zero(mask);
    const int width = std::popcount(field);
    return (field & (field + 1)) == 0 && width < 8 ? width : 0;
}

void WidenNarrowFields(QImage& image, const BitmapFields& fields) {
    const int red = NarrowFieldBits(fields.red);
    const int green = NarrowFieldBits(fields.green);
    const int blue = NarrowFieldBits(fields.blue);
    const int alpha = NarrowFieldBits(fields.alpha);
    if (red == 0 && green == 0 && blue == 0 && alpha == 0) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) return;
    const Levels r = Stretched(red);
    const Levels g = Stretched(green);
    const Levels b = Stretched(blue);
    const Levels a = Stretched(alpha);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = pixels[x];
            pixels[x] = qRgba(r[qRed(p)], g[qGreen(p)], b[qBlue(p)], a[qAlpha(p)]);
        }
    }
}

}  // namespace pictures
