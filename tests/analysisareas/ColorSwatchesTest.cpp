// The colour chooser's swatches: their colours, where they are drawn, which press picks which,
// and the colour the areas keep for a chosen one.

#include <gtest/gtest.h>

#include "analysisareas/ColorSwatches.h"

namespace {

TEST(ColorSwatchesTest, TwelveColoursColumnByColumn) {
    struct Rgb {
        int r, g, b;
    };
    const Rgb expected[] = {{0, 0, 0},      {128, 128, 128}, {255, 255, 255}, {46, 0, 255},
                            {158, 100, 41}, {0, 255, 255},   {0, 255, 0},     {255, 0, 255},
                            {255, 120, 0},  {140, 0, 132},   {255, 0, 0},     {249, 255, 0}};
    for (int i = 0; i < ColorSwatches::kCount; ++i) {
        const Rgb c = expected[i];
        EXPECT_EQ(ColorSwatches::kColors[static_cast<size_t>(i)],
                  static_cast<platform::Color>(c.r << 16 | c.g << 8 | c.b))
            << i;
    }
}

TEST(ColorSwatchesTest, PreviewBarAndSwatchRectangles) {
    EXPECT_EQ(ColorSwatches::PreviewRect(), QRect(10, 10, 110, 20));
    EXPECT_EQ(ColorSwatches::SwatchRect(0), QRect(10, 50, 20, 20));
    EXPECT_EQ(ColorSwatches::SwatchRect(2), QRect(10, 110, 20, 20));
    EXPECT_EQ(ColorSwatches::SwatchRect(5), QRect(40, 110, 20, 20));
    EXPECT_EQ(ColorSwatches::SwatchRect(9), QRect(100, 50, 20, 20));
    EXPECT_EQ(ColorSwatches::SwatchRect(11), QRect(100, 110, 20, 20));
}

TEST(ColorSwatchesTest, APressPicksTheSwatchUnderItAndOnePixelMore) {
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {
        {30, 70, 0},                   // right and bottom edge of the first hit area: black
        {10, 50, 0},                   // its top-left corner
        {31, 70, -1},                  // one pixel right: the gap
        {31, 55, -1},                  //
        {9, 50, -1},    {10, 49, -1},  // left of and above it
        {20, 71, -1},                  // below it, between rows
        {40, 110, 5},                  // cyan
        {40, 80, 4},                   // brown
        {120, 130, 11}, {121, 130, -1}, {120, 131, -1},  // yellow and past it
        {15, 15, -1},                                    // the preview bar
        {0, 0, -1},     {128, 137, -1},
    };
    for (const Case c : cases) {
        EXPECT_EQ(ColorSwatches::SwatchAt(c.x, c.y), c.index) << c.x << "," << c.y;
    }
}

TEST(ColorSwatchesTest, PureWhiteIsKeptAsAlmostWhite) {
    EXPECT_EQ(ColorSwatches::StoredDrawColor(0xFFFFFF), 0xFEFEFEu);
    for (const platform::Color c : {0xFEFEFEu, 0xFFFFFEu, 0xFF0000u, 0x000000u, 0x00FFFFu})
        EXPECT_EQ(ColorSwatches::StoredDrawColor(c), c);
}

}  // namespace
