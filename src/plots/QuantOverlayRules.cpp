/*
 * Works out the quantification overlays of the lower plot as plain values: whether the selected
 * row's window shows, the outline rectangles of the window frames, the extremum markers, the
 * window statistics and their title, the bracket cursor, and what a press does. Each function
 * reads a PlotModel's view and scale and the list state it is handed, and none of them draws.
 * Statistics walks the window twice through ForEachCountedEnergy, first for the mean and then for
 * the deviations, so both passes visit the same energies. WindowOrderReport is the only part that
 * keeps state between calls: the last window it reported.
 */
#include "plots/QuantOverlayRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Numbers.h"
#include "plots/PlotModel.h"

using platform::CInt;
using platform::Str;

namespace {

// The energies the window trace and the statistics go over: i from lower to upper where the
// spectrum has a value at i and at i + 1. Only i from 0 to 3500 can qualify, so the loop stays on
// the axis whatever the bounds.
template <typename Visit>
void ForEachCountedEnergy(const classPlotData& spectrum, int lower, int upper, Visit&& visit) {
    const int first = std::max(lower, kMinEnergy);
    // last stops one short of kMaxEnergy because a segment at i also needs a value at i + 1. When
    // lower is above upper, the loop visits nothing.
    const int last = std::min(upper, kMaxEnergy - 1);
    for (int i = first; i <= last; ++i) {
        if (spectrum.startsSegment(i)) visit(i);
    }
}

// A frame's column, brought to within two pixels outside the plot rectangle: the columns of a
// frame lie at most one pixel outside its window's end pixel, so the clip cuts the same.
long long FrameColumn(const PlotModel& plot, double energy, const PlotRect& rect) {
    // The clamp also keeps the later int casts in AddOutline from overflowing when fx gives a huge
    // column for a bound far outside the view.
    return std::clamp<long long>(plot.fx(energy), static_cast<long long>(rect.left) - 2,
                                 static_cast<long long>(rect.right) + 2);
}

void AddOutline(std::vector<WindowFrame>& frames, int row, long long left, long long top,
                long long width, long long height) {
    // An outline with no width or height is dropped. For example, with a = 100, b = 96 and inset
    // 0, the width 96 - 100 + 3 = -1 leaves it out.
    if (width <= 0 || height <= 0) return;
    frames.push_back({row, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                      static_cast<int>(height)});
}

bool InView(const PlotModel& plot, int energy) {
    return plot.MinX <= energy && energy <= plot.MaxX;
}

// The two markers of spectrum s, maximum first, as far as they are measured and in the view.
void AddMarkers(std::vector<ExtremumMarker>& markers, const PlotModel& plot, int s, int q,
                const MeasuredExtremes& m, bool ringed) {
    // A cell outside the matrices reads 0, as an extremum not found does.
    if (const int x = m.ElementHiX.value(s, q); x != 0 && InView(plot, x))
        markers.push_back({x, m.ElementHiY.value(s, q), true, ringed});
    if (const int x = m.ElementLoX.value(s, q); x != 0 && InView(plot, x))
        markers.push_back({x, m.ElementLoY.value(s, q), false, ringed});
}

}  // namespace

namespace QuantOverlayRules {

std::optional<QuantOverlayWindow> OverlayWindow(const PlotModel& plot, const QuantListState& list) {
    // A full or Preferred range is not the zoom range, so no overlay shows.
    if (plot.RangeFull || plot.PreferredRange) return std::nullopt;
    const int q = list.selected;
    if (q < 0 || q >= static_cast<int>(list.rows.size())) return std::nullopt;
    const QuantWindowRow& row = list.rows[static_cast<size_t>(q)];
    if (!row.checked) return std::nullopt;
    const QuantOverlayWindow window{q, CInt(row.lower), CInt(row.upper)};
    // The comparisons are strict, so a window that only touches the view (upper == MinX) does not
    // show.
    if (!(plot.MinX < window.upper && window.lower < plot.MaxX)) return std::nullopt;
    return window;
}

std::vector<WindowFrame> WindowFrames(const PlotModel& plot, const PlotRect& rect,
                                      const QuantListState& list) {
    std::vector<WindowFrame> frames;
    const long long x1 = rect.left;
    const long long h = static_cast<long long>(rect.bottom) - rect.top;
    const auto frame = [&](int row, const QuantWindowRow& w, int inset) {
        const long long a = FrameColumn(plot, w.lower, rect);
        const long long b = FrameColumn(plot, w.upper, rect);
        // The left edge is one column left of a, moved into clip coordinates by subtracting
        // rect.left. The width b - a + 3 reaches one column past b, and each inset step moves
        // every side in by one pixel. For example, with rect.left 50, a 100 and b 140, inset 0
        // gives left 49 and width 43 (columns 99 to 141), and inset 2 gives left 51 and width 39.
        AddOutline(frames, row, a - 1 + inset - x1, 1 + inset, b - a + 3 - 2 * inset,
                   h - 2 - 2 * inset);
    };
    const int count = static_cast<int>(list.rows.size());
    for (int i = 0; i < count; ++i) {
        const QuantWindowRow& w = list.rows[static_cast<size_t>(i)];
        if (w.checked) frame(i, w, 0);
    }
    if (list.selected >= 0 && list.selected < count) {
        const QuantWindowRow& w = list.rows[static_cast<size_t>(list.selected)];
        // The three nested outlines, insets 0 to 2, make a three-pixel-thick frame. For a checked
        // row they lie over its plain frame.
        for (int inset = 0; inset < 3; ++inset) frame(list.selected, w, inset);
    }
    return frames;
}

std::vector<ExtremumMarker> ExtremumMarkers(const PlotModel& plot, int quantRow,
                                            const MeasuredExtremes& extremes,
                                            const std::vector<bool>& spectrumChecked,
                                            int highlighted) {
    std::vector<ExtremumMarker> markers;
    const int count = static_cast<int>(spectrumChecked.size());
    for (int s = 0; s < count; ++s) {
        if (spectrumChecked[static_cast<size_t>(s)])
            AddMarkers(markers, plot, s, quantRow, extremes, false);
    }
    // The highlighted markers come last, so they are drawn on top. A highlighted spectrum that is
    // also checked gets its markers twice: plain, then ringed.
    if (highlighted >= 0) AddMarkers(markers, plot, highlighted, quantRow, extremes, true);
    return markers;
}

WindowStatistics Statistics(const classPlotData& spectrum, int row, int lower, int upper) {
    WindowStatistics s;
    double sum = 0.0;
    // First pass: count the energies and sum their values for the mean.
    ForEachCountedEnergy(spectrum, lower, upper, [&](int i) {
        ++s.count;
        sum += spectrum.value(row, i);
    });
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (s.count == 0) {
        // The square root of 0 / -1 for the deviation; 0 / 0 for the others.
        s.mean = kNaN;
        s.stdev = 0.0;
        s.averr = kNaN;
        return s;
    }
    s.mean = sum / s.count;
    double sq = 0.0;
    double ab = 0.0;
    // Second pass over the same energies: squared and absolute deviations from the mean. For the
    // values 1 and 3, mean 2 gives sq 2 and ab 2, so stdev = sqrt(2 / 1) ≈ 1.414 and averr = 1.
    ForEachCountedEnergy(spectrum, lower, upper, [&](int i) {
        const double d = spectrum.value(row, i) - s.mean;
        sq += d * d;
        ab += std::abs(d);
    });
    // With a count of 1 the sample deviation would divide by zero, so it is NaN.
    s.stdev = s.count > 1 ? std::sqrt(sq / (s.count - 1)) : kNaN;
    s.averr = ab / s.count;
    return s;
}

QString StatisticsTitle(const WindowStatistics& s) {
    return QStringLiteral("dcount=") + Str(s.count) + QStringLiteral("   davg=") + Str(s.mean) +
           QStringLiteral("    dstdev=") + Str(s.stdev) + QStringLiteral("    daverr=") +
           Str(s.averr);
}

BracketCursor Bracket(const PlotModel& plot, const PlotRect& rect, int cursorColumn, double lower,
                      double upper) {
    // e is the energy under the cursor column. x is the column of that energy rounded to whole eV,
    // less one.
    const double e = plot.xf(cursorColumn);
    const double middle = (lower + upper) / 2.0;
    BracketCursor b;
    b.x = plot.fx(platform::Round(e)) - 1;
    b.top = rect.top + 4;
    b.bottom = rect.bottom - 7;
    // This uses the same test as DecideLowerPlotPress. For lower 100 and upper 200 the middle is
    // 150: e = 160 gives -10 (upper bound), and e = 150 gives +10 (lower bound).
    b.tick = e > middle ? -10 : 10;
    return b;
}

LowerPlotDecision DecideLowerPlotPress(const LowerPlotPress& press) {
    if (!press.appActive || !press.inClickArea) return {LowerPlotAction::Ignore, 0};
    // The contextual check comes before bound editing, so a contextual click returns to the last
    // range even while bounds are edited.
    if (press.contextual) return {LowerPlotAction::ReturnToLastRange, 0};
    if (!press.boundEditing) return {LowerPlotAction::Zoom, press.pressEnergy};
    if (!press.cursorInWidenedWindow) return {LowerPlotAction::Ignore, 0};
    const double middle = (press.lower + press.upper) / 2.0;
    const int energy = CInt(press.cursorEnergy);
    // A cursor energy exactly at the middle sets the lower bound.
    return {press.cursorEnergy > middle ? LowerPlotAction::SetUpperBound
                                        : LowerPlotAction::SetLowerBound,
            energy};
}

bool WindowOrderReport::Due(const QuantOverlayWindow& window) {
    // A window in order forgets the last report, so a later out-of-order window is reported again.
    // An upper bound equal to the lower one counts as out of order.
    if (window.upper > window.lower) {
        reported_.reset();
        return false;
    }
    // operator== compares the row and both bounds, so the same bad window stays quiet, but a
    // change to any of the three reports again.
    if (reported_ == window) return false;
    reported_ = window;
    return true;
}

}  // namespace QuantOverlayRules
