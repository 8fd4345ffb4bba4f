// The main window's handlers of its two plots and of the Shift-key timer: set-up, the empty-plot
// hint, the cursor line shared by both plots, the overlays of every paint (on the lower plot the
// quantification's too, with the window statistics in the title), click zoom with the return to
// the Full or Preferred range, bound editing, and the preferred-range dialog. The rules and the
// drawing are the plots' (PlotRules, PlotOverlays, PlotDesign); here the window's state meets
// them.

#include <QColor>
#include <QTimer>

#include "app/App.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Environment.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "plots/PlotDesign.h"
#include "plots/PlotOverlays.h"
#include "plots/PlotRules.h"
#include "plots/QuantOverlayRules.h"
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

// What the background layers draw: the zoom preview under the cursor, and on the lower plot the
// analysis windows' frames. Built apart so that a paint does not gather the foreground's marks.
PlotOverlay BackgroundOverlay(const PlotWindow& window, bool lower) {
    PlotOverlay overlay;
    overlay.cursorShown = window.VerticalLine && CursorLineCondition(window);
    overlay.cursorColumn = window.VerticalPosition;
    if (lower) overlay.quantList = window.QuantListForPlots();
    return overlay;
}

// The lower plot's overlays: those of both plots, and the quantification's.
PlotOverlay LowerOverlay(const PlotWindow& window) {
    PlotOverlay overlay = CurrentOverlay(window);
    overlay.quantList = window.QuantListForPlots();
    overlay.quantWindow = QuantOverlayRules::OverlayWindow(*window.diffplot, overlay.quantList);
    if (overlay.quantWindow) {
        std::vector<bool> checked;
        for (int i = 0; i < window.LB->ListCount(); ++i)
            checked.push_back(window.LB->CellCheck(i, 0));
        const MeasuredExtremes extremes{GlobalHere::ElementLoX, GlobalHere::ElementHiX,
                                        GlobalHere::ElementLoY, GlobalHere::ElementHiY};
        overlay.markers = QuantOverlayRules::ExtremumMarkers(
            *window.diffplot, overlay.quantWindow->row, extremes, checked, window.LB->ListIndex());
    }
    overlay.bracketShown =
        BoundEditingMode(window) && window.VerticalLine && window.MouseWithinRangeOfCurrentBox();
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
    LowerPlotPress press;
    press.appActive = AppIsActive();
    press.inClickArea =
        PlotRules::InClickArea(*diffplot, diffplot->width(), diffplot->height(), x, y);
    press.contextual = diffplot->IsContextualClick();
    press.boundEditing = BoundEditingMode(*this);
    if (press.boundEditing) {
        press.cursorInWidenedWindow = MouseWithinRangeOfCurrentBox();
        const QuantListState list = QuantListForPlots();
        const QuantWindowRow& edited = list.rows.at(static_cast<size_t>(list.selected));
        press.lower = edited.lower;
        press.upper = edited.upper;
    }
    // The bound follows the cursor line, the zoom the press.
    press.cursorEnergy = diffplot->xf(VerticalPosition);
    press.pressEnergy = PlotRules::ClickedEnergy(*diffplot, x);

    const LowerPlotDecision decision = QuantOverlayRules::DecideLowerPlotPress(press);
    switch (decision.action) {
        case LowerPlotAction::Ignore:
            break;
        case LowerPlotAction::ReturnToLastRange:
            ReturnToLastRange(*this);
            break;
        case LowerPlotAction::Zoom:
            ZoomBothPlots(*this, decision.energy);
            break;
        case LowerPlotAction::SetLowerBound:
        case LowerPlotAction::SetUpperBound:
            SetQuantBound(QuantLB->ListIndex(), decision.action == LowerPlotAction::SetUpperBound,
                          decision.energy);
            FindElementLoHi_and_DoQuantification(QStringLiteral("diffplot mousedown"));
            // The frames, markers and statistics are overlays: a repaint of this plot shows them.
            diffplot->Refresh();
            break;
    }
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
                                      BackgroundOverlay(*this, false));
}

void PlotWindow::rawplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawUpperForeground(*rawplot, g, {left, right, top, bottom},
                                      CurrentOverlay(*this));
}

void PlotWindow::diffplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    PlotOverlays::DrawLowerBackground(*diffplot, g, {left, right, top, bottom},
                                      BackgroundOverlay(*this, true));
}

void PlotWindow::diffplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    const PlotOverlay overlay = LowerOverlay(*this);
    if (overlay.quantWindow && windowOrderReport_.Due(*overlay.quantWindow)) {
        // Shown once this paint is over: a box opened inside a paint would stop it half drawn,
        // and the repaint its closing brings would open it again.
        QTimer::singleShot(0, this, [] { platform::MsgBox(PlotDesign::kWindowOrderError); });
    }
    PlotOverlays::DrawLowerForeground(*diffplot, g, {left, right, top, bottom}, overlay);
    // The title belongs to the window statistics while they run, and keeps their last text.
    if (overlay.quantWindow && overlay.highlighted != nullptr) {
        setTitle(QuantOverlayRules::StatisticsTitle(
            QuantOverlayRules::Statistics(*overlay.highlighted, diffplot->ItemToPlot,
                                          overlay.quantWindow->lower, overlay.quantWindow->upper)));
    }
}
