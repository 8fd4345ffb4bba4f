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

// ---- Conditions --------------------------------------------------------------------------------

bool PlotWindow::AppIsActive() const {
    const App* app = App::instance();
    return app != nullptr && app->IsActive;
}

bool PlotWindow::CursorLineCondition() const {
    // The check mark first: asking for the keyboard state is a round trip to the window system.
    return ToolsAlwaysShowLine()->Checked() || platform::ShiftKeyDown();
}

bool PlotWindow::BoundEditingMode() const {
    return QLb_gotfocus && !rawplot->RangeFull && !rawplot->PreferredRange &&
           QuantLB->ListIndex() > -1;
}

// ---- Cursor line tracking ----------------------------------------------------------------------

void PlotWindow::TrackCursor(fplotcv* plot, int x, int y) {
    if (!AppIsActive()) return;
    if (PlotRules::InTrackingArea(*plot, plot->width(), plot->height(), x, y)) {
        VerticalPosition = x;
        VerticalLine = true;
        if (CursorLineCondition()) {
            diffplot->Refresh();
            rawplot->Refresh();
        } else if (plot == diffplot && BoundEditingMode()) {
            // The bracket cursor of bound editing follows the mouse without Shift.
            diffplot->Refresh();
        }
    } else {
        LeavePlots();
    }
}

void PlotWindow::LeavePlots() {
    if (!VerticalLine) return;
    VerticalLine = false;
    diffplot->Refresh();
    rawplot->Refresh();
}

void PlotWindow::rawplot_MouseMove(int x, int y) {
    TrackCursor(rawplot, x, y);
}

void PlotWindow::diffplot_MouseMove(int x, int y) {
    TrackCursor(diffplot, x, y);
}

void PlotWindow::rawplot_MouseExit() {
    LeavePlots();
}

void PlotWindow::diffplot_MouseExit() {
    LeavePlots();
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

// ---- Click zoom and the return to the Full or Preferred range ----------------------------------

void PlotWindow::RecomputeBothEnvelopes() {
    rawplot->GetValuesMaxMin();
    diffplot->GetValuesMaxMin();
}

void PlotWindow::RedrawBothPlots() {
    rawplot->RedrawDataAndFrame();
    diffplot->RedrawDataAndFrame();
}

void PlotWindow::ZoomBothPlots(int energy) {
    rawplot->RangeFull = false;
    diffplot->RangeFull = false;
    rawplot->PreferredRange = false;
    diffplot->PreferredRange = false;
    rawplot->RangeCenter = energy;
    diffplot->RangeCenter = energy;
    RedrawBothPlots();
}

void PlotWindow::ReturnToLastRange() {
    if (LastRangeWasFull) {
        ShowFullXRange();
    } else {
        ShowPreferredXRange();
    }
}

bool PlotWindow::rawplot_MouseDown(int x, int y) {
    if (!AppIsActive()) return false;
    if (!PlotRules::InClickArea(*rawplot, rawplot->width(), rawplot->height(), x, y)) return false;
    if (rawplot->IsContextualClick()) {
        ReturnToLastRange();
    } else {
        ZoomBothPlots(PlotRules::ClickedEnergy(*rawplot, x));
    }
    return false;
}

bool PlotWindow::diffplot_MouseDown(int x, int y) {
    if (!AppIsActive()) return false;
    if (!PlotRules::InClickArea(*diffplot, diffplot->width(), diffplot->height(), x, y))
        return false;
    if (diffplot->IsContextualClick()) {
        ReturnToLastRange();
    } else if (!BoundEditingMode()) {
        ZoomBothPlots(PlotRules::ClickedEnergy(*diffplot, x));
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

PlotOverlay PlotWindow::CurrentOverlay() const {
    PlotOverlay overlay;
    const int k = LB->ListIndex();
    if (k >= 0 && k < GlobalHere::DataArray.size()) overlay.highlighted = &GlobalHere::DataArray[k];
    overlay.highlightWidth = HighlightLineWidth;
    // Marks come from the table's selection, so a table never made has none to draw.
    if (ShowElementLines) {
        if (const PeriodicTable* table = PeriodicTable::existing()) {
            overlay.elementLines = table->SelectedLine;
            overlay.elementNames = table->SelectedName;
        }
    }
    overlay.cursorShown = VerticalLine && CursorLineCondition();
    overlay.cursorColumn = VerticalPosition;
    return overlay;
}

void PlotWindow::rawplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawUpperBackground(*rawplot, g, {left, right, top, bottom}, CurrentOverlay());
}

void PlotWindow::rawplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawUpperForeground(*rawplot, g, {left, right, top, bottom}, CurrentOverlay());
}

void PlotWindow::diffplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawLowerBackground(*diffplot, g, {left, right, top, bottom}, CurrentOverlay());
}

void PlotWindow::diffplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawLowerForeground(*diffplot, g, {left, right, top, bottom}, CurrentOverlay());
}
