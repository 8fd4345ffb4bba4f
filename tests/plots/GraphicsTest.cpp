/*
 * Tests platform::Graphics by drawing on a Picture and checking which pixels end up marked, and
 * checks that GraphicsRecorder logs each call. Marked collects every non-white pixel, and Box
 * builds the expected rectangles. Line draws one line on a fresh 40x40 picture with a square pen
 * of the given size. Most tests compare these pixel sets exactly; the colour, oval, transparency
 * and text tests read single pixels or bounds instead.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <climits>
#include <set>
#include <utility>

#include "UiTestHelpers.h"
#include "platform/Graphics.h"
#include "platform/GraphicsRecorder.h"

using platform::Graphics;
using platform::GraphicsRecorder;
using platform::Picture;

namespace {

// The pixels of the picture that are not white.
Pixels Marked(const Picture& p) {
    // Opaque white is 0xFFFFFFFF in the image's ARGB pixels, so a pixel that differs from it in
    // colour or in alpha counts as ink.
    return PixelsWhere(p.image(), p.image().rect(), [](QRgb c) { return c != 0xFFFFFFFFu; });
}

// Covers columns left..left+width-1 and rows top..top+height-1. For example, Box(2, 3, 7, 1) is x
// 2..8 on row 3. A zero or negative size gives the empty set.
Pixels Box(int left, int top, int width, int height) {
    Pixels out;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) out.insert({x, y});
    return out;
}

// Each call draws on its own 40x40 picture, so any pixels outside 0..39 are dropped. The pen size
// sets both PenWidth and PenHeight.
Pixels Line(int x1, int y1, int x2, int y2, int pen = 1) {
    Picture p(40, 40);
    p.graphics().PenWidth = p.graphics().PenHeight = pen;
    p.graphics().DrawLine(x1, y1, x2, y2);
    return Marked(p);
}

}  // namespace

TEST(Graphics, OnePixelLinesIncludeBothEndsWhicheverEndComesFirst) {
    // Columns 2..8 make 7 pixels, so both end points are drawn.
    EXPECT_EQ(Line(2, 3, 8, 3), Box(2, 3, 7, 1));
    EXPECT_EQ(Line(5, 9, 5, 2), Box(5, 2, 1, 8));
    EXPECT_EQ(Line(4, 4, 4, 4), Box(4, 4, 1, 1));
    EXPECT_EQ(Line(1, 1, 6, 6), (Pixels{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
    // Each line must match its reverse, include both ends and have one pixel per step along the
    // longer axis. For (3, 30) to (7, 2), that is 28 + 1 = 29 pixels.
    for (auto [x1, y1, x2, y2] :
         {std::tuple{1, 3, 6, 5}, {6, 5, 9, 1}, {3, 30, 7, 2}, {0, 0, 39, 1}}) {
        const Pixels forward = Line(x1, y1, x2, y2);
        EXPECT_EQ(forward, Line(x2, y2, x1, y1));
        EXPECT_TRUE(forward.count({x1, y1}) && forward.count({x2, y2}));
        // One pixel per step along the longer axis.
        EXPECT_EQ(int(forward.size()), std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);
    }
}

TEST(Graphics, WidePensHangRightAndDownOfTheOnePixelPath) {
    // The pen hangs right and down from the path. Columns 10..15 plus one extra column make 7
    // pixels, and the single row grows to 2.
    EXPECT_EQ(Line(10, 10, 15, 10, 2), Box(10, 10, 7, 2));
    EXPECT_EQ(Line(10, 10, 10, 10, 3), Box(10, 10, 3, 3));
    // Moved up and left by one, a 3-pixel pen is centred on the path and covers it.
    const Pixels thin = Line(5, 20, 30, 8);
    // Moving the start by (-1, -1) puts the 3x3 pen's centre on the thin path.
    const Pixels wide = Line(4, 19, 29, 7, 3);
    for (const auto& px : thin) EXPECT_TRUE(wide.count(px)) << px.first << "," << px.second;
    // Each wide pixel must lie within one step, in both x and y, of some thin pixel.
    for (const auto& [x, y] : wide) {
        bool near = false;
        for (const auto& [tx, ty] : thin)
            near = near || (std::abs(tx - x) <= 1 && std::abs(ty - y) <= 1);
        EXPECT_TRUE(near) << x << "," << y;
    }
}

TEST(Graphics, FarAwayEndPointsDrawTheVisibleStretchAtOnce) {
    // The ends span the whole int range, yet exactly the picture's 40 columns are marked.
    EXPECT_EQ(Line(INT_MIN, 7, INT_MAX, 7), Box(0, 7, 40, 1));
    EXPECT_EQ(Line(12, INT_MIN, 12, INT_MAX, 2), Box(12, 0, 2, 40));
    // A steep line far outside crosses nothing.
    EXPECT_TRUE(Line(-1000000, INT_MIN, -999999, INT_MAX).empty());
    // The visible part of a long line lies where the whole line would put it.
    const Pixels part = Line(-20, -20, 100, 100);
    // The diagonal from (-20, -20) to (100, 100) crosses the picture at (0, 0)..(39, 39), which is
    // 40 pixels.
    EXPECT_EQ(part.size(), 40u);
    EXPECT_TRUE(part.count({0, 0}) && part.count({39, 39}));
}

TEST(Graphics, RectanglesCoverTheirFirstAndLastColumnsAndRows) {
    Picture p(30, 30);
    Graphics& g = p.graphics();
    // Removing the interior 8x4 leaves a one-pixel frame on columns 2..11 and rows 3..8.
    g.DrawRect(2, 3, 10, 6);
    Pixels expected = Box(2, 3, 10, 6);
    for (const auto& px : Box(3, 4, 8, 4)) expected.erase(px);
    EXPECT_EQ(Marked(p), expected);

    Picture q(30, 30);
    q.graphics().PenWidth = q.graphics().PenHeight = 2;
    // With a 2-pixel pen, the frame is two pixels thick on every side, which leaves a 6x4
    // interior.
    q.graphics().DrawRect(2, 3, 10, 8);
    expected = Box(2, 3, 10, 8);
    for (const auto& px : Box(4, 5, 6, 4)) expected.erase(px);
    EXPECT_EQ(Marked(q), expected);

    Picture f(30, 30);
    f.graphics().FillRect(5, 6, 3, 2);
    // A zero width here, and a negative width below, must both draw nothing.
    f.graphics().FillRect(5, 6, 0, 9);  // empty
    f.graphics().DrawRect(20, 20, -3, 4);
    EXPECT_EQ(Marked(f), Box(5, 6, 3, 2));
}

TEST(Graphics, ColoursAndOvals) {
    Picture p(40, 40);
    Graphics& g = p.graphics();
    // ForeColor is given as 0xRRGGBB, and the image reads the pixel back with full alpha.
    g.ForeColor = 0x00A337;
    g.DrawLine(0, 0, 5, 0);
    EXPECT_EQ(p.image().pixel(3, 0), 0xFF00A337u);
    g.UseOldRenderer = true;
    g.ForeColor = 0x990000;
    g.FillOval(10, 10, 7, 7);
    EXPECT_EQ(p.image().pixel(13, 13), 0xFF990000u);
    EXPECT_EQ(p.image().pixel(10, 10), 0xFFFFFFFFu);  // corner of the box, outside the oval
    g.ForeColor = 0xFF0000;
    g.PenWidth = g.PenHeight = 2;
    g.DrawOval(20, 20, 15, 15);
    // (27, 20) is the top middle of the 15x15 ring, while (27, 27) is its hollow centre.
    EXPECT_EQ(p.image().pixel(27, 20), 0xFFFF0000u);
    EXPECT_EQ(p.image().pixel(27, 27), 0xFFFFFFFFu);  // inside the ring
    // Right of x = 20, the wide ring must stay inside its box, 20..34 in both axes.
    for (const auto& [x, y] : Marked(p)) {
        if (x >= 20) {
            EXPECT_TRUE(x < 35 && y >= 20 && y < 35);
        }
    }
}

TEST(Graphics, ClipHasItsOwnOriginAndConfinesDrawing) {
    Picture p(40, 40);
    // The clip has its own origin at page (10, 5), and it reports its own size.
    std::unique_ptr<Graphics> c = p.graphics().Clip(10, 5, 8, 6);
    EXPECT_EQ(c->Width(), 8);
    EXPECT_EQ(c->Height(), 6);
    // In page terms, the rectangle covers rows 6..7. Its columns are cut to the clip's 10..17.
    c->DrawRect(-1, 1, 20, 2);  // reaches past both sides of the clip
    EXPECT_EQ(Marked(p), Box(10, 6, 8, 2));
}

TEST(Graphics, TransparentPicturesLeaveTheirWhiteOut) {
    Picture under(20, 20);
    under.graphics().ForeColor = 0x00FF00;
    under.graphics().FillRect(0, 0, 20, 20);
    Picture over(20, 20);
    over.graphics().ForeColor = 0x0000FF;
    over.graphics().DrawLine(0, 4, 19, 4);
    // With Transparent set, the white pixels of over leave the green below them.
    over.Transparent = true;
    under.graphics().DrawPicture(over, 0, 0);
    EXPECT_EQ(under.image().pixel(5, 4), 0xFF0000FFu);
    EXPECT_EQ(under.image().pixel(5, 10), 0xFF00FF00u);
    // Drawn again after a change, the mask follows the picture.
    over.graphics().DrawLine(0, 10, 19, 10);
    under.graphics().DrawPicture(over, 0, 0);
    EXPECT_EQ(under.image().pixel(5, 10), 0xFF0000FFu);
    // Without transparency, the white pixels of over are copied and overwrite the green.
    over.Transparent = false;
    under.graphics().DrawPicture(over, 0, 0);
    EXPECT_EQ(under.image().pixel(5, 12), 0xFFFFFFFFu);
}

TEST(Graphics, FontsInPixelSizesWithTheSystemFontAsDefault) {
    Picture p(200, 40);
    Graphics& g = p.graphics();
    EXPECT_EQ(g.Font().family(), QGuiApplication::font().family());
    EXPECT_EQ(g.Font().pixelSize(), QGuiApplication::font().pixelSize());
    g.TextSize = 10;
    EXPECT_EQ(g.Font().pixelSize(), 10);
    EXPECT_GT(g.StringWidth("1500"), g.StringWidth("0"));
    EXPECT_GT(g.TextHeight(), 8);
    // The digits have no descenders, so nothing should fall below y = 22.
    g.DrawString("1500", 10, 20);  // baseline at 20: ink above it
    bool above = false, below = false;
    for (const auto& [x, y] : Marked(p)) {
        above = above || y < 20;
        below = below || y > 22;
    }
    EXPECT_TRUE(above);
    EXPECT_FALSE(below);
}

TEST(Graphics, RotatedTextReadsUpwardsAlongItsAnchor) {
    Picture p(60, 200);
    Graphics& g = p.graphics();
    g.TextSize = 10;
    // An angle of 3π/2 radians must give a vertical run of text centred near y = 100.
    g.DrawRotatedString("E N(E)   [sg7]", 30, 100, 4.71238898038469);
    int top = 200, bottom = 0, left = 60, right = 0;
    for (const auto& [x, y] : Marked(p)) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
    }
    EXPECT_GT(bottom - top, 40);  // runs along the vertical
    EXPECT_LT(right - left, 14);
    EXPECT_LE(right, 31);  // the glyphs stand left of the baseline at x = 30
    EXPECT_NEAR((top + bottom) / 2.0, 100, 3);
}

TEST(Graphics, RecorderKeepsEveryCallWithItsSettings) {
    // Calls made through the clip are logged in r with the clip's origin and colour. Each call
    // keeps the settings in force when it was made, so resetting the pen does not change call 0's
    // width of 3.
    GraphicsRecorder r(300, 200);
    r.ForeColor = 0xFF0000;
    r.PenWidth = r.PenHeight = 3;
    r.DrawLine(1, 2, 3, 4);
    r.PenWidth = r.PenHeight = 1;
    std::unique_ptr<Graphics> c = r.Clip(100, 30, 50, 40);
    c->ForeColor = 0x00FF00;
    c->DrawRect(-1, 1, 10, 36);
    r.TextSize = 10;
    r.DrawString("1235", 7, 8);
    ASSERT_EQ(r.calls().size(), 4u);
    EXPECT_EQ(r.calls()[0].op, "DrawLine");
    EXPECT_EQ(r.calls()[0].args, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(r.calls()[0].penWidth, 3);
    EXPECT_EQ(r.calls()[1].op, "Clip");
    EXPECT_EQ(r.calls()[2].op, "DrawRect");
    EXPECT_EQ(r.calls()[2].originX, 100);
    EXPECT_EQ(r.calls()[2].color, 0x00FF00u);
    EXPECT_EQ(r.callsOf("DrawString").at(0).text, "1235");
    EXPECT_EQ(r.callsOf("DrawString").at(0).textSize, 10);
}
