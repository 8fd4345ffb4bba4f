// The rules of the lower plot's quantification overlays, without a display: the overlay
// conditions, the extremum markers, the window frames, the window statistics and their title,
// the bracket cursor, the decision of a press, and the report of a window out of order.

#include <gtest/gtest.h>

#include <limits>

#include "PlotTestSpectra.h"
#include "plots/PlotDesign.h"
#include "plots/PlotModel.h"
#include "plots/QuantOverlayRules.h"
#include "quant/Measurement.h"
#include "spectra/GlobalHere.h"

using namespace QuantOverlayRules;
using plottest::Spectrum;

namespace {

// The lower plot at the main window's design size: 754 x 330 pixels, margins 100 left, 40 right,
// 5 above and 60 below, so its plot rectangle spans columns 100..713 (613 steps) and rows 5..269.
constexpr int kWidth = 754;
constexpr int kHeight = 330;
constexpr PlotRect kRect{100, 714, 5, 270};

class QuantOverlayRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlotDesign::SetUpLowerPlot(plot);
        plot.ItemToPlot = kDerivativeRow;
        SpectrumList spectra;
        spectra.append(Spectrum(100, 2000));
        plot.GetValuesMaxMin(spectra);
        zoomTo(500);
    }
    // The zoom range around the energy: 30 eV on each side for this width.
    void zoomTo(int center) {
        plot.RangeFull = false;
        plot.PreferredRange = false;
        plot.RangeCenter = center;
        plot.GetMaxima(kWidth);
        plot.SetScales(kWidth, kHeight);
    }
    static QuantListState List(std::vector<QuantWindowRow> rows, int selected) {
        return {std::move(rows), selected};
    }

    PlotModel plot;
};

// The result matrices of a measurement, filled by hand.
struct Extremes {
    explicit Extremes(int spectra, int rows) {
        loX.redim(spectra - 1, rows - 1);
        hiX.redim(spectra - 1, rows - 1);
        loY.redim(spectra - 1, rows - 1);
        hiY.redim(spectra - 1, rows - 1);
    }
    void set(int s, int q, int low, double lowValue, int high, double highValue) {
        loX.set(s, q, low);
        loY.set(s, q, lowValue);
        hiX.set(s, q, high);
        hiY.set(s, q, highValue);
    }
    MeasuredExtremes view() const { return {loX, hiX, loY, hiY}; }
    ResultMatrix<int> loX, hiX;
    ResultMatrix<double> loY, hiY;
};

}  // namespace

TEST_F(QuantOverlayRulesTest, TheOverlayShowsInTheZoomRangeForOneCheckedSelectedRowReachingIn) {
    ASSERT_EQ(plot.MinX, 470);
    ASSERT_EQ(plot.MaxX, 530);
    struct Case {
        const char* what;
        bool checked;
        double lower;
        double upper;
        int selected;
        bool shows;
    };
    const Case cases[] = {
        {"inside the view", true, 505, 515, 0, true},
        {"across the left end", true, 460, 471, 0, true},
        {"across the right end", true, 529, 600, 0, true},
        {"touching the view's start", true, 440, 470, 0, false},
        {"touching the view's end", true, 530, 560, 0, false},
        {"wholly left", true, 400, 450, 0, false},
        {"unchecked", false, 505, 515, 0, false},
        {"no row selected", true, 505, 515, -1, false},
        {"a selection past the rows", true, 505, 515, 1, false},
        {"bounds out of order still show", true, 520, 500, 0, true},
    };
    for (const Case& c : cases) {
        const auto w = OverlayWindow(plot, List({{c.checked, c.lower, c.upper}}, c.selected));
        EXPECT_EQ(w.has_value(), c.shows) << c.what;
    }
    // The cells' numbers as whole eV.
    const auto w = OverlayWindow(plot, List({{true, 0, 0}, {true, 504.6, 515.2}}, 1));
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, (QuantOverlayWindow{1, 505, 515}));

    // The Full and the Preferred range show no overlay, whatever the list holds.
    plot.RangeFull = true;
    EXPECT_FALSE(OverlayWindow(plot, List({{true, 505, 515}}, 0)));
    plot.RangeFull = false;
    plot.PreferredRange = true;
    EXPECT_FALSE(OverlayWindow(plot, List({{true, 505, 515}}, 0)));
}

TEST_F(QuantOverlayRulesTest, MarkersOfExtremesInTheViewPlainFirstThenRinged) {
    Extremes m(3, 2);
    m.set(0, 1, 510, -4.0, 520, 6.0);  // both in the view
    m.set(1, 1, 525, -2.0, 560, 9.0);  // the minimum inside, the maximum outside
    m.set(2, 1, 470, -1.0, 530, 1.0);  // at the view's two ends
    const std::vector<bool> checked{true, true, true};
    EXPECT_EQ(ExtremumMarkers(plot, 1, m.view(), checked, -1),
              (std::vector<ExtremumMarker>{{520, 6.0, true, false},
                                           {510, -4.0, false, false},
                                           {525, -2.0, false, false},
                                           {530, 1.0, true, false},
                                           {470, -1.0, false, false}}));

    // Spectrum 0 highlighted and spectrum 1 unchecked: 1 gets nothing, 0 its ringed markers
    // after every plain one.
    EXPECT_EQ(ExtremumMarkers(plot, 1, m.view(), {true, false, true}, 0),
              (std::vector<ExtremumMarker>{{520, 6.0, true, false},
                                           {510, -4.0, false, false},
                                           {530, 1.0, true, false},
                                           {470, -1.0, false, false},
                                           {520, 6.0, true, true},
                                           {510, -4.0, false, true}}));
    // A highlighted spectrum that is unchecked gets its markers only ringed.
    EXPECT_EQ(ExtremumMarkers(plot, 1, m.view(), {false, false, false}, 1),
              (std::vector<ExtremumMarker>{{525, -2.0, false, true}}));
}

TEST_F(QuantOverlayRulesTest, MarkersSkipNoneFoundAndReadOnlyInsideTheMatrices) {
    // A view that includes 0 eV: an extremum stored as 0 means none was found.
    plot.MinX = -30;
    plot.MaxX = 30;
    Extremes m(2, 1);
    m.set(0, 0, 0, 0.0, 0, 0.0);
    m.set(1, 0, 3, -1.0, 12, 2.0);
    EXPECT_EQ(ExtremumMarkers(plot, 0, m.view(), {true, true}, 0),
              (std::vector<ExtremumMarker>{{12, 2.0, true, false}, {3, -1.0, false, false}}));

    // Results not yet in step with the lists: three spectra and a third row, matrices of two by
    // one. Nothing outside them is read or marked.
    EXPECT_TRUE(ExtremumMarkers(plot, 2, m.view(), {true, true, true}, 2).empty());
    EXPECT_EQ(ExtremumMarkers(plot, 0, m.view(), {true, true, true}, 2).size(), 2u);
    const Extremes none(0, 0);
    EXPECT_TRUE(ExtremumMarkers(plot, 0, none.view(), {true}, 0).empty());
}

TEST_F(QuantOverlayRulesTest, FramesThinForCheckedRowsAndThreeDeepForTheSelectedOne) {
    const int h = kRect.bottom - kRect.top;
    // Rows 0 and 2 checked, row 1 unchecked and selected.
    const auto frames =
        WindowFrames(plot, kRect, List({{true, 480, 490}, {false, 500, 510}, {true, 515, 525}}, 1));
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].row, 0);
    EXPECT_EQ(frames[1].row, 2);
    const int a = plot.fx(500);
    const int b = plot.fx(510);
    for (int inset = 0; inset < 3; ++inset) {
        const WindowFrame& f = frames[static_cast<size_t>(2 + inset)];
        EXPECT_EQ(f.row, 1);
        // In the clip's coordinates: columns a - 1 + inset .. b + 1 - inset on the canvas.
        EXPECT_EQ(f.left + kRect.left, a - 1 + inset);
        EXPECT_EQ(f.left + kRect.left + f.width - 1, b + 1 - inset);
        EXPECT_EQ(f.top, 1 + inset);
        EXPECT_EQ(f.height, h - 2 - 2 * inset);
    }
    // A checked and selected row gets its outer outline twice; no selection, nothing thick.
    EXPECT_EQ(WindowFrames(plot, kRect, List({{true, 500, 510}}, 0)).size(), 4u);
    EXPECT_EQ(WindowFrames(plot, kRect, List({{true, 500, 510}, {true, 515, 520}}, -1)).size(), 2u);
    EXPECT_TRUE(WindowFrames(plot, kRect, List({{false, 500, 510}}, -1)).empty());
}

TEST_F(QuantOverlayRulesTest, FrameColumnsOfAWindowInTheView) {
    // 505..515 eV in the view 470..530 across 613 pixel steps: 505 eV lies 357.6 columns right
    // of the rectangle's left, 515 eV 459.8: columns 458 and 560, framed from 457 to 561.
    const auto frames = WindowFrames(plot, kRect, List({{true, 505, 515}}, -1));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].left + kRect.left, 457);
    EXPECT_EQ(frames[0].left + kRect.left + frames[0].width - 1, 561);
    // Rows just inside the plot frame's top (5) and bottom (269) lines.
    EXPECT_EQ(frames[0].top + kRect.top, 6);
    EXPECT_EQ(frames[0].top + kRect.top + frames[0].height - 1, 268);

    // A window of zero width is three columns wide, a - 1 .. a + 1; as the selected row its
    // innermost outline would be empty and is left out.
    const int a = plot.fx(500);
    const auto zero = WindowFrames(plot, kRect, List({{false, 500, 500}}, 0));
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].left + kRect.left, a - 1);
    EXPECT_EQ(zero[0].width, 3);
    EXPECT_EQ(zero[1].width, 1);
    // Bounds out of order give no outline at all.
    EXPECT_TRUE(WindowFrames(plot, kRect, List({{true, 520, 500}}, 0)).empty());
}

TEST_F(QuantOverlayRulesTest, FramesOfWindowsFarBeyondTheViewStayJustOutsideIt) {
    const double huge = std::numeric_limits<double>::max();
    const auto frames =
        WindowFrames(plot, kRect, List({{true, -huge, huge}, {true, 1e9, 2e9}}, -1));
    ASSERT_EQ(frames.size(), 2u);
    // Across the whole view: sides outside the rectangle, top and bottom across it.
    EXPECT_LT(frames[0].left, 0);
    EXPECT_GT(frames[0].left + frames[0].width - 1, kRect.right - kRect.left - 1);
    // Wholly right of it: nothing of it lies inside.
    EXPECT_GE(frames[1].left, kRect.right - kRect.left);
}

TEST(QuantWindowStatistics, TitlesOfTheHighlightedSpectrumOverTheWindow) {
    // Derivative 1 at 500 eV, 3 at 501 and a value at 502 that ends the last segment uncounted.
    classPlotData s;
    const auto put = [&s](int e, double v) {
        s.ValueUsed[static_cast<size_t>(e)] = true;
        s.y[kDerivativeRow][static_cast<size_t>(e)] = v;
    };
    put(500, 1.0);
    put(501, 3.0);
    put(502, 100.0);
    EXPECT_EQ(StatisticsTitle(Statistics(s, kDerivativeRow, 500, 501)),
              "dcount=2   davg=2    dstdev=1.4142135623731    daverr=1");
    // One energy counted: the deviation of one value has no sample standard deviation.
    EXPECT_EQ(StatisticsTitle(Statistics(s, kDerivativeRow, 501, 501)),
              "dcount=1   davg=3    dstdev=nan    daverr=0");
    // 502 has no successor with a value: nothing counted.
    EXPECT_EQ(StatisticsTitle(Statistics(s, kDerivativeRow, 502, 510)),
              "dcount=0   davg=nan    dstdev=0    daverr=nan");
    EXPECT_EQ(Statistics(s, kDerivativeRow, 501, 500).count, 0) << "upper below lower";
}

TEST(QuantWindowStatistics, WindowsReachingPastTheAxisReadOnlyOnIt) {
    // Values over the axis' last twelve energies and its first four.
    classPlotData s;
    for (int e : {0, 1, 2, 3}) s.ValueUsed[static_cast<size_t>(e)] = true;
    for (int e = 3490; e <= 3501; ++e) {
        s.ValueUsed[static_cast<size_t>(e)] = true;
        s.y[kDerivativeRow][static_cast<size_t>(e)] = 2.0;
    }
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    struct Case {
        int lower;
        int upper;
        int count;
    };
    // 3501 has no successor on the axis: it is never counted.
    for (const Case c : {Case{3495, 3501, 6},
                         {3495, most, 6},
                         {-100, 3, 3},
                         {least, most, 14},
                         {3502, most, 0},
                         {least, -1, 0}}) {
        const WindowStatistics w = Statistics(s, kDerivativeRow, c.lower, c.upper);
        EXPECT_EQ(w.count, c.count) << c.lower << ".." << c.upper;
    }
    EXPECT_EQ(Statistics(s, kDerivativeRow, 3490, most).mean, 2.0);
}

TEST_F(QuantOverlayRulesTest, TheBracketStandsAtTheWholeEnergyAClickStoresAndPointsToItsBound) {
    // 0.1 eV per column from 500 eV at column 100.
    plot.MinX = 500;
    plot.Hscale = 0.1;
    struct Case {
        int column;
        int x;
        int tick;
    };
    // Window 500..520, middle 510: above it the ticks point left (a closing bracket).
    for (const Case c :
         {Case{220, 219, -10}, {201, 199, -10}, {200, 199, 10}, {104, 99, 10}, {106, 109, 10}}) {
        const BracketCursor b = Bracket(plot, kRect, c.column, 500, 520);
        EXPECT_EQ(b.x, c.x) << c.column;
        EXPECT_EQ(b.tick, c.tick) << c.column;
        EXPECT_EQ(b.top, kRect.top + 4);
        EXPECT_EQ(b.bottom, kRect.bottom - 7);
    }
}

TEST(LowerPlotPressDecision, BoundClicksForTheWindow500To520) {
    struct Case {
        double cursor;
        LowerPlotAction action;
        int energy;
    };
    const Case cases[] = {
        {512.4, LowerPlotAction::SetUpperBound, 512},
        {510.0, LowerPlotAction::SetLowerBound, 510},  // the middle itself sets the lower bound
        {490.6, LowerPlotAction::SetLowerBound, 491},  // the window widens downward
        {535.0, LowerPlotAction::SetUpperBound, 535},
        {480.0, LowerPlotAction::Ignore, 0},  // the widened window's ends are outside it
        {540.0, LowerPlotAction::Ignore, 0},
        {600.0, LowerPlotAction::Ignore, 0},
    };
    for (const Case& c : cases) {
        LowerPlotPress press;
        press.appActive = true;
        press.inClickArea = true;
        press.boundEditing = true;
        press.lower = 500;
        press.upper = 520;
        press.cursorEnergy = c.cursor;
        press.cursorInWidenedWindow = WithinWidenedWindow(press.lower, press.upper, c.cursor);
        press.pressEnergy = 777;  // the press position never sets a bound
        const LowerPlotDecision d = DecideLowerPlotPress(press);
        EXPECT_EQ(d.action, c.action) << c.cursor;
        EXPECT_EQ(d.energy, c.energy) << c.cursor;
    }
}

TEST(LowerPlotPressDecision, ContextualClicksReturnAndPlainOnesZoomOutsideBoundEditing) {
    LowerPlotPress press;
    press.appActive = true;
    press.inClickArea = true;
    press.boundEditing = true;
    press.cursorInWidenedWindow = true;
    press.lower = 500;
    press.upper = 520;
    press.cursorEnergy = 512.4;
    press.pressEnergy = 640;

    press.contextual = true;
    EXPECT_EQ(DecideLowerPlotPress(press).action, LowerPlotAction::ReturnToLastRange);
    press.inClickArea = false;
    EXPECT_EQ(DecideLowerPlotPress(press).action, LowerPlotAction::Ignore);
    press.inClickArea = true;
    press.contextual = false;
    press.appActive = false;
    EXPECT_EQ(DecideLowerPlotPress(press).action, LowerPlotAction::Ignore);
    press.appActive = true;

    // The list focused and a row selected, but the Full range shown: no bound editing, a zoom
    // around the pressed energy.
    press.boundEditing = false;
    const LowerPlotDecision d = DecideLowerPlotPress(press);
    EXPECT_EQ(d.action, LowerPlotAction::Zoom);
    EXPECT_EQ(d.energy, 640);
}

TEST(WindowOrderReportTest, OnceForEachWindowOutOfOrderUntilItChanges) {
    WindowOrderReport report;
    EXPECT_FALSE(report.Due({0, 500, 520}));
    EXPECT_TRUE(report.Due({0, 520, 500}));
    EXPECT_FALSE(report.Due({0, 520, 500})) << "every later paint of the same window";
    EXPECT_FALSE(report.Due({0, 520, 500}));
    EXPECT_TRUE(report.Due({0, 520, 510})) << "another bound";
    EXPECT_TRUE(report.Due({1, 520, 510})) << "another row";
    EXPECT_TRUE(report.Due({1, 510, 510})) << "equal bounds are out of order too";
    EXPECT_FALSE(report.Due({1, 500, 510}));
    EXPECT_TRUE(report.Due({1, 510, 510})) << "again after it was put in order";
}
