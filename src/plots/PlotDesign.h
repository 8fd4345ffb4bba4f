#pragma once
// The main window's two plots as designed: their margins and axis titles, and the texts the plots
// show. The main window applies them when its plots open; the benchmark builds its plots with the
// same design.

#include <QString>

class PlotModel;

namespace PlotDesign {

// The hint an empty upper plot shows.
inline const QString kEmptyPlotHint = QStringLiteral(">> Drag Auger '.spe' Files Here. <<");
inline const QString kLowerPlotXTitle = QStringLiteral("Electron Energy [eV]");
inline const QString kLowerPlotYTitle = QStringLiteral("dE N(E)/dE");
// The report of a selected quantification window whose upper bound is not above its lower one.
inline const QString kWindowOrderError =
    QStringLiteral("lower>=upper error in PaintForeground of diffplot");

// The upper plot's axis title for the counts (smoothed false) or for their smoothing.
QString UpperPlotTitle(bool smoothed);

// The upper plot (rawplot): 30 pixels above and 25 below the plot rectangle, the title of the
// smoothed counts.
void SetUpUpperPlot(PlotModel& plot);
// The lower plot (diffplot): 5 pixels above the plot rectangle, the energy and derivative titles.
void SetUpLowerPlot(PlotModel& plot);

}  // namespace PlotDesign
