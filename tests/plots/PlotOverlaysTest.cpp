// The overlays of a paint drawn from a PlotOverlay alone, on a canvas without a main window.

#include <gtest/gtest.h>

#include "PlotTestSpectra.h"
#include "RecordingMessages.h"
#include "platform/GraphicsRecorder.h"
#include "plots/PlotDesign.h"
#include "plots/PlotOverlays.h"
#include "plots/PlotRules.h"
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

TEST_F(PlotOverlaysTest, TheHighlightFollowsItsSpectrumWithTheWidePenMovedBack) {
    PlotOverlay overlay;
    overlay.highlighted = spectrum.get();
    overlay.highlightWidth = 3;
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    const auto lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 1900u);  // 100..2000 eV: one segment per step
    const auto& first = lines.front();
    EXPECT_EQ(first.args[0], plot.fx(100) - 1);
    EXPECT_EQ(first.args[1], plot.fy(spectrum->y[1][100]) - 1);
    EXPECT_EQ(first.color, 0xFF0000u);
    EXPECT_EQ(first.penWidth, 3);
    EXPECT_FALSE(first.useOldRenderer);
    EXPECT_EQ(g.PenWidth, 1);
}

TEST_F(PlotOverlaysTest, ElementMarksWithinTheRectangleNamedOnlyAboveTheUpperPlot) {
    PlotOverlay overlay;
    const PlotRect r = rect();
    // At the left edge, inside, past the right edge; the third line has no name.
    overlay.elementLines = {plot.xf(r.left), 1000.0, plot.xf(r.right + 1), 1500.0};
    overlay.elementNames = {QStringLiteral("C"), QStringLiteral("Fe"), QStringLiteral("Xx")};
    PlotOverlays::DrawUpperForeground(plot, g, r, overlay);
    auto lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{r.left, r.top - 5, r.left, r.bottom - 2}));
    EXPECT_EQ(lines[1].args[0], plot.fx(1000.0));
    EXPECT_EQ(lines[2].args[0], plot.fx(1500.0));
    EXPECT_EQ(lines[0].color, 0x00A337u);
    const auto names = g.callsOf("DrawString");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "C");
    EXPECT_EQ(names[1].text, "Fe");
    EXPECT_EQ(names[1].args[1], r.top - 8);
    EXPECT_EQ(names[1].textSize, plot.LabelTextSize);

    g.clear();
    PlotOverlays::DrawLowerForeground(plot, g, r, overlay);
    lines = g.callsOf("DrawLine");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{r.left, r.top + 1, r.left, r.bottom - 2}));
    EXPECT_TRUE(g.callsOf("DrawString").empty());
}

TEST_F(PlotOverlaysTest, CursorAndZoomPreviewOnlyWhileTheCursorShows) {
    PlotOverlay overlay;
    overlay.cursorColumn = 400;
    PlotOverlays::DrawUpperBackground(plot, g, rect(), overlay);
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    EXPECT_TRUE(g.calls().empty());

    overlay.cursorShown = true;
    PlotOverlays::DrawLowerBackground(plot, g, rect(), overlay);
    EXPECT_FALSE(g.callsOf("DrawLine").empty()) << "the preview in the Full range";
    g.clear();
    PlotOverlays::DrawUpperForeground(plot, g, rect(), overlay);
    ASSERT_EQ(g.callsOf("DrawLine").size(), 1u);
    EXPECT_EQ(g.callsOf("DrawLine")[0].args,
              (std::vector<int>{400, rect().top + 1, 400, rect().bottom + 4}));
    ASSERT_EQ(g.callsOf("DrawString").size(), 1u);
    EXPECT_EQ(g.callsOf("DrawString")[0].text, PlotRules::ReadoutText(plot, 400));
    g.clear();
    PlotOverlays::DrawLowerForeground(plot, g, rect(), overlay);
    EXPECT_EQ(g.callsOf("DrawLine").at(0).args, (std::vector<int>{400, 0, 400, rect().bottom - 2}));

    // The zoom range shows no preview.
    plot.RangeFull = false;
    plot.PreferredRange = false;
    g.clear();
    PlotOverlays::DrawUpperBackground(plot, g, rect(), overlay);
    PlotOverlays::DrawLowerBackground(plot, g, rect(), overlay);
    EXPECT_TRUE(g.calls().empty());
}
