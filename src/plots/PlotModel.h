#pragma once
// The arithmetic of a plot canvas, without any drawing: its properties and their defaults, the
// value envelope of the loaded spectra, the view range in the Full, Preferred and zoom modes, the
// scales, the four coordinate maps, the tick steps and the tick label texts.
//
// The canvas widget (fplotcv) is a PlotModel, so the properties keep their names on the control.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/GraphicsColor.h"
#include "platform/Numbers.h"
#include "spectra/classPlotData.h"

class SpectrumList;

// A zoom window: 2h eV around a centre energy, moved so that it starts at lower or ends at upper
// where it would reach past them (lower is tested first). 64 bits: the centre may be any clicked
// energy.
struct ZoomWindow {
    long long lo = 0;
    long long hi = 0;
};
ZoomWindow ZoomWindowAround(long long center, long long h, long long lower, long long upper);
// The half width h of a zoom: a tenth of the plot rectangle's width, halved.
int ZoomHalfWidthOfPlot(int plotWidth);

class PlotModel {
public:
    // Colours of the cached picture and of the plot rectangle's fill.
    platform::Color FrameColor = 0x000000;
    platform::Color TickColor = 0x000000;
    platform::Color GridColor = 0xDDDDDD;  // no grid is drawn
    platform::Color LabelColor = 0x000000;
    platform::Color BackgroundColor = 0xFFFFFF;

    // View range of the last redraw: energies in whole eV, values of the plotted row.
    int MaxX = 200;
    double MaxY = 100.0;
    int MinX = 0;
    double MinY = 0.0;

    int LabelTextSize = 10;  // pixel size of every text of the cached picture
    // Margins around the plot rectangle, in pixels.
    int SpaceLeft = 100;
    int SpaceBottom = 60;
    int SpaceRight = 40;
    int SpaceTop = 40;
    int LabelSpacing = 5;  // least tick distance in label text sizes
    bool LabelRight = true;

    // eV per pixel column and value units per pixel row, set by every redraw.
    double Vscale = 0.0;
    double Hscale = 0.0;

    bool SmoothedLines = false;
    QString Xlabel;
    QString Ylabel;
    bool GridShow = false;

    // Value envelope: per energy the least and greatest value of the plotted row over all loaded
    // spectra (checked or not), and the lowest and highest energy with a value in any of them.
    std::array<double, kEnergyCount> MinValues{};
    std::array<double, kEnergyCount> MaxValues{};
    int MinXValue = 0;
    int MaxXValue = 0;

    // Range settings; both plots of a window always carry the same ones.
    bool RangeFull = true;
    int RangeCenter = 0;
    bool PreferredMinAuto = true;
    bool PreferredMaxAuto = true;
    int PreferredMinValue = 0;
    int PreferredMaxValue = 0;
    bool PreferredRange = false;

    // The row of classPlotData::y this plot shows: 0 raw counts, 1 smoothed, 2 derivative.
    int ItemToPlot = 0;

    // Recomputes the value envelope of row ItemToPlot over the spectra; reads energies 0..3501
    // only.
    void GetValuesMaxMin(const SpectrumList& spectra);
    // The same envelope, brought up to date after spectra were added: only the spectra appended
    // to the list since the envelope was last computed from it are folded in, so a batch costs
    // its own spectra whatever is loaded already. Computed anew, as GetValuesMaxMin does, when
    // spectra were removed since, the list was emptied, it is another list or another row is
    // plotted.
    void UpdateValuesMaxMin(const SpectrumList& spectra);

    // Half-width in eV of the zoom range for a canvas of this width: ten pixels of plot width per
    // eV on each side.
    int ZoomHalfWidth(int canvasWidth) const;

    // Sets MinX, MaxX, MinY, MaxY from the range mode, the envelope and the canvas width. The zoom
    // range may reach past the energy axis; the value scan reads only energies on the axis.
    void GetMaxima(int canvasWidth);

    // True when the view holds no energy step or no value step (MaxX <= MinX, or MinY not below
    // MaxY).
    bool ViewRangeIsEmpty() const { return MaxX <= MinX || !(MinY < MaxY); }
    // The text that reports an empty view range, with the values GetMaxima left.
    QString ViewRangeErrorText() const;
    // Widens an empty view to ten units from its lower ends.
    void RepairViewRange();

    // Number of pixel steps between the frame's opposite lines.
    int PixelStepsX(int canvasWidth) const { return canvasWidth - SpaceLeft - SpaceRight - 1; }
    int PixelStepsY(int canvasHeight) const { return canvasHeight - SpaceBottom - SpaceTop - 1; }
    // Derives Hscale and Vscale from the view range. False, leaving them unchanged, when the plot
    // rectangle has no pixel step in either direction.
    bool SetScales(int canvasWidth, int canvasHeight);

    // Energy to pixel column and value to pixel row (rounded), and back (not rounded), with the
    // geometry of the last redraw. A zero or undefined scale maps everything onto the margin's
    // edge instead of dividing by it.
    int fx(double energy) const;
    int fy(double value) const;
    double xf(double column) const { return (column - SpaceLeft) * Hscale + MinX; }
    double yf(double row) const { return MaxY - (row - SpaceTop) * Vscale; }

    // Tick positions, not rounded: the column of an energy and the row of a value.
    double TickColumn(double energy) const;
    double TickRow(double value, int canvasHeight) const;

    // The smallest of 1, 2 and 5 times a power of ten that is not below LabelSpacing text sizes
    // in value units; 0 when the scale gives no usable step.
    static double TickStep(double scale, int labelSpacing, int textSize);
    // The whole multiples of the step from lo to hi, both included, at most kMaxTicks of them.
    static std::vector<double> TickValues(double lo, double hi, double step);
    static constexpr int kMaxTicks = 1000;
    // The text of a tick label: "0", the default text from 1 to 9999 in size, else scientific
    // with one decimal ("2.7e+6").
    static QString FormatLabel(double v);
    // The labels of one axis's ticks, FormatLabel's texts, unless two of them would read the same
    // (a zoomed view of large values): then every scientific label of the axis gets the fewest
    // further decimals that make them all differ ("2.70e+6", "2.72e+6").
    static QStringList FormatLabels(const std::vector<double>& ticks);

    // Calls segment(x1, y1, x2, y2) for every pair of consecutive energies i, i + 1 of the view
    // (i from MinX to MaxX - 1) at which the spectrum has values in `row`: the pixel points of the
    // curve, each moved up and left by `offset` before its conversion to Integer. Energies off the
    // axis have no value and are never read.
    template <typename Segment>
    void ForEachSegment(const classPlotData& spectrum, int row, double offset,
                        Segment&& segment) const;
    // The same for every i from firstEnergy to lastEnergy, wherever they lie (a quantification
    // window can reach past the view or the axis).
    template <typename Segment>
    void ForEachSegmentOver(const classPlotData& spectrum, int row, double offset,
                            long long firstEnergy, long long lastEnergy, Segment&& segment) const;

private:
    void foldIntoEnvelope(const classPlotData& spectrum);

    // What the envelope covers: the first `count` spectra of the list under `stamp`
    // (SpectrumList::prefixStamp), row `row`. Nothing before the first computation.
    struct EnvelopeSource {
        bool computed = false;
        std::uint64_t stamp = 0;
        int count = 0;
        int row = 0;
    };
    EnvelopeSource envelopeSource_;

    // The loop of both: i from first to last, both on the axis and last below its end.
    template <typename Column, typename Segment>
    void segmentsOver(const classPlotData& spectrum, int row, double offset, int first, int last,
                      Column&& columnOf, Segment&& segment) const;
    static int pixel(int position, double offset) {
        return offset == 0.0 ? position : platform::CInt(position - offset);
    }
    // fx of every energy first..last, kept while the view and its scale stay as they were:
    // every spectrum of a redraw shares these columns.
    const int* columns(int first, int last) const;
    mutable std::vector<int> columnCache_;
    mutable int cacheFirst_ = 0;
    mutable int cacheLast_ = -1;
    mutable int cacheMinX_ = 0;
    mutable int cacheSpaceLeft_ = 0;
    mutable double cacheHscale_ = 0.0;
};

template <typename Segment>
void PlotModel::ForEachSegment(const classPlotData& spectrum, int row, double offset,
                               Segment&& segment) const {
    const int first = MinX > kMinEnergy ? MinX : kMinEnergy;
    const int last = MaxX - 1 < kMaxEnergy - 1 ? MaxX - 1 : kMaxEnergy - 1;
    if (first > last) return;
    const int* x = columns(first, last + 1);  // x[i - first] = fx(i)
    segmentsOver(
        spectrum, row, offset, first, last, [x, first](int i) { return x[i - first]; }, segment);
}

template <typename Segment>
void PlotModel::ForEachSegmentOver(const classPlotData& spectrum, int row, double offset,
                                   long long firstEnergy, long long lastEnergy,
                                   Segment&& segment) const {
    // Only energies whose successor is on the axis can start a segment.
    const long long first = firstEnergy > kMinEnergy ? firstEnergy : kMinEnergy;
    const long long last = lastEnergy < kMaxEnergy - 1 ? lastEnergy : kMaxEnergy - 1;
    if (first > last) return;
    segmentsOver(
        spectrum, row, offset, static_cast<int>(first), static_cast<int>(last),
        [this](int i) { return fx(i); }, segment);
}

template <typename Column, typename Segment>
void PlotModel::segmentsOver(const classPlotData& spectrum, int row, double offset, int first,
                             int last, Column&& columnOf, Segment&& segment) const {
    bool havePrevious = false;
    int px = 0;
    int py = 0;
    for (int i = first; i <= last; ++i) {
        if (!spectrum.startsSegment(i)) {
            havePrevious = false;
            continue;
        }
        if (!havePrevious) {
            px = pixel(columnOf(i), offset);
            py = pixel(fy(spectrum.value(row, i)), offset);
        }
        const int nx = pixel(columnOf(i + 1), offset);
        const int ny = pixel(fy(spectrum.value(row, i + 1)), offset);
        segment(px, py, nx, ny);
        px = nx;
        py = ny;
        havePrevious = true;
    }
}
