#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

#include "plots/PlotModel.h"
#include "plots/PlotRules.h"
#include "PlotTestSpectra.h"
#include "spectra/GlobalHere.h"

namespace {

// The design geometry of the main window's plots: 754 pixels wide, margins 100 and 40.
constexpr int kWidth = 754;
constexpr int kRawHeight = 330;

using plottest::Spectrum;

PlotModel ModelOver(const SpectrumList& spectra) {
    PlotModel m;
    m.GetValuesMaxMin(spectra);
    return m;
}

PlotModel ModelOver(const SpectrumList::Record& spectrum) {
    SpectrumList list;
    list.append(spectrum);
    return ModelOver(list);
}

}  // namespace

TEST(PlotEnvelope, NoSpectraGivesTheEmptyExtent) {
    SpectrumList none;
    PlotModel m = ModelOver(none);
    EXPECT_EQ(m.MinXValue, 3501);
    EXPECT_EQ(m.MaxXValue, 0);
    for (int e : {0, 1700, 3501}) {
        EXPECT_EQ(m.MinValues[static_cast<size_t>(e)], 1e300);
        EXPECT_EQ(m.MaxValues[static_cast<size_t>(e)], -1e300);
    }
}

TEST(PlotEnvelope, CoversEveryLoadedSpectrumOfThePlottedRowCheckedOrNot) {
    SpectrumList list;
    auto a = Spectrum(100, 200, [](int) { return 5.0; });
    auto b = Spectrum(150, 300, [](int) { return 9.0; });
    b->ShowItem = false;  // unchecked spectra still count
    b->y[2][160] = -4.0;  // only the derivative row differs here
    list.append(a);
    list.append(b);
    PlotModel m;
    m.ItemToPlot = 2;
    m.GetValuesMaxMin(list);
    EXPECT_EQ(m.MinXValue, 100);
    EXPECT_EQ(m.MaxXValue, 300);
    EXPECT_EQ(m.MinValues[120], 5.0);
    EXPECT_EQ(m.MaxValues[120], 5.0);
    EXPECT_EQ(m.MinValues[160], -4.0);
    EXPECT_EQ(m.MaxValues[160], 5.0);
    EXPECT_EQ(m.MaxValues[250], 9.0);
    EXPECT_EQ(m.MaxValues[99], -1e300);

    // The unchecked spectrum widens the value range of the Full view.
    m.GetMaxima(kWidth);
    EXPECT_DOUBLE_EQ(m.MinY, -4.0 - 13.0 * 0.02);
    EXPECT_DOUBLE_EQ(m.MaxY, 9.0 + 13.0 * 0.02);

    // A plot of a row the spectra do not have reads nothing outside them.
    m.ItemToPlot = 7;
    m.GetValuesMaxMin(list);
    EXPECT_EQ(m.MaxValues[120], 0.0);
}

// Loading adds spectra batch by batch; each batch brings the envelope up to date with its own
// spectra. The result must be the envelope over all of them.
TEST(PlotEnvelope, BroughtUpToDateBatchByBatchItIsTheEnvelopeOverAll) {
    SpectrumList list;
    PlotModel m;
    m.ItemToPlot = 2;
    m.UpdateValuesMaxMin(list);
    EXPECT_EQ(m.MinXValue, 3501);
    EXPECT_EQ(m.MaxXValue, 0);

    const std::vector<std::vector<SpectrumList::Record>> batches{
        {Spectrum(300, 400, [](int e) { return 10.0 + e % 7; })},
        {Spectrum(100, 350, [](int e) { return -20.0 + e % 13; }),
         Spectrum(380, 900, [](int e) { return 3.0 * (e % 5); })},
        {},
        {Spectrum(50, 120, [](int e) { return 40.0 - e % 3; })},
    };
    for (const auto& batch : batches) {
        for (const auto& spectrum : batch) list.append(spectrum);
        m.UpdateValuesMaxMin(list);
        PlotModel all;
        all.ItemToPlot = 2;
        all.GetValuesMaxMin(list);
        EXPECT_EQ(m.MinXValue, all.MinXValue);
        EXPECT_EQ(m.MaxXValue, all.MaxXValue);
        EXPECT_TRUE(m.MinValues == all.MinValues);
        EXPECT_TRUE(m.MaxValues == all.MaxValues);
    }
    EXPECT_EQ(m.MinXValue, 50);
    EXPECT_EQ(m.MaxXValue, 900);
    EXPECT_EQ(m.MinValues[110], -20.0 + 110 % 13);
    EXPECT_EQ(m.MaxValues[110], 40.0 - 110 % 3);
}

// The update reads only the spectra appended since; whenever the list may differ in its first
// spectra, or another row is plotted, it computes the envelope anew. A value changed behind the
// envelope's back shows which of the two happened.
TEST(PlotEnvelope, OnlyAppendedSpectraAreFoldedInAnyOtherChangeRecomputes) {
    struct Case {
        const char* change;
        std::function<const SpectrumList*(SpectrumList&, PlotModel&, SpectrumList&)> apply;
        bool recomputed;
    };
    const auto other = [] { return Spectrum(300, 400, [](int) { return 1.0; }); };
    const std::vector<Case> cases{
        {"nothing", [](SpectrumList& l, PlotModel&, SpectrumList&) { return &l; }, false},
        {"appended",
         [&](SpectrumList& l, PlotModel&, SpectrumList&) {
             l.append(other());
             return &l;
         },
         false},
        {"appended, then removed",
         [&](SpectrumList& l, PlotModel&, SpectrumList&) {
             l.append(other());
             l.removeAt(1);
             return &l;
         },
         true},
        {"emptied and filled again",
         [](SpectrumList& l, PlotModel&, SpectrumList&) {
             const SpectrumList::Record first = l.at(0);
             l.clear();
             l.append(first);
             return &l;
         },
         true},
        {"another row plotted",
         [](SpectrumList& l, PlotModel& m, SpectrumList&) {
             m.ItemToPlot = 1;
             return &l;
         },
         true},
        {"a copy of the list",
         [](SpectrumList& l, PlotModel&, SpectrumList& copy) {
             copy = l;
             return &copy;
         },
         true},
    };
    for (const Case& c : cases) {
        SpectrumList list;
        const SpectrumList::Record first = Spectrum(100, 200, [](int) { return 5.0; });
        list.append(first);
        PlotModel m;
        m.ItemToPlot = 2;
        m.UpdateValuesMaxMin(list);
        for (auto& row : first->y) row[150] = 50.0;

        SpectrumList copy;
        const SpectrumList* now = c.apply(list, m, copy);
        m.UpdateValuesMaxMin(*now);
        EXPECT_EQ(m.MaxValues[150], c.recomputed ? 50.0 : 5.0) << c.change;
        PlotModel all;
        all.ItemToPlot = m.ItemToPlot;
        all.GetValuesMaxMin(*now);
        EXPECT_EQ(m.MaxXValue, all.MaxXValue) << c.change;
    }
}

TEST(PlotViewRange, FullRangeWidensTheDataByOnePercentWithinTheAxis) {
    PlotModel m = ModelOver(Spectrum(100, 2000));
    m.GetMaxima(kWidth);
    EXPECT_EQ(m.MinX, 81);
    EXPECT_EQ(m.MaxX, 2019);

    PlotModel w = ModelOver(Spectrum(0, 3501));
    w.GetMaxima(kWidth);
    EXPECT_EQ(w.MinX, 0);
    EXPECT_EQ(w.MaxX, 3501);
}

TEST(PlotViewRange, PreferredRangeUsesTheDataExtentForAutomaticEnds) {
    PlotModel m = ModelOver(Spectrum(100, 2000));
    m.RangeFull = false;
    m.PreferredRange = true;
    m.GetMaxima(kWidth);
    EXPECT_EQ(m.MinX, 100);
    EXPECT_EQ(m.MaxX, 2000);

    m.PreferredMinAuto = false;
    m.PreferredMinValue = 400;
    m.GetMaxima(kWidth);
    EXPECT_EQ(m.MinX, 400);
    EXPECT_EQ(m.MaxX, 2000);

    // Ends on the wrong side of each other pass through and are reported by the redraw.
    m.PreferredMaxAuto = false;
    m.PreferredMinValue = 900;
    m.PreferredMaxValue = 600;
    m.GetMaxima(kWidth);
    EXPECT_EQ(m.MinX, 900);
    EXPECT_EQ(m.MaxX, 600);
    EXPECT_TRUE(m.ViewRangeIsEmpty());
    const double minY = m.MinY;
    const double maxY = m.MaxY;
    EXPECT_EQ(m.ViewRangeErrorText(),
              QStringLiteral("MinMax error in fplotcv.redraw\n\nMaxX=600   MinX=900   MaxY=") +
                  platform::Str(maxY) + QStringLiteral("   MinY=") + platform::Str(minY));
    m.RepairViewRange();
    EXPECT_EQ(m.MinX, 900);
    EXPECT_EQ(m.MaxX, 910);
    EXPECT_EQ(m.MaxY, minY + 10.0);
    EXPECT_FALSE(m.ViewRangeIsEmpty());
}

TEST(PlotViewRange, FlatOrEmptyValuesGiveTheFixedValueRange) {
    PlotModel m = ModelOver(Spectrum(100, 300, [](int) { return 1234.5; }));
    m.GetMaxima(kWidth);
    EXPECT_DOUBLE_EQ(m.MinY, -12.2);
    EXPECT_DOUBLE_EQ(m.MaxY, 102.2);

    // A Preferred view over energies without values.
    m.RangeFull = false;
    m.PreferredRange = true;
    m.PreferredMinAuto = m.PreferredMaxAuto = false;
    m.PreferredMinValue = 1000;
    m.PreferredMaxValue = 1200;
    m.GetMaxima(kWidth);
    EXPECT_DOUBLE_EQ(m.MinY, -12.2);
    EXPECT_DOUBLE_EQ(m.MaxY, 102.2);
}

TEST(PlotViewRange, ZoomRangeIsMovedToTheEndsOfTheData) {
    struct Case {
        int from, to, center, minX, maxX;
    };
    const Case cases[] = {
        {100, 2000, 500, 470, 530},
        {100, 2000, 110, 100, 160},
        {100, 2000, 1990, 1940, 2000},
        {100, 120, 110, 100, 160},
        {100, 120, 150, 60, 120},
        // Near the axis ends the zoom range may reach past the axis.
        {5, 20, 40, -40, 20},
        {3480, 3501, 3450, 3480, 3540},
    };
    for (const Case& c : cases) {
        PlotModel m = ModelOver(Spectrum(c.from, c.to, [](int e) { return e; }));
        EXPECT_EQ(m.ZoomHalfWidth(kWidth), 30);
        m.RangeFull = false;
        m.RangeCenter = c.center;
        m.GetMaxima(kWidth);
        EXPECT_EQ(m.MinX, c.minX) << c.from << ".." << c.to << " at " << c.center;
        EXPECT_EQ(m.MaxX, c.maxX) << c.from << ".." << c.to << " at " << c.center;
        // The value range comes from the energies of the view that are on the axis only.
        const double lo = std::max({c.minX, c.from, 0});
        const double hi = std::min({c.maxX, c.to, 3501});
        EXPECT_DOUBLE_EQ(m.MinY, lo - (hi - lo) * 0.02) << c.center;
        EXPECT_DOUBLE_EQ(m.MaxY, hi + (hi - lo) * 0.02) << c.center;
    }
}

TEST(PlotViewRange, ZoomOfANarrowPlotIsEmptyAndRepairedTenEvWide) {
    PlotModel m = ModelOver(Spectrum(100, 2000));
    m.RangeFull = false;
    m.RangeCenter = 500;
    m.GetMaxima(155);  // 15 pixels between the margins: half-width 0
    EXPECT_EQ(m.MinX, 500);
    EXPECT_EQ(m.MaxX, 500);
    EXPECT_TRUE(m.ViewRangeIsEmpty());
    m.RepairViewRange();
    EXPECT_EQ(m.MaxX, 510);
}

TEST(PlotMaps, FrameEdgesAndInverses) {
    PlotModel m = ModelOver(Spectrum(100, 2000, [](int e) { return std::sin(e / 100.0) * 100.0; }));

    // Before the first redraw the scales are zero: nothing divides by them.
    EXPECT_EQ(m.xf(300), 0.0);
    EXPECT_EQ(m.fx(1000), m.SpaceLeft);
    EXPECT_EQ(m.fy(5.0), m.SpaceTop);

    m.SpaceTop = 5;  // the lower plot
    const int height = 331;
    m.GetMaxima(kWidth);
    ASSERT_TRUE(m.SetScales(kWidth, height));
    EXPECT_DOUBLE_EQ(m.Hscale, (2019.0 - 81.0) / 613.0);
    EXPECT_EQ(m.fx(m.MinX), 100);
    EXPECT_EQ(m.fx(m.MaxX), kWidth - 40 - 1);
    EXPECT_EQ(m.fy(m.MaxY), 5);
    EXPECT_EQ(m.fy(m.MinY), height - 60 - 1);
    EXPECT_DOUBLE_EQ(m.xf(100), m.MinX);
    EXPECT_DOUBLE_EQ(m.yf(5), m.MaxY);
    EXPECT_NEAR(m.xf(m.fx(1234)), 1234, m.Hscale / 2 + 1e-9);

    // A plot rectangle without a pixel step keeps the scales it had.
    const double h = m.Hscale;
    EXPECT_FALSE(m.SetScales(141, height));
    EXPECT_FALSE(m.SetScales(kWidth, 65));
    EXPECT_EQ(m.Hscale, h);
}

TEST(PlotTicks, StepsAndLabelsOfTheWorkedViews) {
    // 0..3501 eV across 613 pixel steps: every 500 eV from 0.
    const double xstep = PlotModel::TickStep(3501.0 / 613.0, 5, 10);
    EXPECT_EQ(xstep, 500.0);
    QStringList xlabels;
    for (double v : PlotModel::TickValues(0, 3501, xstep)) xlabels << PlotModel::FormatLabel(v);
    EXPECT_EQ(xlabels.join(u' '), "0 500 1000 1500 2000 2500 3000 3500");

    // -102..102 over 265 pixel steps: every 50, the middle one "0".
    const double ystep = PlotModel::TickStep(204.0 / 265.0, 5, 10);
    EXPECT_EQ(ystep, 50.0);
    QStringList ylabels;
    for (double v : PlotModel::TickValues(-102, 102, ystep)) ylabels << PlotModel::FormatLabel(v);
    EXPECT_EQ(ylabels.join(u' '), "-100 -50 0 50 100");

    // A step of exactly a power of ten, and one that ln/ln makes slightly smaller.
    EXPECT_EQ(PlotModel::TickStep(2.0, 5, 10), 100.0);
    EXPECT_EQ(PlotModel::TickStep(20.0, 5, 10), 1000.0);
    EXPECT_EQ(PlotModel::TickStep(0.03, 5, 10), 2.0);
    // Just above 1000, ln(m) / ln(10) still gives 2.9999999999999996: p = 100 and the step is
    // 10p = 1000, below m. A base-10 logarithm would give 3, p = 1000 and the step 2000.
    EXPECT_EQ(PlotModel::TickStep(std::nextafter(1000.0, 2000.0), 1, 1), 1000.0);
    EXPECT_EQ(PlotModel::TickStep(1000.0, 1, 1), 1000.0);
}

TEST(PlotTicks, AnAxisWhoseLabelsWouldReadTheSameGetsMoreDecimals) {
    struct Case {
        const char* name;
        double lo, hi, step;
        const char* labels;
    };
    const Case cases[] = {
        // A zoomed upper plot: one decimal reads "2.7e+6" three times.
        {"zoom 2.70e6..2.76e6", 2.70e6, 2.76e6, 20000, "2.70e+6 2.72e+6 2.74e+6 2.76e+6"},
        {"three decimals needed", 2.7e6, 2.706e6, 2000, "2.700e+6 2.702e+6 2.704e+6 2.706e+6"},
        {"small values", 0.00999, 0.01061, 0.0002, "1.00e-2 1.02e-2 1.04e-2 1.06e-2"},
        // Only the scientific labels change; "0" and the plain ones keep their text.
        {"around 10000", 9990, 10010, 10, "9990 1.000e+4 1.001e+4"},
        {"negative and zero", -2.01e-5, 1e-7, 5e-6, "-2.0e-5 -1.5e-5 -1.0e-5 -5.0e-6 0"},
        // Labels that differ already stay as they are.
        {"full energy range", 0, 3501, 500, "0 500 1000 1500 2000 2500 3000 3500"},
        {"derivative range", -102, 102, 50, "-100 -50 0 50 100"},
        {"large counts", 0, 3.1e5, 1e5, "0 1.0e+5 2.0e+5 3.0e+5"},
        {"one tick", 2.7e6, 2.71e6, 20000, "2.7e+6"},
        {"no tick", 1, 2, 5, ""},
    };
    for (const Case& c : cases) {
        const QStringList labels =
            PlotModel::FormatLabels(PlotModel::TickValues(c.lo, c.hi, c.step));
        EXPECT_EQ(labels.join(u' '), c.labels) << c.name;
    }
    // Ticks closer than any number of decimals can tell apart keep the most decimals.
    const QStringList same = PlotModel::FormatLabels({1e5, 1e5});
    EXPECT_EQ(same, (QStringList{"1.0000000000000000e+5", "1.0000000000000000e+5"}));
}

TEST(PlotTicks, TicksAreWholeMultiplesAndTheirNumberIsBounded) {
    // Repeated addition of 0.1 from -0.3 would miss zero (5.6e-17); multiples hit it.
    const std::vector<double> ticks = PlotModel::TickValues(-0.35, 0.35, 0.1);
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks[3], 0.0);
    EXPECT_EQ(PlotModel::FormatLabel(ticks[3]), "0");

    EXPECT_EQ(PlotModel::TickValues(0, 1e12, 1).size(), size_t(PlotModel::kMaxTicks));
    EXPECT_TRUE(PlotModel::TickValues(0, 10, 0).empty());
    EXPECT_TRUE(PlotModel::TickValues(NAN, 10, 1).empty());
    EXPECT_TRUE(PlotModel::TickValues(0, INFINITY, 1).empty());
    EXPECT_EQ(PlotModel::TickStep(0.0, 5, 10), 0.0);
    EXPECT_EQ(PlotModel::TickStep(NAN, 5, 10), 0.0);
    // A view narrower than the precision of its values still ends.
    EXPECT_LE(PlotModel::TickValues(1e20, 1e20 + 10, PlotModel::TickStep(1e-10, 5, 10)).size(),
              size_t(PlotModel::kMaxTicks));
}

TEST(PlotTicks, LabelTexts) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {{0, "0"},           {-0.0, "0"},       {1, "1"},
                          {-9999, "-9999"},   {2.5, "2.5"},      {0.5, "5.0e-1"},
                          {-0.02, "-2.0e-2"}, {10000, "1.0e+4"}, {-25000, "-2.5e+4"}};
    for (const Case& c : cases) EXPECT_EQ(PlotModel::FormatLabel(c.v), c.text) << c.v;
}

TEST(PlotCurves, SegmentsJoinConsecutiveValuesOnly) {
    // Two separate stretches: two runs, nothing across the gap.
    auto s = Spectrum(100, 199);
    for (int e = 300; e <= 399; ++e) s->ValueUsed[static_cast<size_t>(e)] = true;
    s->ValueUsed[350] = false;  // a lone gap splits the second run again
    PlotModel m = ModelOver(s);
    m.GetMaxima(kWidth);
    ASSERT_TRUE(m.SetScales(kWidth, kRawHeight));
    int segments = 0;
    int runs = 0;
    int lastX2 = -1;
    int lastY2 = -1;
    m.ForEachSegment(*s, 1, 0.0, [&](int x1, int y1, int x2, int y2) {
        if (x1 != lastX2 || y1 != lastY2) ++runs;
        lastX2 = x2;
        lastY2 = y2;
        ++segments;
    });
    EXPECT_EQ(segments, 99 + 49 + 48);
    EXPECT_EQ(runs, 3);
}

TEST(PlotCurves, ViewsPastTheAxisReadOnlyEnergiesOnIt) {
    auto s = Spectrum(0, 3501, [](int e) { return e; });
    PlotModel m = ModelOver(s);
    ASSERT_TRUE(m.SetScales(kWidth, kRawHeight));
    struct View {
        int minX, maxX, segments;
    };
    for (const View v : {View{-40, 20, 20}, View{3480, 3540, 21}, View{-100, -50, 0},
                         View{4000, 5000, 0}, View{3501, 3511, 0}}) {
        m.MinX = v.minX;
        m.MaxX = v.maxX;
        int segments = 0;
        m.ForEachSegment(*s, 0, 0.0, [&](int, int, int, int) { ++segments; });
        EXPECT_EQ(segments, v.segments) << v.minX << ".." << v.maxX;
    }
}

TEST(PlotRulesTest, TrackingAndClickAreas) {
    PlotModel m;
    m.SpaceTop = 30;
    m.SpaceBottom = 25;
    const int w = kWidth, h = kRawHeight;
    EXPECT_TRUE(PlotRules::InTrackingArea(m, w, h, 100, 200));
    EXPECT_FALSE(PlotRules::InTrackingArea(m, w, h, 99, 200));
    EXPECT_FALSE(PlotRules::InTrackingArea(m, w, h, w - 40, 200));
    EXPECT_TRUE(PlotRules::InTrackingArea(m, w, h, w - 41, 200));
    EXPECT_TRUE(PlotRules::InTrackingArea(m, w, h, 300, 3));  // the top margin counts
    EXPECT_FALSE(PlotRules::InTrackingArea(m, w, h, 300, h - 25));
    EXPECT_TRUE(PlotRules::InTrackingArea(m, w, h, 300, h - 26));

    EXPECT_TRUE(PlotRules::InClickArea(m, w, h, 100, 30));
    EXPECT_FALSE(PlotRules::InClickArea(m, w, h, 300, 29));  // the top margin does not
    EXPECT_FALSE(PlotRules::InClickArea(m, w, h, w - 40, 100));
    EXPECT_FALSE(PlotRules::InClickArea(m, w, h, 300, h - 25));
}

TEST(PlotRulesTest, ZoomPreviewStaysInsideTheView) {
    PlotModel m = ModelOver(Spectrum(100, 2000));
    m.GetMaxima(kWidth);
    ASSERT_TRUE(m.SetScales(kWidth, kRawHeight));
    const int x1 = 100, x2 = kWidth - 40;
    // Near the left end the lines stand at MinX and MinX + 60.
    PlotRules::PreviewColumns c = PlotRules::ZoomPreviewColumns(m, 105, x1, x2);
    EXPECT_EQ(c.left, 100);
    EXPECT_EQ(c.right, m.fx(81 + 60));
    // In the middle, 30 eV either side of the cursor energy.
    c = PlotRules::ZoomPreviewColumns(m, 400, x1, x2);
    const int e = PlotRules::ClickedEnergy(m, 400);
    EXPECT_EQ(c.left, m.fx(e - 30));
    EXPECT_EQ(c.right, m.fx(e + 30));
    // Near the right end.
    c = PlotRules::ZoomPreviewColumns(m, x2 - 1, x1, x2);
    EXPECT_EQ(c.left, m.fx(2019 - 60));
    EXPECT_EQ(c.right, m.fx(2019));

    // A view narrower than the zoom: the lines at the rectangle's edges.
    m.RangeFull = false;
    m.PreferredRange = true;
    m.PreferredMinAuto = m.PreferredMaxAuto = false;
    m.PreferredMinValue = 500;
    m.PreferredMaxValue = 520;
    m.GetMaxima(kWidth);
    ASSERT_TRUE(m.SetScales(kWidth, kRawHeight));
    c = PlotRules::ZoomPreviewColumns(m, 300, x1, x2);
    EXPECT_EQ(c.left, x1);
    EXPECT_EQ(c.right, x2);

    EXPECT_EQ(PlotRules::ZoomPreviewDashRows(30, 60), (std::vector<int>{36, 44, 52}));
    EXPECT_TRUE(PlotRules::ZoomPreviewDashRows(30, 37).empty());
    EXPECT_EQ(PlotRules::ZoomPreviewDashRows(30, 38), (std::vector<int>{36}));
}

TEST(PlotRulesTest, ReadoutAndPenOffset) {
    PlotModel m;
    m.MinX = 1000;
    m.Hscale = 1.0;
    EXPECT_EQ(PlotRules::ReadoutText(m, 100 + 234), "1234");
    m.Hscale = 0.1;
    m.MinX = 1234;
    EXPECT_EQ(PlotRules::ReadoutText(m, 106), "1235");  // 1234.6 eV
    EXPECT_EQ(PlotRules::PenOffset(1), 0.0);
    EXPECT_EQ(PlotRules::PenOffset(2), 0.5);
    EXPECT_EQ(PlotRules::PenOffset(3), 1.0);
}

TEST(PlotRulesTest, PreferredEndsAreKeptOnTheAxis) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"400", 400},   {"-20", 0},      {"abc", 0},    {"", 0},
                          {"5000", 3501}, {" 250.4", 250}, {"1e9", 3501}, {"3501", 3501}};
    for (const Case& c : cases)
        EXPECT_EQ(PlotRules::PreferredEndFromText(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(PlotRulesTest, PreferredEndsFixOrFreeEachEndAlone) {
    PlotModel m;
    m.PreferredMinValue = 300;
    m.PreferredMaxValue = 900;
    PlotRules::SetPreferredEnds(m, {400, std::nullopt});
    EXPECT_FALSE(m.PreferredMinAuto);
    EXPECT_EQ(m.PreferredMinValue, 400);
    EXPECT_TRUE(m.PreferredMaxAuto);
    EXPECT_EQ(m.PreferredMaxValue, 900) << "an automatic end keeps its stored value";
    PlotRules::SetPreferredEnds(m, {std::nullopt, 700});
    EXPECT_TRUE(m.PreferredMinAuto);
    EXPECT_EQ(m.PreferredMinValue, 400);
    EXPECT_FALSE(m.PreferredMaxAuto);
    EXPECT_EQ(m.PreferredMaxValue, 700);
}
