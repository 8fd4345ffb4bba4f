#include "plots/PlotOverlays.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "plots/PlotDesign.h"
#include "plots/PlotRules.h"
#include "plots/fplotcv.h"

using platform::CInt;
using platform::Graphics;

namespace {

constexpr platform::Color kRed = 0xFF0000;
constexpr platform::Color kElementGreen = 0x00A337;
constexpr platform::Color kHintGrey = 0x999999;
constexpr platform::Color kFrameGreen = 0x00FF00;
constexpr platform::Color kMaximumRed = 0x990000;
constexpr platform::Color kMinimumGreen = 0x009900;
constexpr platform::Color kTraceMagenta = 0xFF00FF;
constexpr platform::Color kBracketGreen = 0x008040;

void UseSquarePen(Graphics& g, int width) {
    g.PenWidth = width;
    g.PenHeight = width;
}

// The curve overlays' pen: below 3 pixels it is drawn aliased, as the cached curves are.
void UseCurvePen(Graphics& g, platform::Color color, int width) {
    g.ForeColor = color;
    UseSquarePen(g, width);
    g.UseOldRenderer = width < 3;
}

// What the overlays after the curve overlays start from.
void UseThinAliasedPen(Graphics& g) {
    UseSquarePen(g, 1);
    g.UseOldRenderer = true;
}

// The texts of the overlays use the font and size of the plot's cached picture.
void UsePictureFont(const fplotcv& plot, Graphics& g) {
    if (!plot.gg) return;
    g.TextFont = plot.gg->graphics().TextFont;
    g.TextSize = plot.gg->graphics().TextSize;
}

// The upper plot's cursor line, from just inside the top of the plot rectangle into the bottom
// margin, and under it the energy at the cursor in whole eV in a white box framed red.
void DrawCursorWithReadout(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                           const PlotOverlay& overlay) {
    if (!overlay.cursorShown) return;
    const int p = overlay.cursorColumn;
    g.ForeColor = kRed;
    g.DrawLine(p, rect.top + 1, p, rect.bottom + 4);
    UsePictureFont(plot, g);
    const QString t = PlotRules::ReadoutText(plot, p);
    const double sw = g.StringWidth(t);
    const int bx = CInt(p - sw / 2.0 - 2.0);
    const int bw = CInt(sw + 4.0);
    g.ForeColor = platform::kWhite;
    g.FillRect(bx, rect.bottom + 8, bw, 14);
    g.ForeColor = kRed;
    g.DrawRect(bx, rect.bottom + 8, bw, 14);
    g.UseOldRenderer = false;
    g.DrawString(t, CInt(p - sw / 2.0), rect.bottom + 19);
}

// The lower plot's cursor line, from the canvas' top to just above the bottom of the plot
// rectangle.
void DrawCursorLine(Graphics& g, const PlotRect& rect, const PlotOverlay& overlay) {
    if (!overlay.cursorShown) return;
    g.ForeColor = kRed;
    g.DrawLine(overlay.cursorColumn, 0, overlay.cursorColumn, rect.bottom - 2);
}

}  // namespace

namespace PlotOverlays {

void DrawUpperBackground(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay) {
    DrawZoomPreview(plot, g, rect, overlay);
}

void DrawUpperForeground(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay) {
    DrawHighlightedSpectrum(plot, g, overlay);
    DrawElementLineMarks(plot, g, overlay, rect.left, rect.right, rect.top - 5, rect.bottom - 2,
                         rect.top - 8);
    DrawCursorWithReadout(plot, g, rect, overlay);
}

void DrawLowerBackground(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay) {
    DrawWindowFrames(plot, g, rect, overlay);
    // The dashes lie over the frames.
    DrawZoomPreview(plot, g, rect, overlay);
}

void DrawLowerForeground(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                         const PlotOverlay& overlay) {
    DrawHighlightedSpectrum(plot, g, overlay);
    if (overlay.quantWindow) {
        DrawExtremumMarkers(plot, g, overlay);
        DrawWindowTrace(plot, g, overlay);
        UseThinAliasedPen(g);
    }
    // The lower plot's marks start inside the frame and carry no names.
    DrawElementLineMarks(plot, g, overlay, rect.left, rect.right, rect.top + 1, rect.bottom - 2,
                         -1);
    DrawCursorLine(g, rect, overlay);
    DrawBracketCursor(plot, g, rect, overlay);
}

void DrawEmptyPlotHint(Graphics& g) {
    const QString& hint = PlotDesign::kEmptyPlotHint;
    g.ForeColor = kHintGrey;
    g.UseOldRenderer = false;
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    const int x = CInt((g.Width() - g.StringWidth(hint)) / 2.0);
    const int y = CInt((g.Height() - g.TextHeight()) / 2.0);
    g.DrawString(hint, x, y);
}

void DrawHighlightedSpectrum(const fplotcv& plot, Graphics& g, const PlotOverlay& overlay) {
    if (overlay.highlighted != nullptr) {
        const int w = overlay.highlightWidth;
        UseCurvePen(g, kRed, w);
        // The pen hangs right of and below each point; moved back by half its width it covers
        // the spectrum's own curve in the cached picture.
        plot.ForEachSegment(*overlay.highlighted, plot.ItemToPlot, PlotRules::PenOffset(w),
                            [&g](int x1, int y1, int x2, int y2) { g.DrawLine(x1, y1, x2, y2); });
    }
    // The later overlays start from a 1-pixel pen, whether or not a highlight was drawn.
    UseThinAliasedPen(g);
}

void DrawElementLineMarks(const fplotcv& plot, Graphics& g, const PlotOverlay& overlay, int left,
                          int right, int top, int bottom, int nameBaseline) {
    if (overlay.elementLines.empty()) return;
    if (nameBaseline >= 0) UsePictureFont(plot, g);
    g.ForeColor = kElementGreen;
    const size_t count = overlay.elementLines.size();
    for (size_t i = 0; i < count; ++i) {
        const int px = plot.fx(overlay.elementLines[i]);
        if (px < left || px > right) continue;
        g.DrawLine(px, top, px, bottom);
        if (nameBaseline >= 0 && static_cast<qsizetype>(i) < overlay.elementNames.size()) {
            const QString& name = overlay.elementNames[static_cast<qsizetype>(i)];
            g.DrawString(name, CInt(px - g.StringWidth(name) / 2.0), nameBaseline);
        }
    }
}

void DrawZoomPreview(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                     const PlotOverlay& overlay) {
    if (!overlay.cursorShown) return;
    if (!plot.RangeFull && !plot.PreferredRange) return;
    const PlotRules::PreviewColumns columns =
        PlotRules::ZoomPreviewColumns(plot, overlay.cursorColumn, rect.left, rect.right);
    g.ForeColor = kRed;
    g.UseOldRenderer = true;
    for (const int y : PlotRules::ZoomPreviewDashRows(rect.top, rect.bottom)) {
        g.DrawLine(columns.left, y - 1, columns.left, y);
        g.DrawLine(columns.right, y - 1, columns.right, y);
    }
}

void DrawWindowFrames(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                      const PlotOverlay& overlay) {
    if (overlay.quantList.rows.empty()) return;
    // The frames are confined to the plot rectangle; a window reaching past the view loses its
    // side there.
    const std::unique_ptr<Graphics> cg =
        g.Clip(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cg->ForeColor = kFrameGreen;
    for (const WindowFrame& f : QuantOverlayRules::WindowFrames(plot, rect, overlay.quantList))
        cg->DrawRect(f.left, f.top, f.width, f.height);
}

void DrawExtremumMarkers(const fplotcv& plot, Graphics& g, const PlotOverlay& overlay) {
    UseSquarePen(g, 1);
    g.UseOldRenderer = false;
    for (const ExtremumMarker& m : overlay.markers) {
        const int px = plot.fx(m.energy);
        const int py = plot.fy(m.value);
        if (m.ringed) {
            // On white, so that it lies on top of the curves and of every plain marker.
            g.ForeColor = platform::kWhite;
            UseSquarePen(g, 2);
            g.FillOval(px - 10, py - 10, 21, 21);
            g.ForeColor = kRed;
            g.DrawOval(px - 10, py - 10, 21, 21);
            UseSquarePen(g, 1);
        }
        g.ForeColor = m.maximum ? kMaximumRed : kMinimumGreen;
        g.FillOval(px - 3, py - 3, 7, 7);
    }
}

void DrawWindowTrace(const fplotcv& plot, Graphics& g, const PlotOverlay& overlay) {
    if (overlay.highlighted == nullptr || !overlay.quantWindow) return;
    const int w = overlay.highlightWidth;
    UseCurvePen(g, kTraceMagenta, w);
    // Moved back by half the pen as the highlight is, so that the trace covers it exactly.
    plot.ForEachSegmentOver(*overlay.highlighted, plot.ItemToPlot, PlotRules::PenOffset(w),
                            overlay.quantWindow->lower, overlay.quantWindow->upper,
                            [&g](int x1, int y1, int x2, int y2) { g.DrawLine(x1, y1, x2, y2); });
}

void DrawBracketCursor(const fplotcv& plot, Graphics& g, const PlotRect& rect,
                       const PlotOverlay& overlay) {
    const int q = overlay.quantList.selected;
    if (!overlay.bracketShown || q < 0 || q >= static_cast<int>(overlay.quantList.rows.size()))
        return;
    const QuantWindowRow& row = overlay.quantList.rows[static_cast<size_t>(q)];
    const BracketCursor b =
        QuantOverlayRules::Bracket(plot, rect, overlay.cursorColumn, row.lower, row.upper);
    g.ForeColor = kBracketGreen;
    UseSquarePen(g, 3);
    g.DrawLine(b.x, b.top, b.x, b.bottom);
    g.DrawLine(b.x, b.top, b.x + b.tick, b.top);
    g.DrawLine(b.x, b.bottom, b.x + b.tick, b.bottom);
}

}  // namespace PlotOverlays
