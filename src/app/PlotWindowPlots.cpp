// The main window's handlers of its two plots and of the Shift-key timer: set-up, the empty-plot
// hint, the cursor line shared by both plots, the overlays of every paint, click zoom with the
// return to the Full or Preferred range, and the preferred-range dialog. The rules and the
// drawing are the plots' (PlotRules, PlotOverlays, PlotDesign); here the window's state meets
// them.

#include <QColor>

#include "app/App.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Environment.h"
#include "platform/Graphics.h"
#include "plots/PlotDesign.h"
#include "plots/PlotOverlays.h"
#include "plots/PlotRules.h"
#include "plots/SetRangeWindow.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

using platform::Graphics;

namespace {

// ---- Conditions --------------------------------------------------------------------------------

// The application is the active one (without an application object, never).
bool AppIsActive() {
    const App* app = App::instance();
    return app != nullptr && app->IsActive;
}

// The cursor line shows: Shift is held, or "Always Show Line" is checked.
bool CursorLineCondition(const PlotWindow& window) {
    // The check mark first: asking for the keyboard state is a round trip to the window system.
    return window.ToolsAlwaysShowLine()->Checked() || platform::ShiftKeyDown();
}

// The quantification list has the focus, the plots show the zoom range and a row of the list is
// selected.
bool BoundEditingMode(const PlotWindow& window) {
    return window.QLb_gotfocus && !window.rawplot->RangeFull && !window.rawplot->PreferredRange &&
           window.QuantLB->ListIndex() > -1;
}

// ---- Cursor line tracking ----------------------------------------------------------------------

// The mouse left either plot.
void LeavePlots(PlotWindow& window) {
    if (!window.VerticalLine) return;
    window.VerticalLine = false;
    window.diffplot->Refresh();
    window.rawplot->Refresh();
}

// A mouse move over either plot: keeps the shared cursor and repaints where it shows.
void TrackCursor(PlotWindow& window, fplotcv* plot, int x, int y) {
    if (!AppIsActive()) return;
    if (PlotRules::InTrackingArea(*plot, plot->width(), plot->height(), x, y)) {
        window.VerticalPosition = x;
        window.VerticalLine = true;
        if (CursorLineCondition(window)) {
            window.diffplot->Refresh();
            window.rawplot->Refresh();
        } else if (plot == window.diffplot && BoundEditingMode(window)) {
            // The bracket cursor of bound editing follows the mouse without Shift.
            window.diffplot->Refresh();
        }
    } else {
        LeavePlots(window);
    }
}

// ---- Click zoom --------------------------------------------------------------------------------

// Zooms both plots around the energy (whole eV) and rebuilds them, upper plot first.
void ZoomBothPlots(PlotWindow& window, int energy) {
    for (fplotcv* plot : {window.rawplot, window.diffplot}) {
        plot->RangeFull = false;
        plot->PreferredRange = false;
        plot->RangeCenter = energy;
    }
    window.rawplot->RedrawDataAndFrame();
    window.diffplot->RedrawDataAndFrame();
}

// Back to the Full or the Preferred range, whichever the range commands showed last.
void ReturnToLastRange(PlotWindow& window) {
    if (window.LastRangeWasFull) {
        window.ShowFullXRange();
    } else {
        window.ShowPreferredXRange();
    }
}

// ---- Overlays ----------------------------------------------------------------------------------

// What the overlays of a paint show, from the window's state at this moment.
PlotOverlay CurrentOverlay(const PlotWindow& window) {
    PlotOverlay overlay;
    const int k = window.LB->ListIndex();
    if (k >= 0 && k < GlobalHere::DataArray.size()) overlay.highlighted = &GlobalHere::DataArray[k];
    overlay.highlightWidth = window.HighlightLineWidth;
    // Marks come from the table's selection, so a table never made has none to draw.
    if (window.ShowElementLines) {
        if (const PeriodicTable* table = PeriodicTable::existing()) {
            overlay.elementLines = table->SelectedLine;
            overlay.elementNames = table->SelectedName;
        }
    }
    overlay.cursorShown = window.VerticalLine && CursorLineCondition(window);
    overlay.cursorColumn = window.VerticalPosition;
    return overlay;
}

}  // namespace

// ---- Set-up ------------------------------------------------------------------------------------

void PlotWindow::rawplot_Open() {
    PlotDesign::SetUpUpperPlot(*rawplot);
    // The option the canvas reads at every paint. (Qt repaints what lies beneath a canvas before
    // each of its paints, so no margin keeps the marks of earlier paints, with or without the
    // framework's background erasing.)
    rawplot->DoubleBuffering = [this] { return OptionsDoubleBuffering()->Checked(); };
}

void PlotWindow::diffplot_Open() {
    PlotDesign::SetUpLowerPlot(*diffplot);
    diffplot->DoubleBuffering = [this] { return OptionsDoubleBuffering()->Checked(); };
}

void PlotWindow::rawplot_PaintNoDataDefault(Graphics& g) {
    PlotOverlays::DrawEmptyPlotHint(g);
}

// ---- Cursor line and Shift-key timer -----------------------------------------------------------

void PlotWindow::rawplot_MouseMove(int x, int y) {
    TrackCursor(*this, rawplot, x, y);
}

void PlotWindow::diffplot_MouseMove(int x, int y) {
    TrackCursor(*this, diffplot, x, y);
}

void PlotWindow::rawplot_MouseExit() {
    LeavePlots(*this);
}

void PlotWindow::diffplot_MouseExit() {
    LeavePlots(*this);
}

void PlotWindow::TimerShiftKey_Action() {
    if (AppIsActive()) {
        const bool shift = platform::ShiftKeyDown();
        if (shift != LastTimeShiftWasDown) {
            LastTimeShiftWasDown = shift;
            rawplot->Refresh();
            diffplot->Refresh();
        }
    }
    // The quantification list's caption is red while a row of it is being edited.
    const bool editing = QLb_gotfocus && QuantLB->ListCount() > 0 && QuantLB->SelCount() == 1;
    ST[1]->setTextColor(editing ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
}

// ---- Envelopes, redraws, clicks and the preferred range ----------------------------------------

void PlotWindow::UpdateBothEnvelopes() {
    rawplot->UpdateValuesMaxMin();
    diffplot->UpdateValuesMaxMin();
}

void PlotWindow::RedrawBothPlots() {
    rawplot->RedrawDataAndFrame();
    diffplot->RedrawDataAndFrame();
}

bool PlotWindow::rawplot_MouseDown(int x, int y) {
    if (!AppIsActive()) return false;
    if (!PlotRules::InClickArea(*rawplot, rawplot->width(), rawplot->height(), x, y)) return false;
    if (rawplot->IsContextualClick()) {
        ReturnToLastRange(*this);
    } else {
        ZoomBothPlots(*this, PlotRules::ClickedEnergy(*rawplot, x));
    }
    return false;
}

bool PlotWindow::diffplot_MouseDown(int x, int y) {
    if (!AppIsActive()) return false;
    if (!PlotRules::InClickArea(*diffplot, diffplot->width(), diffplot->height(), x, y))
        return false;
    if (diffplot->IsContextualClick()) {
        ReturnToLastRange(*this);
    } else if (!BoundEditingMode(*this)) {
        ZoomBothPlots(*this, PlotRules::ClickedEnergy(*diffplot, x));
    }
    // In bound-editing mode a plain click never zooms.
    return false;
}

SetRangeWindow* PlotWindow::PreferredRangeDialog() {
    return SetRangeWindow::instance(this, *rawplot, [this](const PlotRules::PreferredEnds& ends) {
        PlotRules::SetPreferredEnds(*rawplot, ends);
        PlotRules::SetPreferredEnds(*diffplot, ends);
        ShowPreferredXRange();
    });
}

// ---- Overlays ----------------------------------------------------------------------------------

void PlotWindow::rawplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawUpperBackground(*rawplot, g, {left, right, top, bottom},
                                      CurrentOverlay(*this));
}

void PlotWindow::rawplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawUpperForeground(*rawplot, g, {left, right, top, bottom},
                                      CurrentOverlay(*this));
}

void PlotWindow::diffplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawLowerBackground(*diffplot, g, {left, right, top, bottom},
                                      CurrentOverlay(*this));
}

void PlotWindow::diffplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawLowerForeground(*diffplot, g, {left, right, top, bottom},
                                      CurrentOverlay(*this));
}
