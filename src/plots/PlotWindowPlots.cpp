// The main window's handlers of its two plots and of the Shift-key timer: set-up, the empty-plot
// hint, the cursor line shared by both plots, the highlighted spectrum, the element line marks,
// click zoom with the return to the Full or Preferred range, and the zoom preview.

#include <QColor>

#include "app/App.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Environment.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "plots/PlotRules.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

using platform::CInt;
using platform::Graphics;

namespace {

constexpr platform::Color kRed = 0xFF0000;
constexpr platform::Color kElementGreen = 0x00A337;
constexpr platform::Color kHintGrey = 0x999999;
const QString kEmptyPlotHint = QStringLiteral(">> Drag Auger '.spe' Files Here. <<");

// The texts of the overlays use the font and size of the plot's cached picture.
void UsePictureFont(const fplotcv* plot, Graphics& g) {
    if (!plot->gg) return;
    g.TextFont = plot->gg->graphics().TextFont;
    g.TextSize = plot->gg->graphics().TextSize;
}

}  // namespace

// ---- Set-up
// --------------------------------------------------------------------------------------

QString PlotWindow::UpperPlotTitle(bool smoothed) {
    return smoothed ? QStringLiteral("E N(E)   [sg7]") : QStringLiteral("E N(E)");
}

void PlotWindow::rawplot_Open() {
    rawplot->SpaceBottom = 25;
    rawplot->SpaceTop = 30;
    rawplot->Ylabel = UpperPlotTitle(true);
    // The option the canvas reads at every paint. (Qt repaints what lies beneath a canvas before
    // each of its paints, so no margin keeps the marks of earlier paints, with or without the
    // framework's background erasing.)
    rawplot->DoubleBuffering = [this] { return OptionsDoubleBuffering()->Checked(); };
}

void PlotWindow::diffplot_Open() {
    diffplot->SpaceTop = 5;
    diffplot->Xlabel = QStringLiteral("Electron Energy [eV]");
    diffplot->Ylabel = QStringLiteral("dE N(E)/dE");
    diffplot->DoubleBuffering = [this] { return OptionsDoubleBuffering()->Checked(); };
}

void PlotWindow::rawplot_PaintNoDataDefault(Graphics& g) {
    g.ForeColor = kHintGrey;
    g.UseOldRenderer = false;
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    const int x = CInt((g.Width() - g.StringWidth(kEmptyPlotHint)) / 2.0);
    const int y = CInt((g.Height() - g.TextHeight()) / 2.0);
    g.DrawString(kEmptyPlotHint, x, y);
}

// ---- Conditions
// ----------------------------------------------------------------------------------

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

// ---- Cursor line tracking
// ------------------------------------------------------------------------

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

// ---- Click zoom and the return to the Full or Preferred range
// ------------------------------------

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

// ---- Overlays
// ------------------------------------------------------------------------------------

void PlotWindow::DrawHighlightedSpectrum(fplotcv* plot, Graphics& g) {
    const int k = LB->ListIndex();
    if (k >= 0 && k < GlobalHere::DataArray.size()) {
        const classPlotData& s = GlobalHere::DataArray[k];
        const int w = HighlightLineWidth;
        g.ForeColor = kRed;
        g.PenWidth = w;
        g.PenHeight = w;
        g.UseOldRenderer = w < 3;
        // The pen hangs right of and below each point; moved back by half its width it covers
        // the spectrum's own curve in the cached picture.
        plot->ForEachSegment(s, plot->ItemToPlot, PlotRules::PenOffset(w),
                             [&g](int x1, int y1, int x2, int y2) { g.DrawLine(x1, y1, x2, y2); });
    }
    // The later overlays start from a 1-pixel pen, whether or not a highlight was drawn.
    g.PenHeight = 1;
    g.PenWidth = 1;
    g.UseOldRenderer = true;
}

void PlotWindow::DrawElementLineMarks(fplotcv* plot, Graphics& g, int left, int right, int top,
                                      int bottom, int nameBaseline) {
    // Marks come from the table's selection, so a table never made has none to draw.
    const PeriodicTable* table = PeriodicTable::existing();
    if (!ShowElementLines || table == nullptr) return;
    if (nameBaseline >= 0) UsePictureFont(plot, g);
    g.ForeColor = kElementGreen;
    const size_t count = table->SelectedLine.size();
    for (size_t i = 0; i < count; ++i) {
        const int px = plot->fx(table->SelectedLine[i]);
        if (px < left || px > right) continue;
        g.DrawLine(px, top, px, bottom);
        if (nameBaseline >= 0 && static_cast<qsizetype>(i) < table->SelectedName.size()) {
            const QString& name = table->SelectedName[static_cast<qsizetype>(i)];
            g.DrawString(name, CInt(px - g.StringWidth(name) / 2.0), nameBaseline);
        }
    }
}

void PlotWindow::DrawZoomPreview(fplotcv* plot, Graphics& g, int left, int right, int top,
                                 int bottom) {
    if (!VerticalLine) return;
    if (!plot->RangeFull && !plot->PreferredRange) return;
    if (!CursorLineCondition()) return;
    const PlotRules::PreviewColumns columns =
        PlotRules::ZoomPreviewColumns(*plot, VerticalPosition, left, right);
    g.ForeColor = kRed;
    g.UseOldRenderer = true;
    for (const int y : PlotRules::ZoomPreviewDashRows(top, bottom)) {
        g.DrawLine(columns.left, y - 1, columns.left, y);
        g.DrawLine(columns.right, y - 1, columns.right, y);
    }
}

void PlotWindow::rawplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    DrawZoomPreview(rawplot, g, left, right, top, bottom);
}

void PlotWindow::rawplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    DrawHighlightedSpectrum(rawplot, g);

    DrawElementLineMarks(rawplot, g, left, right, top - 5, bottom - 2, top - 8);

    if (!VerticalLine || !CursorLineCondition()) return;
    const int p = VerticalPosition;
    g.ForeColor = kRed;
    g.DrawLine(p, top + 1, p, bottom + 4);
    UsePictureFont(rawplot, g);
    const QString t = PlotRules::ReadoutText(*rawplot, p);
    const double sw = g.StringWidth(t);
    const int bx = CInt(p - sw / 2.0 - 2.0);
    const int bw = CInt(sw + 4.0);
    g.ForeColor = platform::kWhite;
    g.FillRect(bx, bottom + 8, bw, 14);
    g.ForeColor = kRed;
    g.DrawRect(bx, bottom + 8, bw, 14);
    g.UseOldRenderer = false;
    g.DrawString(t, CInt(p - sw / 2.0), bottom + 19);
}

void PlotWindow::diffplot_PaintBackground(Graphics& g, int left, int right, int top, int bottom) {
    DrawZoomPreview(diffplot, g, left, right, top, bottom);
}

void PlotWindow::diffplot_PaintForeground(Graphics& g, int left, int right, int top, int bottom) {
    DrawHighlightedSpectrum(diffplot, g);

    // The lower plot's marks start inside the frame and carry no names.
    DrawElementLineMarks(diffplot, g, left, right, top + 1, bottom - 2, -1);

    if (VerticalLine && CursorLineCondition()) {
        g.ForeColor = kRed;
        g.DrawLine(VerticalPosition, 0, VerticalPosition, bottom - 2);
    }
}
