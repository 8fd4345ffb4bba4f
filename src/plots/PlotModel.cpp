/*
 * Computes the plot's value envelope over the loaded spectra, then the view range, the scales and
 * the pixel maps, tick steps and label texts drawn with them. GetValuesMaxMin or
 * UpdateValuesMaxMin fill MinValues, MaxValues, MinXValue and MaxXValue; GetMaxima reads these to
 * set MinX through MaxY; SetScales turns that range into Hscale and Vscale, which fx, fy,
 * TickColumn and TickRow divide by. columns keeps fx for one energy span and rebuilds it when the
 * span, MinX, SpaceLeft or Hscale change.
 */
#include "plots/PlotModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Messages.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"

using platform::CInt;

// Starts from an inverted envelope, so the first value folded in sets each bound; a list with no
// values leaves it inverted, and GetMaxima then falls back to its default value range.
void PlotModel::GetValuesMaxMin(const SpectrumList& spectra) {
    MaxValues.fill(-GlobalUniversal::DoubleInfinity);
    MinValues.fill(GlobalUniversal::DoubleInfinity);
    MaxXValue = kMinEnergy;
    MinXValue = kMaxEnergy;
    for (const SpectrumList::Record& record : spectra) {
        if (record) foldIntoEnvelope(*record);
    }
    envelopeSource_ = {true, spectra.prefixStamp(), spectra.size(), ItemToPlot};
}

void PlotModel::UpdateValuesMaxMin(const SpectrumList& spectra) {
    const EnvelopeSource& source = envelopeSource_;
    // The envelope is extended only when the stamp and row match and the list still holds at least
    // the spectra already folded in; anything else rebuilds it from scratch.
    const bool onlyAppended = source.computed && source.stamp == spectra.prefixStamp() &&
                              source.row == ItemToPlot && source.count <= spectra.size();
    if (!onlyAppended) {
        GetValuesMaxMin(spectra);
        return;
    }
    // In list order after the ones already in, as a computation from scratch meets them.
    for (int i = source.count; i < spectra.size(); ++i) {
        if (const SpectrumList::Record& record = spectra.at(i)) foldIntoEnvelope(*record);
    }
    envelopeSource_.count = spectra.size();
}

void PlotModel::foldIntoEnvelope(const classPlotData& p) {
    for (int i = kMinEnergy; i <= kMaxEnergy; ++i) {
        // An energy with no value leaves both the value bounds and the energy span untouched.
        if (!p.hasValue(i)) continue;
        const double v = p.value(ItemToPlot, i);
        const auto k = static_cast<size_t>(i);
        MaxValues[k] = std::max(MaxValues[k], v);
        MinValues[k] = std::min(MinValues[k], v);
        MaxXValue = std::max(MaxXValue, i);
        MinXValue = std::min(MinXValue, i);
    }
}

// Example: centre 100, h 50, lower 80: 50 < 80, so the window is {80, 180}. When 2h exceeds upper
// - lower, the window keeps its width and overhangs upper, because lower is tested first.
ZoomWindow ZoomWindowAround(long long center, long long h, long long lower, long long upper) {
    if (center - h < lower) return {lower, lower + 2 * h};
    if (upper < center + h) return {upper - 2 * h, upper};
    return {center - h, center + h};
}

// Example: a plot 860 pixels wide gives floor(860 / 10 / 2) = 43 eV.
int ZoomHalfWidthOfPlot(int plotWidth) {
    return CInt(std::floor(plotWidth / 10.0 / 2.0));
}

int PlotModel::ZoomHalfWidth(int canvasWidth) const {
    return ZoomHalfWidthOfPlot(canvasWidth - SpaceRight - SpaceLeft);
}

void PlotModel::GetMaxima(int canvasWidth) {
    if (RangeFull) {
        // Pads the envelope's energy span by 1 % on each side, clamped to the axis: with energies
        // 1000..2000, s is 1000, so MinX is 990 and MaxX is 2010.
        const int s = MaxXValue - MinXValue;
        MinX = std::max(CInt(MinXValue - 0.01 * s), kMinEnergy);
        MaxX = std::min(CInt(MaxXValue + 0.01 * s), kMaxEnergy);
    } else if (PreferredRange) {
        // Each preferred bound is chosen separately: either the envelope's edge or the stored
        // value.
        MinX = PreferredMinAuto ? MinXValue : PreferredMinValue;
        MaxX = PreferredMaxAuto ? MaxXValue : PreferredMaxValue;
    } else {
        const ZoomWindow zoom =
            ZoomWindowAround(RangeCenter, ZoomHalfWidth(canvasWidth), MinXValue, MaxXValue);
        MinX = CInt(static_cast<double>(zoom.lo));
        MaxX = CInt(static_cast<double>(zoom.hi));
    }

    // Value range over the view's energies that lie on the axis.
    double lo = GlobalUniversal::DoubleInfinity;
    double hi = -GlobalUniversal::DoubleInfinity;
    // Clamped because the zoom window may reach past the axis, while the arrays hold only the axis
    // energies.
    const int first = std::max(MinX, kMinEnergy);
    const int last = std::min(MaxX, kMaxEnergy);
    for (int i = first; i <= last; ++i) {
        const auto k = static_cast<size_t>(i);
        lo = std::min(lo, MinValues[k]);
        hi = std::max(hi, MaxValues[k]);
    }
    // When the view holds no value, or only one flat value, the range falls back to -10..100, so
    // the value range is not empty.
    if (lo == GlobalUniversal::DoubleInfinity || hi == -GlobalUniversal::DoubleInfinity ||
        lo == hi) {
        lo = -10.0;
        hi = 100.0;
    }
    // Adds 2 % of headroom on each side: lo -10 and hi 100 give MinY -12.2 and MaxY 102.2.
    MinY = lo - (hi - lo) * 0.02;
    MaxY = hi + (hi - lo) * 0.02;
}

QString PlotModel::ViewRangeErrorText() const {
    using platform::Str;
    const QString lineEnd = QString::fromLatin1(platform::kLineEnd);
    return QStringLiteral("MinMax error in fplotcv.redraw") + lineEnd + lineEnd +
           QStringLiteral("MaxX=") + Str(MaxX) + QStringLiteral("   MinX=") + Str(MinX) +
           QStringLiteral("   MaxY=") + Str(MaxY) + QStringLiteral("   MinY=") + Str(MinY);
}

void PlotModel::RepairViewRange() {
    // MinX + 10 cannot overflow: MinX comes from energies and whole eV clicks, saturated.
    MaxX =
        MinX > std::numeric_limits<int>::max() - 10 ? std::numeric_limits<int>::max() : MinX + 10;
    // Reached only when MinX is already the int maximum; moving MinX down keeps a range of ten.
    if (MaxX <= MinX) MinX = MaxX - 10;
    MaxY = MinY + 10.0;
}

bool PlotModel::SetScales(int canvasWidth, int canvasHeight) {
    const int wp = PixelStepsX(canvasWidth);
    const int hp = PixelStepsY(canvasHeight);
    if (wp < 1 || hp < 1) return false;
    Vscale = (MaxY - MinY) / hp;
    // The energy difference is taken in double, so a span near the int limits cannot overflow.
    // Example: a span of 200 eV over 400 steps gives Hscale 0.5.
    Hscale = (static_cast<double>(MaxX) - static_cast<double>(MinX)) / wp;
    return true;
}

// CInt rounds as Round does, so it alone gives the rounded pixel.
int PlotModel::fx(double energy) const {
    return CInt(TickColumn(energy));
}

int PlotModel::fy(double value) const {
    if (Vscale == 0.0 || !std::isfinite(Vscale)) return SpaceTop;
    // Rows grow downward: MaxY lands on SpaceTop, and MinY lands PixelStepsY rows below it.
    return CInt((MaxY - value) / Vscale + SpaceTop);
}

const int* PlotModel::columns(int first, int last) const {
    // The key holds every input fx reads. Because of !(==), a NaN Hscale never matches, so the
    // cache is rebuilt on each call. The returned pointer is valid only until a later call
    // rebuilds it.
    if (first != cacheFirst_ || last != cacheLast_ || MinX != cacheMinX_ ||
        SpaceLeft != cacheSpaceLeft_ || !(Hscale == cacheHscale_)) {
        columnCache_.resize(static_cast<size_t>(last - first + 1));
        for (int i = first; i <= last; ++i) columnCache_[static_cast<size_t>(i - first)] = fx(i);
        cacheFirst_ = first;
        cacheLast_ = last;
        cacheMinX_ = MinX;
        cacheSpaceLeft_ = SpaceLeft;
        cacheHscale_ = Hscale;
    }
    return columnCache_.data();
}

double PlotModel::TickColumn(double energy) const {
    if (Hscale == 0.0 || !std::isfinite(Hscale)) return SpaceLeft;
    // Example: MinX 100, Hscale 0.5, SpaceLeft 100: energy 150 lands on column 200.
    return (energy - MinX) / Hscale + SpaceLeft;
}

double PlotModel::TickRow(double value, int canvasHeight) const {
    if (Vscale == 0.0 || !std::isfinite(Vscale)) return SpaceTop;
    // Counted up from the frame's bottom line, so it agrees with fy before rounding.
    return PixelStepsY(canvasHeight) - (value - MinY) / Vscale + SpaceTop;
}

// Example: scale 0.4, spacing 5, text size 10: m is 20 and p is 10; 10 is below 20 but 20 is not,
// so the step is 20.
double PlotModel::TickStep(double scale, int labelSpacing, int textSize) {
    const double m = static_cast<double>(labelSpacing * textSize) * scale;
    if (!(m > 0.0) || !std::isfinite(m)) return 0.0;
    const double p = std::pow(10.0, std::floor(GlobalUniversal::log10(m)));
    if (!(p > 0.0) || !std::isfinite(p)) return 0.0;
    if (p >= m) return p;
    if (2.0 * p >= m) return 2.0 * p;
    if (5.0 * p >= m) return 5.0 * p;
    return 10.0 * p;
}

std::vector<double> PlotModel::TickValues(double lo, double hi, double step) {
    std::vector<double> ticks;
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi))
        return ticks;
    // The first tick is the first multiple at or above lo: lo -7 with step 5 gives first -1, then
    // ticks -5, 0, 5 and on up to hi.
    const double first = std::ceil(lo / step);
    if (!std::isfinite(first)) return ticks;
    for (int k = 0; k < kMaxTicks; ++k) {
        const double v = (first + k) * step;
        if (!(v <= hi)) break;
        // -0.0 is a zero like any other: "0".
        ticks.push_back(v == 0.0 ? 0.0 : v);
    }
    return ticks;
}

namespace {

// The scientific form with the given number of decimals after the point.
QString tickLabel(double v, int decimals) {
    // Magnitudes from 1 up to 10000 use Str and ignore decimals; other values use the Format
    // pattern with that many zeros, "-#.00e" for decimals 2.
    if (v == 0.0) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a >= 1.0 && a < 10000.0) return platform::Str(v);
    return platform::Format(v, QStringLiteral("-#.") + QString(decimals, u'0') + u'e');
}

// Sorting puts equal texts next to each other, so a single adjacent_find detects a duplicate.
bool allDifferent(const QStringList& labels) {
    QStringList sorted = labels;
    sorted.sort();
    return std::adjacent_find(sorted.cbegin(), sorted.cend()) == sorted.cend();
}

// Seventeen significant digits tell any two Doubles apart.
constexpr int kMostLabelDecimals = 16;

}  // namespace

QString PlotModel::FormatLabel(double v) {
    return tickLabel(v, 1);
}

QStringList PlotModel::FormatLabels(const std::vector<double>& ticks) {
    QStringList labels;
    // With no ticks the first pass already returns an empty list; otherwise duplicates may remain
    // once the decimal cap is reached.
    for (int decimals = 1;; ++decimals) {
        labels.clear();
        for (const double v : ticks) labels << tickLabel(v, decimals);
        if (allDifferent(labels) || decimals >= kMostLabelDecimals) return labels;
    }
}
