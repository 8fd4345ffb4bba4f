/*
 * Fills in the two plots' margins and axis titles; only the upper plot's title depends on
 * smoothing, and it starts out as the smoothed one.
 */
#include "plots/PlotDesign.h"

#include "plots/PlotModel.h"

namespace PlotDesign {

QString UpperPlotTitle(bool smoothed) {
    return smoothed ? QStringLiteral("E N(E)   [sg7]") : QStringLiteral("E N(E)");
}

void SetUpUpperPlot(PlotModel& plot) {
    plot.SpaceBottom = 25;
    plot.SpaceTop = 30;
    plot.Ylabel = UpperPlotTitle(true);
}

void SetUpLowerPlot(PlotModel& plot) {
    plot.SpaceTop = 5;
    plot.Xlabel = kLowerPlotXTitle;
    plot.Ylabel = kLowerPlotYTitle;
}

}  // namespace PlotDesign
