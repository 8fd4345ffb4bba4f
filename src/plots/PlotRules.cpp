/*
 * Pure arithmetic on a PlotModel's margins and its pixel-to-energy maps xf and fx: hit tests for
 * the tracking and click areas, the clicked energy and cursor readout, the zoom preview's dash
 * columns and rows, and the Preferred range ends. Only SetPreferredEnds writes to the model; the
 * other functions only read it.
 */
#include "plots/PlotRules.h"

#include <algorithm>

#include "platform/Numbers.h"
#include "plots/PlotModel.h"
#include "spectra/classPlotData.h"

namespace PlotRules {

bool InTrackingArea(const PlotModel& plot, int canvasWidth, int canvasHeight, int x, int y) {
    // No lower bound on y, so the top margin counts as inside; the right column canvasWidth -
    // SpaceRight is excluded.
    return plot.SpaceLeft <= x && x < canvasWidth - plot.SpaceRight &&
           y < canvasHeight - plot.SpaceBottom;
}

bool InClickArea(const PlotModel& plot, int canvasWidth, int canvasHeight, int x, int y) {
    return plot.SpaceLeft <= x && x < canvasWidth - plot.SpaceRight && plot.SpaceTop <= y &&
           y < canvasHeight - plot.SpaceBottom;
}

int ClickedEnergy(const PlotModel& plot, int column) {
    return platform::CInt(plot.xf(column));
}

PreviewColumns ZoomPreviewColumns(const PlotModel& plot, int cursor, int x1, int x2) {
    // The preview keeps to the view's ends, where the zoom itself keeps to the data's.
    const long long h = ZoomHalfWidthOfPlot(x2 - x1);
    const ZoomWindow zoom = ZoomWindowAround(ClickedEnergy(plot, cursor), h, plot.MinX, plot.MaxX);
    PreviewColumns columns;
    // Clamped to x1..x2, so a zoom window reaching past the view draws its dash at the rectangle's
    // edge.
    columns.left = std::max(x1, plot.fx(static_cast<double>(zoom.lo)));
    columns.right = std::min(x2, plot.fx(static_cast<double>(zoom.hi)));
    return columns;
}

std::vector<int> ZoomPreviewDashRows(int y1, int y2) {
    std::vector<int> rows;
    // Counted in long long so that y2 - 2 and the step of 8 cannot overflow int; with y1 = 10 and
    // y2 = 30 the rows are 16 and 24.
    for (long long y = static_cast<long long>(y1) + 6; y <= static_cast<long long>(y2) - 2; y += 8)
        rows.push_back(static_cast<int>(y));
    return rows;
}

QString ReadoutText(const PlotModel& plot, int column) {
    return platform::Str(platform::Round(plot.xf(column)));
}

int PreferredEndFromText(const QString& text) {
    const double v = std::clamp(platform::Val(text), static_cast<double>(kMinEnergy),
                                static_cast<double>(kMaxEnergy));
    return platform::CInt(v);
}

void SetPreferredEnds(PlotModel& plot, const PreferredEnds& ends) {
    if (ends.min) {
        plot.PreferredMinValue = *ends.min;
        plot.PreferredMinAuto = false;
    } else {
        plot.PreferredMinAuto = true;
    }
    if (ends.max) {
        plot.PreferredMaxValue = *ends.max;
        plot.PreferredMaxAuto = false;
    } else {
        plot.PreferredMaxAuto = true;
    }
}

}  // namespace PlotRules
