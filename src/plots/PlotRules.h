#pragma once
// The rules by which the main window's plot handlers decide where the mouse counts and where the
// overlays stand: pure arithmetic on a plot's geometry, shared by both plots.

#include <QString>
#include <optional>
#include <vector>

class PlotModel;

// The plot rectangle as the paint events give it: left and top are its first column and row,
// right and bottom lie one past its last ones.
struct PlotRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

namespace PlotRules {

// Tracking area of a plot: the plot rectangle's columns from the canvas' top edge down to the
// rectangle's last row (the top margin counts as inside).
bool InTrackingArea(const PlotModel& plot, int canvasWidth, int canvasHeight, int x, int y);
// Click area: the plot rectangle itself.
bool InClickArea(const PlotModel& plot, int canvasWidth, int canvasHeight, int x, int y);

// The clicked energy in whole eV from a pixel column of the plot.
int ClickedEnergy(const PlotModel& plot, int column);

// Pixel columns of the two dashed lines of the zoom preview for the cursor at column `cursor`,
// with x1 and x2 the plot rectangle's left and right (x2 one past the last column).
struct PreviewColumns {
    int left = 0;
    int right = 0;
};
PreviewColumns ZoomPreviewColumns(const PlotModel& plot, int cursor, int x1, int x2);
// The lower rows of the preview's two-row dashes: y1 + 6, y1 + 14, ... up to y2 - 2.
std::vector<int> ZoomPreviewDashRows(int y1, int y2);

// Shift of every point of a line drawn with a square pen of this width, up and left, so that the
// pen, which hangs right and down of its coordinate, straddles the one-pixel curve.
inline double PenOffset(int penWidth) {
    return penWidth / 2.0 - 0.5;
}

// The cursor energy readout: the energy under the column, rounded to whole eV.
QString ReadoutText(const PlotModel& plot, int column);

// An end of the Preferred range as typed: read as a number (0 when it is none), kept on the
// energy axis 0..3501, whole eV.
int PreferredEndFromText(const QString& text);

// The two ends of the Preferred range as the range dialog hands them back: a fixed energy in
// whole eV, or none for "Auto".
struct PreferredEnds {
    std::optional<int> min;
    std::optional<int> max;
};
// Writes the ends into a plot's Preferred settings. An automatic end keeps its stored value,
// unused until the end is fixed again.
void SetPreferredEnds(PlotModel& plot, const PreferredEnds& ends);

}  // namespace PlotRules
