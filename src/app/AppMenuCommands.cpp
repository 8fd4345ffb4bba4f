// The application's menu handlers, one per item Name. Most forward to an operation of a window;
// the option switches keep their state in the check marks of their items, which the code that
// applies an option reads whenever it runs.

#include "analysisareas/AnalysisAreas.h"
#include "app/AboutBox.h"
#include "app/App.h"
#include "app/MainWindowSnapshot.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/WindowPlacement.h"
#include "plots/PlotDesign.h"
#include "plots/SetRangeWindow.h"
#include "plots/fplotcv.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/NewOutputFile.h"
#include "spectra/SpeReader.h"

namespace {

platform::MenuItem* Item(const char* name) {
    return MenuBar1::Item(QString::fromLatin1(name));
}

// Checks the chosen one of a group of items and unchecks the others.
void CheckOnly(platform::MenuItem* chosen, std::initializer_list<const char*> group) {
    for (const char* name : group) {
        platform::MenuItem* item = Item(name);
        item->setChecked(item == chosen);
    }
}

// The three Savitzky-Golay variants: the chosen one is checked, then the switch is announced.
// Choosing the variant that is already checked does nothing.
void ChooseSgVariant(const char* name, const QString& explanation) {
    platform::MenuItem* chosen = Item(name);
    if (chosen->Checked()) return;
    CheckOnly(chosen, {"menuSGused", "menuSGmanual", "menuSGpreferred"});
    platform::Notice(QStringLiteral("Switching Savitzky-Golay algorithm."), explanation);
}

void ChooseHighlightLineWidth(int width, const char* name) {
    PlotWindow* window = PlotWindow::instance();
    window->HighlightLineWidth = width;
    CheckOnly(Item(name), {"HighlightLineWidth1", "HighlightLineWidth2", "HighlightLineWidth3"});
    window->diffplot->Refresh();
    window->rawplot->Refresh();
}

}  // namespace

// ---- Forwarding commands ---------------------------------------------------------------------

bool App::_EditClear_Action() {
    return false;
}

bool App::_ToolsPeriodicTable_Action() {
    platform::ShowInFront(PeriodicTable::instance());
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

bool App::_ToolsShowFullXRange_Action() {
    PlotWindow::instance()->ShowFullXRange();
    return false;
}

bool App::_ToolsAllElementLines_Action() {
    PeriodicTable::instance()->ElementsShowAll();
    return false;
}

bool App::_ToolsStandardElementLines_Action() {
    PeriodicTable::instance()->ElementsShowSome();
    return false;
}

bool App::_ToolsNoElementLines_Action() {
    PeriodicTable::instance()->ElementsShowNone();
    return false;
}

bool App::_ToolsSetPreferredRange_Action() {
    PlotWindow::instance()->PreferredRangeDialog()->Show();
    return false;
}

bool App::_ToolsShowPreferredXRange_Action() {
    PlotWindow::instance()->ShowPreferredXRange();
    return false;
}

bool App::_EditClearAll_Action() {
    PlotWindow::instance()->DeleteAllSpectra();
    return false;
}

bool App::_WindowAnalysisAreas_Action() {
    AnalysisAreas* areas = AnalysisAreas::instance();
    platform::ShowInFront(areas);
    areas->UpdateAnalysisAreas(PlotWindow::instance()->CurrentSpatialData());
    return false;
}

bool App::_ToolsAddSelectedSpectra_Action() {
    PlotWindow::instance()->AddOrAverageSelectedSpectra(false);
    return false;
}

bool App::_ToolsAverageSelectedSpectra_Action() {
    PlotWindow::instance()->AddOrAverageSelectedSpectra(true);
    return false;
}

bool App::_ToolsExportSpectra_Action() {
    PlotWindow::instance()->ExportSelectedSpectra();
    return false;
}

bool App::_HelpAboutVelmora_Action() {
    // Modal to the application, but the handler does not wait for it.
    AboutBox::instance()->show();
    return false;
}

bool App::_WindowResults_Action() {
    platform::ShowInFront(QuantWindow::instance());
    return false;
}

// ---- The main window as a PNG picture on the Desktop -----------------------------------------

bool App::_FileSaveAsImage_Action() {
    PlotWindow* window = PlotWindow::instance();
    const QByteArray png = platform::PngBytes(MainWindowSnapshot(*window));

    QString base = window->GetNameOfFirstSelectedSpectrum();
    if (base.isEmpty()) base = QStringLiteral("AugerSpectra");
    SaveNewPngOnDesktop(png, GlobalUniversal::CleanString(base, true) + QStringLiteral(".png"));
    return false;
}

// ---- Option switches ---------------------------------------------------------------------------

bool App::_OptionsDoubleBuffering_Action() {
    platform::MenuItem* item = Item("OptionsDoubleBuffering");
    const bool on = !item->Checked();
    if (on) {
        platform::Notice(QStringLiteral("Turning on double buffering."),
                         QStringLiteral("This 'may' help with some flickering on Windows "
                                        "computers. Applies immediately."));
    } else {
        platform::Notice(QStringLiteral("Turning off double buffering."),
                         QStringLiteral("Applies immediately."));
    }
    item->setChecked(on);
    // The window paints its white background colour while double buffering is on; the plots read
    // the check mark at their next paint.
    PlotWindow::instance()->setHasBackColor(on);
    return false;
}

bool App::_menuSGused_Action() {
    ChooseSgVariant("menuSGused",
                    QStringLiteral("This is the Savitzky-Golay algorithm actually used in the "
                                   "vendor software. Applies only to newly opened spectra."));
    return false;
}

bool App::_menuSGmanual_Action() {
    ChooseSgVariant("menuSGmanual",
                    QStringLiteral("This is the Savitzky-Golay algorithm described in the vendor "
                                   "manual. Applies only to newly opened spectra."));
    return false;
}

bool App::_menuSGpreferred_Action() {
    ChooseSgVariant("menuSGpreferred",
                    QStringLiteral("This is my preferred Savitzky-Golay algorithm. Applies only "
                                   "to newly opened spectra."));
    return false;
}

bool App::_ToolsSG7Smooth_Action() {
    platform::MenuItem* item = Item("ToolsSG7Smooth");
    fplotcv* rawplot = PlotWindow::instance()->rawplot;
    const bool smoothed = !item->Checked();
    item->setChecked(smoothed);
    rawplot->ItemToPlot = smoothed ? 1 : 0;
    rawplot->Ylabel = PlotDesign::UpperPlotTitle(smoothed);
    // The envelope belongs to the row shown: raw counts reach beyond their smoothing.
    rawplot->GetValuesMaxMin();
    rawplot->RedrawDataAndFrame();
    return false;
}

bool App::_ToolsAlwaysShowLine_Action() {
    platform::MenuItem* item = Item("ToolsAlwaysShowLine");
    item->setChecked(!item->Checked());
    return false;
}

bool App::_HighlightLineWidth1_Action() {
    ChooseHighlightLineWidth(1, "HighlightLineWidth1");
    return false;
}

bool App::_HighlightLineWidth2_Action() {
    ChooseHighlightLineWidth(2, "HighlightLineWidth2");
    return false;
}

bool App::_HighlightLineWidth3_Action() {
    ChooseHighlightLineWidth(3, "HighlightLineWidth3");
    return false;
}

bool App::_OptionsSingleSpectrum_Action() {
    platform::MenuItem* item = Item("OptionsSingleSpectrum");
    if (item->Checked()) {
        item->setChecked(false);
    } else if (platform::NoticeOkCancel(
                   QStringLiteral("Enable Single Spectrum Mode"),
                   QStringLiteral("In this mode all previously loaded spectra are automatically "
                                  "closed whenever new spectra are opened."))) {
        item->setChecked(true);
    }
    return true;
}

// ---- Window size -------------------------------------------------------------------------------

bool App::_WindowMinSize_Action() {
    PlotWindow* window = PlotWindow::instance();
    window->setContentSize(window->MinWidth(), window->MinHeight());
    return false;
}

bool App::_WindowStdSize_Action() {
    PlotWindow* window = PlotWindow::instance();
    window->setContentSize(1300, 850);
    window->setLeft(0);
    // Twice the usable area's top clears a menu bar at the top of the screen and leaves room for
    // the title bar; where the window's own frame and menu bar need more, it goes just as low.
    const int wanted = 2 * platform::MainScreenAvailableArea().top();
    window->setTop(platform::ContentTopOnScreen(wanted, window, window->Content()));
    return false;
}
