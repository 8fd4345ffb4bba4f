#pragma once
// What the main window draws under and over a plot's cached picture at every paint: the zoom
// preview and, on the lower plot, the frames of the quantification windows (background); the
// highlighted spectrum, on the lower plot the extremum markers and the window trace, the element
// line marks, the cursor line with, on the upper plot, its energy readout, and on the lower plot
// the bracket cursor of bound editing (foreground); and the hint of an empty plot.
//
// Each drawing takes the canvas (its view, maps, margins and picture font), the drawing context
// of the paint and a PlotOverlay saying what to draw. The main window's paint handlers build the
// PlotOverlay from its state at that moment and call the layer of their plot:
//
//     void PlotWindow::rawplot_PaintForeground(Graphics& g, int l, int r, int t, int b) {
//         PlotOverlays::DrawUpperForeground(*rawplot, g, {l, r, t, b}, CurrentOverlay(*this));
//     }
//
// Nothing here reads the program's data or its windows, and nothing is kept between paints.

#include <QStringList>
#include <optional>
#include <vector>

#include "plots/PlotRules.h"
#include "plots/QuantOverlayRules.h"

class fplotcv;
struct classPlotData;

namespace platform {
class Graphics;
}

// What the overlays of one paint show. An empty value draws nothing but the pen reset.
struct PlotOverlay {
    // The highlighted spectrum (the spectra list's selected row), redrawn in red over its curve
    // with a square pen of highlightWidth pixels; null for none.
    const classPlotData* highlighted = nullptr;
    int highlightWidth = 1;

    // The element lines to mark: energies in eV and, in the same order, the element names (a
    // line without a name gets its mark alone). Empty while element lines are not shown.
    std::vector<double> elementLines;
    QStringList elementNames;

    // The cursor line shows (the mouse is in a plot's tracking area, and Shift is down or "Always
    // Show Line" is checked) at this pixel column, shared by both plots.
    bool cursorShown = false;
    int cursorColumn = 0;

    // The lower plot's quantification. The list: every row's check box and energy window, and
    // the selected row; the checked rows' windows are framed, the selected one thickly.
    QuantListState quantList;
    // The selected row's window while its overlay shows (the zoom range, one checked row
    // selected, its window reaching into the view): then the extremes of `markers` are marked,
    // in their order, and the highlighted spectrum is traced in magenta over the window.
    std::optional<QuantOverlayWindow> quantWindow;
    std::vector<ExtremumMarker> markers;
    // The bracket cursor of bound editing shows at the cursor column: the mode holds, the mouse
    // is over a plot and its energy lies in the selected window widened by its own width.
    bool bracketShown = false;
};

namespace PlotOverlays {

// The layers of the upper plot (rawplot) and of the lower plot (diffplot), in drawing order.
// Background: the lower plot's window frames, then the zoom preview. Upper foreground:
// highlighted spectrum, element line marks with their names above the plot, cursor line with the
// energy readout below it. Lower foreground: highlighted spectrum, extremum markers and window
// trace, element line marks inside the frame without names, cursor line from the canvas' top,
// bracket cursor.
void DrawUpperBackground(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay);
void DrawUpperForeground(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay);
void DrawLowerBackground(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay);
void DrawLowerForeground(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay);

// The hint that an empty plot shows instead: grey, centred, in the system font.
void DrawEmptyPlotHint(platform::Graphics& g);

// The single overlays the layers are made of.

// The highlighted spectrum's row ItemToPlot in red, every point moved up and left by half the
// pen so that the pen covers the spectrum's own curve; then, whether or not there was one, the
// pen is 1 pixel and UseOldRenderer on again for the later overlays.
void DrawHighlightedSpectrum(const fplotcv& plot, platform::Graphics& g,
                             const PlotOverlay& overlay);
// The green marks from row top to row bottom of every element line whose column lies within
// left..right (both included); each with its name centred above it on the baseline nameBaseline
// when that is not negative.
void DrawElementLineMarks(const fplotcv& plot, platform::Graphics& g, const PlotOverlay& overlay,
                          int left, int right, int top, int bottom, int nameBaseline);
// The dashed red lines where a click at the cursor would zoom to, while the plot shows the Full
// or the Preferred range and the cursor line shows.
void DrawZoomPreview(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                     const PlotOverlay& overlay);

// The green frames of the quantification windows, through a clip of the plot rectangle.
void DrawWindowFrames(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                      const PlotOverlay& overlay);
// The extremum markers: dark red maxima and dark green minima, 7 pixels across; a ringed one on a
// white disc inside a red ring 21 pixels across.
void DrawExtremumMarkers(const fplotcv& plot, platform::Graphics& g, const PlotOverlay& overlay);
// The highlighted spectrum over the selected window in magenta, with the highlight's pen, also
// where the window reaches past the view.
void DrawWindowTrace(const fplotcv& plot, platform::Graphics& g, const PlotOverlay& overlay);
// The dark green bracket cursor of bound editing, 3 pixels wide.
void DrawBracketCursor(const fplotcv& plot, platform::Graphics& g, const PlotRect& rect,
                       const PlotOverlay& overlay);

}  // namespace PlotOverlays
