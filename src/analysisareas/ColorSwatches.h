#pragma once
// The colour chooser's drawing surface: the preview bar and the twelve preset colours in a grid
// of four columns and three rows, where a press picks a swatch; and the rule by which the
// analysis areas keep a chosen colour.

#include <QRect>
#include <array>

#include "platform/GraphicsColor.h"

namespace ColorSwatches {

inline constexpr int kCount = 12;
inline constexpr int kColumns = 4;
inline constexpr int kRows = 3;

// The preset colours: index i lies in column i / 3 and row i % 3.
inline constexpr std::array<platform::Color, kCount> kColors{
    0x000000,  // black
    0x808080,  // grey (128, 128, 128)
    0xFFFFFF,  // white
    0x2E00FF,  // blue (46, 0, 255)
    0x9E6429,  // brown (158, 100, 41)
    0x00FFFF,  // cyan
    0x00FF00,  // green
    0xFF00FF,  // magenta
    0xFF7800,  // orange (255, 120, 0)
    0x8C0084,  // purple (140, 0, 132)
    0xFF0000,  // red
    0xF9FF00,  // yellow (249, 255, 0)
};

// The preview bar of the colour being chosen: left 10, top 10, 110 x 20.
QRect PreviewRect();

// The drawn swatch of the index (0 to 11): 20 x 20 pixels at (10 + 30 column, 50 + 30 row).
QRect SwatchRect(int index);

// The index of the swatch a press at (x, y) picks, -1 for none: the drawn swatch and one more
// pixel to the right and below, both edges included.
int SwatchAt(int x, int y);

// The colour the analysis areas keep for a chosen one: pure white, the overlay's transparent
// colour, becomes (254, 254, 254); every other colour stays.
platform::Color StoredDrawColor(platform::Color chosen);

}  // namespace ColorSwatches
