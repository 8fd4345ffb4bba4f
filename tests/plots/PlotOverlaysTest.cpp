// The overlays of a paint drawn from a PlotOverlay alone, on a canvas without a main window.

#include <gtest/gtest.h>

#include "PlotTestSpectra.h"
#include "RecordingMessages.h"
#include "platform/GraphicsRecorder.h"
#include "plots/PlotDesign.h"
#include "plots/PlotOverlays.h"
#include "plots/PlotRules.h"
#include "plots/QuantOverlayRules.h"
#include "plots/fplotcv.h"

using plottest::Spectrum;

namespace {

class PlotOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        plot.setSpectra(&spectra);
        plot.resize(754, 330);
        PlotDesign::SetUpUpperPlot(plot);
        plot.ItemToPlot = 1;
        spectra.append(spectrum);
        plot.GetValuesMaxMin();
        plot.RedrawDataAndFrame();  // Full range: 81 to 2019 eV
    }
    // The plot rectangle of the canvas, as its paint events give it.
    PlotRect rect() const {
        return {plot.SpaceLeft, plot.width() - plot.SpaceRight, plot.SpaceTop,
                plot.height() - plot.SpaceBottom};
    }

    RecordingMessages messages;
    SpectrumList spectra;
    SpectrumList::Record spectrum = Spectrum(100, 2000);
    fplotcv plot;
    platform::GraphicsRecorder g{754, 330};
};

}  // namespace

// The recorder starts with a 3-pixel pen and the new renderer chosen. With an empty overlay the
// four draw functions record no call, yet the pen ends at one pixel with the old renderer chosen.
// The pen state is therefore restored even when nothing is drawn.
TEST_F(PlotOverlaysTest, AnEmptyOverlayDrawsNothingAndLeavesAOnePixelPen) {
    g.PenWidth = g.PenHeight = 3;
    g.UseOldRenderer = false;
    const PlotOverlay none;
    PlotOverlays::DrawUpperBackground(plot, g, rect(), none);
    PlotOverlays::DrawUpperForeground(plot, g, rect(), none);
    PlotOverlays::DrawLowerBackground(plot, g, rect(), none);
    PlotOverlays::DrawLowerForeground(plot, g, rect(), none);
    EXPECT_TRUE(g.calls().empty());
    EXPECT_EQ(g.PenWidth, 1);
    EXPECT_EQ(g.PenHeight, 1);
    EXPECT_TRUE(g.UseOldRenderer);
}

// The red highlight is drawn from row y[1], which the fixture's ItemToPlot selects. It runs over
// every energy of the spectrum, 100 to 2000 eV. For a 3-pixel pen each point is moved back one
// pixel in x and y. The call records the pen width and the new renderer, and the shared pen is
// back at one pixel afterwards.
TEST_F(PlotOverlaysTest, TheHighlightFollowsItsSpectrumWithTheWidePenMovedBack) {
    PlotOverlay overlay;
    overlay.highlighted = spectrum.get();
    overlay.highlightWidth = 3;
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    const auto lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 1900u);  // 100..2000 eV: one segment per step
    const auto& first = lines.front();
    // Here the first segment's start is fx(100) - 1, one column left of the plain curve's point.
    EXPECT_EQ(first.args[0], plot.fx(100) - 1);
    EXPECT_EQ(first.args[1], plot.fy(spectrum->y[1][100]) - 1);
    EXPECT_EQ(first.color, 0xFF0000u);
    EXPECT_EQ(first.penWidth, 3);
    EXPECT_FALSE(first.useOldRenderer);
    EXPECT_EQ(g.PenWidth, 1);
}

// Of the four element lines, only those inside the plot rectangle get a green mark. The one at
// r.right + 1 is skipped, so three marks remain, at the left edge, 1000 eV and 1500 eV. Names pair
// with lines by index, so "Xx" belongs to the skipped line and the line at 1500 eV has none. Only
// "C" and "Fe" are drawn.
TEST_F(PlotOverlaysTest, ElementMarksWithinTheRectangleNamedOnlyAboveTheUpperPlot) {
    PlotOverlay overlay;
    const PlotRect r = rect();
    // At the left edge, inside, past the right edge; the third line has no name.
    overlay.elementLines = {plot.xf(r.left), 1000.0, plot.xf(r.right + 1), 1500.0};
    overlay.elementNames = {QStringLiteral("C"), QStringLiteral("Fe"), QStringLiteral("Xx")};
    PlotOverlays::DrawUpperForeground(plot, g, r, overlay);
    auto lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 3u);
    // The round trip through xf and fx lands exactly on r.left. The mark runs from 5 pixels above
    // the rectangle's top to 2 pixels above its bottom.
    EXPECT_EQ(lines[0].args, (std::vector<int>{r.left, r.top - 5, r.left, r.bottom - 2}));
    EXPECT_EQ(lines[1].args[0], plot.fx(1000.0));
    EXPECT_EQ(lines[2].args[0], plot.fx(1500.0));
    EXPECT_EQ(lines[0].color, 0x00A337u);
    const auto names = g.callsOf("DrawString");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "C");
    EXPECT_EQ(names[1].text, "Fe");
    // The name's y is r.top - 8, three pixels above where the mark starts, and its size comes from
    // the plot's LabelTextSize.
    EXPECT_EQ(names[1].args[1], r.top - 8);
    EXPECT_EQ(names[1].textSize, plot.LabelTextSize);

    g.clear();
    // The lower plot draws the same three marks but starts them at r.top + 1, inside its frame,
    // and draws no names.
    PlotOverlays::DrawLowerForeground(plot, g, r, overlay);
    lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{r.left, r.top + 1, r.left, r.bottom - 2}));
    EXPECT_TRUE(g.callsOf("DrawString").empty());
}

// A column alone draws nothing. Only cursorShown turns on the cursor line, the readout and the
// zoom preview.
TEST_F(PlotOverlaysTest, CursorAndZoomPreviewOnlyWhileTheCursorShows) {
    PlotOverlay overlay;
    overlay.cursorColumn = 400;
    PlotOverlays::DrawUpperBackground(plot, g, rect(), overlay);
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    EXPECT_TRUE(g.calls().empty());

    overlay.cursorShown = true;
    // In the Full range the lower background draws the zoom preview's dashes.
    PlotOverlays::DrawLowerBackground(plot, g, rect(), overlay);
    EXPECT_FALSE(g.callsOf("DrawLine").empty()) << "the preview in the Full range";
    g.clear();
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    ASSERT_EQ(g.callsOf("DrawLine").size(), 1u);
    // On the upper plot the line runs from one pixel under the rectangle's top to 4 pixels below
    // its bottom, into the margin where the readout sits. It comes with one string, the text
    // PlotRules::ReadoutText gives for that column.
    EXPECT_EQ(g.callsOf("DrawLine")[0].args,
              (std::vector<int>{400, rect().top + 1, 400, rect().bottom + 4}));
    ASSERT_EQ(g.callsOf("DrawString").size(), 1u);
    EXPECT_EQ(g.callsOf("DrawString")[0].text, PlotRules::ReadoutText(plot, 400));
    g.clear();
    PlotOverlays::DrawLowerForeground(plot, g, rect(), overlay);
    // On the lower plot the line starts at row 0, the canvas's top edge rather than the
    // rectangle's, and stops 2 pixels above the bottom.
    EXPECT_EQ(g.callsOf("DrawLine").at(0).args, (std::vector<int>{400, 0, 400, rect().bottom - 2}));

    // The zoom range shows no preview.
    plot.RangeFull = false;
    // Clearing both RangeFull and PreferredRange puts the plot in the zoom range, where neither
    // background draws anything even with the cursor shown.
    plot.PreferredRange = false;
    g.clear();
    PlotOverlays::DrawUpperBackground(plot, g, rect(), overlay);
    PlotOverlays::DrawLowerBackground(plot, g, rect(), overlay);
    EXPECT_TRUE(g.calls().empty());
}

namespace {

// The lower plot zoomed to 470..530 eV, with the quantification list's rows 0 (checked, 480..490
// eV) and 1 (unchecked, selected, 500..510 eV), and the selected window's overlay.
class LowerQuantOverlaysTest : public PlotOverlaysTest {
protected:
    // The base setup runs first so a spectrum exists. The lower design and the derivative row then
    // replace the upper settings.
    void SetUp() override {
        PlotOverlaysTest::SetUp();
        PlotDesign::SetUpLowerPlot(plot);
        plot.ItemToPlot = kDerivativeRow;
        plot.RangeFull = false;
        // With RangeFull off, the view is 60 eV wide around RangeCenter: 500 - 30 gives MinX 470,
        // which the assertion checks.
        plot.RangeCenter = 500;
        plot.GetValuesMaxMin();
        // The scale is recomputed after the range change, so fx and fy below use the zoomed view.
        plot.RedrawDataAndFrame();
        ASSERT_EQ(plot.MinX, 470);
        overlay.quantList = {{{true, 480, 490}, {false, 500, 510}}, 1};
    }
    PlotOverlay overlay;
};

}  // namespace

// The frames are drawn inside a clip set first to the plot rectangle, given as left, top, width
// and height. Each of the four green rectangles matches QuantOverlayRules::WindowFrames for the
// two rows. Each has its origin at the rectangle's top-left corner, so its coordinates are
// relative to the clip. The preview's dashes come after, with the origin back at the canvas.
TEST_F(LowerQuantOverlaysTest, FramesGreenInsideAClipOfThePlotRectangleUnderThePreview) {
    const PlotRect r = rect();
    overlay.cursorShown = true;
    overlay.cursorColumn = 300;
    plot.RangeFull = true;  // the preview shows in the Full range only; the frames in every range
    PlotOverlays::DrawLowerBackground(plot, g, r, overlay);
    const auto& calls = g.calls();
    ASSERT_GE(calls.size(), 5u);
    // Call 0 is the clip, calls 1 to 4 are the frames and call 5 is the first dash.
    EXPECT_EQ(calls[0].op, "Clip");
    EXPECT_EQ(calls[0].args, (std::vector<int>{r.left, r.top, r.right - r.left, r.bottom - r.top}));
    const auto rects = g.callsOf("DrawRect");
    const auto expected = QuantOverlayRules::WindowFrames(plot, r, overlay.quantList);
    ASSERT_EQ(rects.size(), expected.size());
    ASSERT_EQ(rects.size(), 4u);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].args, (std::vector<int>{expected[i].left, expected[i].top,
                                                   expected[i].width, expected[i].height}));
        EXPECT_EQ(rects[i].color, 0x00FF00u);
        EXPECT_EQ(rects[i].penWidth, 1);
        EXPECT_EQ(rects[i].originX, r.left);
        EXPECT_EQ(rects[i].originY, r.top);
    }
    // The preview's dashes come after the frames, on the canvas itself.
    ASSERT_EQ(calls[5].op, "DrawLine");
    EXPECT_EQ(calls[5].originX, 0);

    // With no rows there is no clip and no frame.
    g.clear();
    overlay.quantList = {};
    overlay.cursorShown = false;
    // With an empty list and a hidden cursor, not even the clip is recorded.
    PlotOverlays::DrawLowerBackground(plot, g, r, overlay);
    EXPECT_TRUE(g.calls().empty());
}

// Markers draw as 7x7 dots centred on the point, from px - 3 to px + 3. In this test a marker
// whose third field is true gets dark red 0x990000 and one whose third field is false gets dark
// green 0x009900. When the fourth field is also true, a 21x21 white disc and a red ring of radius
// 10 come first, with a 2-pixel pen. The magenta trace of the quant window is drawn after every
// marker.
TEST_F(LowerQuantOverlaysTest, MarkersDotsThenRingedOnesOnWhiteThenTheTraceOverTheWindow) {
    overlay.quantWindow = QuantOverlayWindow{1, 500, 510};
    overlay.markers = {
        {505, 60.0, true, false}, {507, 52.0, false, false}, {502, 55.0, true, true}};
    overlay.highlighted = spectrum.get();
    overlay.highlightWidth = 2;
    PlotOverlays::DrawLowerForeground(plot, g, rect(), overlay);

    const auto calls = g.calls();
    std::vector<platform::GraphicsRecorder::Call> marks;
    for (const auto& c : calls) {
        if (c.op == "FillOval" || c.op == "DrawOval") marks.push_back(c);
    }
    ASSERT_EQ(marks.size(), 5u);
    const int px = plot.fx(505), py = plot.fy(60.0);
    EXPECT_EQ(marks[0].args, (std::vector<int>{px - 3, py - 3, 7, 7}));
    EXPECT_EQ(marks[0].color, 0x990000u);
    EXPECT_FALSE(marks[0].useOldRenderer);
    EXPECT_EQ(marks[0].penWidth, 1);
    EXPECT_EQ(marks[1].color, 0x009900u);
    // The ringed maximum: white disc, red ring, both with a 2-pixel pen, then its dot.
    const int rx = plot.fx(502), ry = plot.fy(55.0);
    EXPECT_EQ(marks[2].op, "FillOval");
    EXPECT_EQ(marks[2].args, (std::vector<int>{rx - 10, ry - 10, 21, 21}));
    EXPECT_EQ(marks[2].color, 0xFFFFFFu);
    EXPECT_EQ(marks[2].penWidth, 2);
    EXPECT_EQ(marks[3].op, "DrawOval");
    EXPECT_EQ(marks[3].color, 0xFF0000u);
    EXPECT_EQ(marks[3].penHeight, 2);
    EXPECT_EQ(marks[4].args, (std::vector<int>{rx - 3, ry - 3, 7, 7}));
    EXPECT_EQ(marks[4].color, 0x990000u);
    EXPECT_EQ(marks[4].penWidth, 1);

    // The trace after the markers: one magenta segment per energy 500..510, each point moved
    // half the 2-pixel pen up and left, as the red highlight's are.
    std::vector<platform::GraphicsRecorder::Call> trace;
    size_t lastMark = 0;
    // lastMark ends as the index of the last filled oval. Every magenta line must come after it.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == "FillOval") lastMark = i;
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == "DrawLine" && calls[i].color == 0xFF00FFu) {
            EXPECT_GT(i, lastMark) << "the trace lies over the markers";
            trace.push_back(calls[i]);
        }
    }
    ASSERT_EQ(trace.size(), 11u);
    // The trace joins each energy e from 500 to 510 to e + 1, giving 11 segments, the last ending
    // at fx(511). Each point is moved half the 2-pixel pen, 0.5, before rounding with CInt, and
    // drawn with the old renderer.
    EXPECT_EQ(trace[0].args[0], platform::CInt(plot.fx(500) - 0.5));
    EXPECT_EQ(trace[0].args[1], platform::CInt(plot.fy(spectrum->y[2][500]) - 0.5));
    EXPECT_EQ(trace.back().args[2], platform::CInt(plot.fx(511) - 0.5));
    EXPECT_EQ(trace[0].penWidth, 2);
    EXPECT_TRUE(trace[0].useOldRenderer);
    // Then the pen of the later overlays.
    EXPECT_EQ(g.PenWidth, 1);
    EXPECT_TRUE(g.UseOldRenderer);
}

// The window starts at 450 eV, left of the view's MinX of 470, so the trace begins in the left
// margin. Segments join e to e + 1 only while e + 1 still has a value. Energies 450 to 1999 give
// 2000 - 450 = 1550 segments, and nothing is drawn past the last value at 2000 eV.
TEST_F(LowerQuantOverlaysTest, TheTraceRunsOverTheWholeWindowAndStopsAtTheAxis) {
    // Values 100..2000 eV; the window 450..5000 reaches past the view, the values and the axis.
    overlay.quantWindow = QuantOverlayWindow{1, 450, 5000};
    overlay.highlighted = spectrum.get();
    overlay.highlightWidth = 1;
    PlotOverlays::DrawLowerForeground(plot, g, rect(), overlay);
    size_t magenta = 0;
    // The start value lies beyond any pixel column, so the first magenta line sets it.
    int leftmost = 1 << 30;
    for (const auto& c : g.callsOf("DrawLine")) {
        if (c.color != 0xFF00FFu) continue;
        ++magenta;
        leftmost = std::min(leftmost, c.args[0]);
    }
    EXPECT_EQ(magenta, 2000u - 450u);
    EXPECT_LT(leftmost, rect().left) << "into the margin, unclipped";

    // Without a highlighted spectrum there is no trace.
    g.clear();
    overlay.highlighted = nullptr;
    PlotOverlays::DrawLowerForeground(plot, g, rect(), overlay);
    // No cursor is shown either, so without a highlighted spectrum no line at all is drawn.
    EXPECT_TRUE(g.callsOf("DrawLine").empty());
}

// With the bracket shown, three dark green lines with a 3-pixel pen and the old renderer follow
// the red cursor line. They are a vertical line at b.x from r.top + 4 to r.bottom - 7, and two
// ticks of length b.tick at its ends. QuantOverlayRules::Bracket sets the tick from the cursor's
// energy within the window: 508 eV lies above the middle 505 of 500..510, so the tick is -10 and
// points left.
TEST_F(LowerQuantOverlaysTest, TheBracketCursorLastWithAThreePixelPen) {
    const PlotRect r = rect();
    overlay.cursorColumn = plot.fx(508);
    overlay.cursorShown = true;
    PlotOverlays::DrawLowerForeground(plot, g, r, overlay);
    EXPECT_EQ(g.callsOf("DrawLine").size(), 1u) << "the cursor line alone";

    g.clear();
    overlay.bracketShown = true;
    PlotOverlays::DrawLowerForeground(plot, g, r, overlay);
    const auto lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].color, 0xFF0000u) << "the cursor line first";
    const BracketCursor b = QuantOverlayRules::Bracket(plot, r, overlay.cursorColumn, 500, 510);
    EXPECT_EQ(b.tick, -10) << "508 eV lies above the middle of 500..510";
    EXPECT_EQ(lines[1].args, (std::vector<int>{b.x, r.top + 4, b.x, r.bottom - 7}));
    EXPECT_EQ(lines[2].args, (std::vector<int>{b.x, r.top + 4, b.x - 10, r.top + 4}));
    EXPECT_EQ(lines[3].args, (std::vector<int>{b.x, r.bottom - 7, b.x - 10, r.bottom - 7}));
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lines[i].color, 0x008040u);
        EXPECT_EQ(lines[i].penWidth, 3);
        EXPECT_TRUE(lines[i].useOldRenderer);
    }
}
