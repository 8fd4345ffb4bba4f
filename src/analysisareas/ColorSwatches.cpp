/*
 * Lays out the colour chooser's preview bar and preset swatches on one pitch, and maps a press
 * back to a swatch index. Swatch indices run down each column first, then across to the next
 * column.
 */
#include "analysisareas/ColorSwatches.h"

namespace ColorSwatches {

namespace {

constexpr int kGap = 10;
constexpr int kSwatchSize = 20;
// Each swatch is followed by the gap, so neighbouring swatches start 30 pixels apart.
constexpr int kPitch = kGap + kSwatchSize;
constexpr int kSwatchTop = 50;

}  // namespace

QRect PreviewRect() {
    // The bar spans all four columns: (4 - 1) x 30 + 20 = 110 pixels. For example, index 5 in
    // SwatchRect is column 1, row 2, at (40, 110).
    return QRect(kGap, kGap, (kColumns - 1) * kPitch + kSwatchSize, kSwatchSize);
}

QRect SwatchRect(int index) {
    const int column = index / kRows;
    const int row = index % kRows;
    return QRect(kGap + kPitch * column, kSwatchTop + kPitch * row, kSwatchSize, kSwatchSize);
}

int SwatchAt(int x, int y) {
    int hit = -1;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const int left = kGap + kPitch * column;
            const int top = kSwatchTop + kPitch * row;
            // Both edges are inclusive, so a square 21 pixels wide is tested. With a 30-pixel
            // pitch the squares never overlap, and presses in the gaps give -1.
            if (x >= left && x <= left + kSwatchSize && y >= top && y <= top + kSwatchSize)
                hit = kRows * column + row;
        }
    }
    return hit;
}

platform::Color StoredDrawColor(platform::Color chosen) {
    // Only the low 24 bits are compared, so any higher byte is ignored when detecting white.
    return (chosen & 0xFFFFFFu) == platform::kWhite ? 0xFEFEFEu : chosen;
}

}  // namespace ColorSwatches
