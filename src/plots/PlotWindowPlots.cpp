// The main window's handlers of its two plots and of the Shift-key timer.

#include "app/PlotWindow.h"
#include "plots/fplotcv.h"

void PlotWindow::rawplot_Open() {
    rawplot->SpaceBottom = 25;
    rawplot->SpaceTop = 30;
    rawplot->Ylabel = QStringLiteral("E N(E)   [sg7]");
}

void PlotWindow::rawplot_MouseExit() {}

void PlotWindow::rawplot_MouseMove(int /*x*/, int /*y*/) {}

void PlotWindow::rawplot_PaintForeground(platform::Graphics& /*g*/, int /*left*/, int /*right*/,
                                         int /*top*/, int /*bottom*/) {}

bool PlotWindow::rawplot_MouseDown(int /*x*/, int /*y*/) { return false; }

void PlotWindow::rawplot_PaintBackground(platform::Graphics& /*g*/, int /*left*/, int /*right*/,
                                         int /*top*/, int /*bottom*/) {}

void PlotWindow::rawplot_PaintNoDataDefault(platform::Graphics& /*g*/) {}

void PlotWindow::diffplot_Open() {
    diffplot->SpaceTop = 5;
    diffplot->Xlabel = QStringLiteral("Electron Energy [eV]");
    diffplot->Ylabel = QStringLiteral("dE N(E)/dE");
}

void PlotWindow::diffplot_PaintForeground(platform::Graphics& /*g*/, int /*left*/, int /*right*/,
                                          int /*top*/, int /*bottom*/) {}

void PlotWindow::diffplot_MouseExit() {}

bool PlotWindow::diffplot_MouseDown(int /*x*/, int /*y*/) { return false; }

void PlotWindow::diffplot_MouseMove(int /*x*/, int /*y*/) {}

void PlotWindow::diffplot_PaintBackground(platform::Graphics& /*g*/, int /*left*/, int /*right*/,
                                          int /*top*/, int /*bottom*/) {}

void PlotWindow::TimerShiftKey_Action() {}
