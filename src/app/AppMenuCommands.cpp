// The application's menu handlers, one per item Name. Commands whose behaviour is not part of
// the program yet do nothing; each returns what its finished form returns.

#include "app/App.h"
#include "app/PlotWindow.h"

bool App::_EditClear_Action() {
    return false;
}

bool App::_ToolsPeriodicTable_Action() {
    return false;
}

bool App::_ToolsAllSpectra_Action() {
    PlotWindow::instance()->SelectAllSpectra();
    return false;
}

bool App::_ToolsNoSpectra_Action() {
    PlotWindow::instance()->SelectNoSpectra();
    return false;
}

bool App::_ToolsSG7Smooth_Action() {
    return false;
}

bool App::_ToolsShowFullXRange_Action() {
    PlotWindow::instance()->ShowFullXRange();
    return false;
}

bool App::_ToolsAllElementLines_Action() {
    return false;
}

bool App::_ToolsStandardElementLines_Action() {
    return false;
}

bool App::_ToolsNoElementLines_Action() {
    return false;
}

bool App::_FileSaveAsImage_Action() {
    return false;
}

bool App::_ToolsSetPreferredRange_Action() {
    return false;
}

bool App::_ToolsShowPreferredXRange_Action() {
    PlotWindow::instance()->ShowPreferredXRange();
    return false;
}

bool App::_WindowMinSize_Action() {
    return false;
}

bool App::_WindowStdSize_Action() {
    return false;
}

bool App::_EditClearAll_Action() {
    PlotWindow::instance()->DeleteAllSpectra();
    return false;
}

bool App::_ToolsAlwaysShowLine_Action() {
    return false;
}

bool App::_WindowAnalysisAreas_Action() {
    return false;
}

bool App::_OptionsDoubleBuffering_Action() {
    return false;
}

bool App::_menuSGmanual_Action() {
    return false;
}

bool App::_menuSGused_Action() {
    return false;
}

bool App::_ToolsAddSelectedSpectra_Action() {
    return false;
}

bool App::_ToolsAverageSelectedSpectra_Action() {
    return false;
}

bool App::_HelpAboutVelmora_Action() {
    return false;
}

bool App::_ToolsExportSpectra_Action() {
    return false;
}

bool App::_HighlightLineWidth1_Action() {
    return false;
}

bool App::_HighlightLineWidth2_Action() {
    return false;
}

bool App::_HighlightLineWidth3_Action() {
    return false;
}

bool App::_menuSGpreferred_Action() {
    return false;
}

bool App::_WindowResults_Action() {
    return false;
}

bool App::_OptionsSingleSpectrum_Action() {
    return true;
}
