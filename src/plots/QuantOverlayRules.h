#pragma once
// The rules of the lower plot's quantification overlays, without any drawing: when the selected
// row's overlay shows, which extremes are marked and in which order, where the frames of the
// energy windows stand, the statistics of the highlighted spectrum over the selected window and
// the title that reports them, the bracket cursor of bound editing, what a press in the lower
// plot does, and when a window whose bounds are out of order is reported.
//
// The quantification list and the measured extremes come in as values; nothing here reads a
// window or a list control.

#include <QString>
#include <optional>
#include <vector>

#include "plots/PlotRules.h"
#include "spectra/GlobalHere.h"

class PlotModel;

// One row of the quantification list as the plots read it: its check box and the bounds of its
// energy window, the numbers at the start of the two bound cells (0 where there is none).
struct QuantWindowRow {
    bool checked = false;
    double lower = 0.0;
    double upper = 0.0;
};

// The quantification list as the plots read it: every row in order, and the selected one (-1
// while none is).
struct QuantListState {
    std::vector<QuantWindowRow> rows;
    int selected = -1;
};

// The selected row's window while its overlay shows: the row and its bounds in whole eV.
struct QuantOverlayWindow {
    int row = 0;
    int lower = 0;
    int upper = 0;
    bool operator==(const QuantOverlayWindow&) const = default;
};

// The extremes the measurement stored, indexed (spectra-list row, quantification row).
struct MeasuredExtremes {
    const ResultMatrix<int>& ElementLoX;
    const ResultMatrix<int>& ElementHiX;
    const ResultMatrix<double>& ElementLoY;
    const ResultMatrix<double>& ElementHiY;
};

// A dot at a measured extremum: its energy (eV) and value, whether it is the maximum (dark red)
// or the minimum (dark green), and whether it belongs to the highlighted spectrum and so lies on
// a white disc inside a red ring.
struct ExtremumMarker {
    int energy = 0;
    double value = 0.0;
    bool maximum = false;
    bool ringed = false;
    bool operator==(const ExtremumMarker&) const = default;
};

// One outline rectangle of a window's frame, in the coordinates of the plot rectangle's clip
// (its (0, 0) is the rectangle's top-left pixel), and the quantification row it frames.
struct WindowFrame {
    int row = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The highlighted spectrum over the selected window: the number of energies counted, and the
// mean, the sample standard deviation and the mean absolute deviation of their values.
struct WindowStatistics {
    int count = 0;
    double mean = 0.0;
    double stdev = 0.0;
    double averr = 0.0;
};

// The bracket cursor of bound editing: a bar in column x from row top to row bottom, with a tick
// of `tick` pixels at each end: -10 (pointing left, a closing bracket: a click sets the upper
// bound) or +10 (pointing right, an opening bracket: the lower bound).
struct BracketCursor {
    int x = 0;
    int top = 0;
    int bottom = 0;
    int tick = 0;
};

// A press in the lower plot as its handler sees it.
struct LowerPlotPress {
    bool appActive = false;
    bool inClickArea = false;
    bool contextual = false;
    // The quantification list has the focus, the plots show the zoom range, a row is selected.
    bool boundEditing = false;
    // The cursor energy lies strictly inside the selected row's window widened by its own width
    // on each side; read only in bound editing.
    bool cursorInWidenedWindow = false;
    // The selected row's bounds as the cells read.
    double lower = 0.0;
    double upper = 0.0;
    // The energy under the cursor line (the bound click's), and the clicked energy in whole eV
    // (the zoom's).
    double cursorEnergy = 0.0;
    int pressEnergy = 0;
};

enum class LowerPlotAction { Ignore, ReturnToLastRange, Zoom, SetLowerBound, SetUpperBound };

// What a press does, with the energy in whole eV that the zoom centres on or the bound is set to.
struct LowerPlotDecision {
    LowerPlotAction action = LowerPlotAction::Ignore;
    int energy = 0;
};

namespace QuantOverlayRules {

// The selected row's overlay (extremum markers, window trace and statistics) shows when the plot
// shows the zoom range, one row is selected and checked, and its window reaches into the view
// (MinX < upper and lower < MaxX). The bounds are the cells' numbers as whole eV.
std::optional<QuantOverlayWindow> OverlayWindow(const PlotModel& plot, const QuantListState& list);

// The frames of the energy windows, in drawing order: a one-pixel outline one column outside
// each end of every checked row's window, just inside the plot frame's top and bottom lines;
// then three nested outlines for the selected row, checked or not. Outlines that would be empty
// (a window narrower than two pixels, bounds out of order) are left out, and columns far beyond
// the plot rectangle are brought to just outside it, where the clip cuts them away all the same.
std::vector<WindowFrame> WindowFrames(const PlotModel& plot, const PlotRect& rect,
                                      const QuantListState& list);

// The markers of the quantification row's extremes, in drawing order: the maximum, then the
// minimum, of every checked spectrum in list order; then, ringed, those of the highlighted
// spectrum (-1 for none), checked or not. Only extremes within the view MinX..MaxX (both
// included) are marked; an energy of 0 (the measurement found none) and a cell outside the
// matrices (results not yet in step with the lists) mark nothing.
std::vector<ExtremumMarker> ExtremumMarkers(const PlotModel& plot, int quantRow,
                                            const MeasuredExtremes& extremes,
                                            const std::vector<bool>& spectrumChecked,
                                            int highlighted);

// The statistics of row `row` of the spectrum over the window: every energy i from lower to
// upper at which the spectrum has a value at i and at i + 1 counts with its value at i (the
// energies whose segment the window trace draws). No count gives a not-a-number mean and mean
// deviation; a count below two a not-a-number standard deviation, except that no count gives 0.
WindowStatistics Statistics(const classPlotData& spectrum, int row, int lower, int upper);
// "dcount=2   davg=2    dstdev=1.4142135623731    daverr=1".
QString StatisticsTitle(const WindowStatistics& statistics);

// The bracket cursor for the cursor at pixel column cursorColumn and the edited window's bounds:
// at the whole eV a click would store, four rows below the plot rectangle's top to seven above
// its bottom; the ticks point left when the cursor energy lies above the window's middle.
BracketCursor Bracket(const PlotModel& plot, const PlotRect& rect, int cursorColumn, double lower,
                      double upper);

// Nothing while the application is inactive or outside the click area; the contextual click
// returns to the last range; outside bound editing a plain click zooms; in it a click inside the
// widened window sets the nearer bound (the upper one above the middle) to the cursor energy in
// whole eV, and any other click does nothing.
LowerPlotDecision DecideLowerPlotPress(const LowerPlotPress& press);

// The report of a selected window whose upper bound is not above its lower one: once for each
// such window (row and bounds), until a paint finds the selected window in order or another one
// out of order.
class WindowOrderReport {
public:
    // Asked at every paint in which the overlay shows; true when the report is due now.
    bool Due(const QuantOverlayWindow& window);

private:
    std::optional<QuantOverlayWindow> reported_;
};

}  // namespace QuantOverlayRules
