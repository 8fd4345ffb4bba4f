/*
 * Builds the program's one shared menu bar on first use and keeps it in a function-local owner.
 * instance() creates the bar and fills it by running six builder functions in a fixed order: File,
 * Edit, Tools, Options, Window, Help. Each builder appends a menu title and then its items, giving
 * each item a parent Name, its own Name, a caption and an optional shortcut. Item() and
 * InstallHidingOnClose() both go through instance(), so the first call to either builds the bar.
 * destroyInstance() drops the bar, and the next use builds a fresh one with every check mark back
 * at its start state.
 */
#include "app/MenuBar1.h"

#include <QAction>
#include <QMainWindow>
#include <memory>

namespace {

using Kind = platform::MenuItem::Kind;

// The unique_ptr owns the bar, so destroyInstance() or program end deletes it. Returning it by
// reference lets instance() fill it in place and lets destroyInstance() reset it.
std::unique_ptr<platform::MenuBar>& Instance() {
    static std::unique_ptr<platform::MenuBar> bar;
    return bar;
}

// Menus appear in the order the builders run in instance(). Within a menu, items appear in the
// order of their Append calls. The items captioned "-" are the separators that VELMORA_MENU_ITEMS
// names.
void Untitled0(platform::MenuBar& bar) {  // File
    bar.AppendMenu("FileMenu", "&File");
    bar.Append("FileMenu", "FileSaveAsImage", "Save As Image", "Cmd+S");
    bar.Append("FileMenu", "UntitledSeparator1", "-");
    bar.Append("FileMenu", "FileClose", "Close", "Cmd+W");
    bar.Append("FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::Quit);
}

void Untitled1(platform::MenuBar& bar) {  // Edit
    bar.AppendMenu("EditMenu", "&Edit");
    bar.Append("EditMenu", "EditUndo", "&Undo", "Cmd+Z");
    bar.Append("EditMenu", "UntitledMenu0", "-");
    bar.Append("EditMenu", "EditClearAll", "Clear All Spectra", "Cmd+X");
}

void Untitled2(platform::MenuBar& bar) {  // Tools
    bar.AppendMenu("ToolsMenu", "Tools");
    bar.Append("ToolsMenu", "ToolsAllSpectra", "All Spectra", "Cmd+A");
    bar.Append("ToolsMenu", "ToolsNoSpectra", "No Spectra", "Cmd+Shift+A");
    bar.Append("ToolsMenu", "UntitledSeparator", "-");
    bar.Append("ToolsMenu", "ToolsNoElementLines", "No Element Lines", "Cmd+1");
    bar.Append("ToolsMenu", "ToolsStandardElementLines", "Some Element Lines", "Cmd+2");
    bar.Append("ToolsMenu", "ToolsAllElementLines", "All Element Lines", "Cmd+3");
    bar.Append("ToolsMenu", "ToolsPeriodicTable", "Periodic Table", "Cmd+4");
    bar.Append("ToolsMenu", "UntitledSeparator2", "-");
    bar.Append("ToolsMenu", "ToolsShowFullXRange", "Show Full X Range", "Cmd+F");
    bar.Append("ToolsMenu", "ToolsShowPreferredXRange", "Show Preferred X Range", "Cmd+D");
    bar.Append("ToolsMenu", "ToolsSetPreferredRange", "Set Preferred X Range...");
    bar.Append("ToolsMenu", "UntitledSeparator0", "-");
    bar.Append("ToolsMenu", "ToolsAddSelectedSpectra", "Add Selected Spectra");
    bar.Append("ToolsMenu", "ToolsAverageSelectedSpectra", "Average Selected Spectra",
               "Cmd+Shift+E");
    bar.Append("ToolsMenu", "ToolsExportSpectra", "Export Selected Spectra...");
}

void Untitled3(platform::MenuBar& bar) {  // Options
    bar.AppendMenu("OptionsMenu", "Options");
    bar.Append("OptionsMenu", "OptionsDoubleBuffering", "Double Buffering");
    // A Submenu item is itself a parent: the next three Appends name "OptionsSavitzkyGolay" as
    // their parent, so the three variants land inside it rather than in Options.
    bar.Append("OptionsMenu", "OptionsSavitzkyGolay", "Savitzky-Golay", QString(), Kind::Submenu);
    bar.Append("OptionsSavitzkyGolay", "menuSGused", "As Actually Used In Vendor Software");
    bar.Append("OptionsSavitzkyGolay", "menuSGmanual", "As Stated in Vendor Manual");
    // Enabled like its two siblings, so that all three variants can be chosen.
    bar.Append("OptionsSavitzkyGolay", "menuSGpreferred", "Author Preferred");
    bar.Append("OptionsMenu", "UntitledSeparator4", "-");
    bar.Append("OptionsMenu", "ToolsSG7Smooth", "SG7 Smoothing");
    bar.Append("OptionsMenu", "ToolsAlwaysShowLine", "Always Show Line");
    bar.Append("OptionsMenu", "UntitledSeparator5", "-");
    // As with the Savitzky-Golay submenu, the three line-width items that follow take this item's
    // Name as their parent.
    bar.Append("OptionsMenu", "OptionsHighlightLineWidth", "Highlight Spectrum", QString(),
               Kind::Submenu);
    bar.Append("OptionsHighlightLineWidth", "HighlightLineWidth1", "Line Width 1");
    bar.Append("OptionsHighlightLineWidth", "HighlightLineWidth2", "Line Width 2");
    bar.Append("OptionsHighlightLineWidth", "HighlightLineWidth3", "Line Width 3");
    bar.Append("OptionsMenu", "UntitledSeparator6", "-");
    bar.Append("OptionsMenu", "OptionsSingleSpectrum", "Single Spectrum Mode");
}

void Untitled5(platform::MenuBar& bar) {  // Window
    bar.AppendMenu("WindowMenu", "Window");
    bar.Append("WindowMenu", "WindowAnalysisAreas", "Analysis Areas");
    bar.Append("WindowMenu", "WindowResults", "Quantification");
    bar.Append("WindowMenu", "UntitledSeparator3", "-");
    bar.Append("WindowMenu", "WindowMinSize", "Min Size");
    bar.Append("WindowMenu", "WindowStdSize", "Std Size");
}

void Untitled7(platform::MenuBar& bar) {  // Help
    bar.AppendMenu("HelpMenu", "Help");
    // The About item of the application's own menu where the platform has one.
    bar.Append("HelpMenu", "HelpAboutVelmora", "About Velmora")
        ->action()
        ->setMenuRole(QAction::AboutRole);
    bar.Append("HelpMenu", "UntitledItem", "Untitled");
}

}  // namespace

// The builders all run before the pointer is returned, so no caller ever sees a half-built bar. A
// lookup by Name made before the bar is built cannot miss an item because of that.
platform::MenuBar* MenuBar1::instance() {
    std::unique_ptr<platform::MenuBar>& bar = Instance();
    if (!bar) {
        bar = std::make_unique<platform::MenuBar>();
        Untitled0(*bar);
        Untitled1(*bar);
        Untitled2(*bar);
        Untitled3(*bar);
        Untitled5(*bar);
        Untitled7(*bar);
    }
    return bar.get();
}

void MenuBar1::destroyInstance() {
    Instance().reset();
}

// Looking up any item builds the whole bar first if it does not exist yet.
platform::MenuItem* MenuBar1::Item(const QString& name) {
    return instance()->Item(name);
}

// The bar is installed first, and then a FileClose handler is registered for this window alone.
// Close therefore hides only the window it was chosen in. Because the window is hidden and not
// deleted, it keeps its controls and their state for when it is shown again.
void MenuBar1::InstallHidingOnClose(QMainWindow* window) {
    instance()->InstallIn(window);
    instance()->AddWindowHandler(window, QStringLiteral("FileClose"), [window] {
        window->hide();
        return false;
    });
}
