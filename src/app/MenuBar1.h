#pragma once
// The program's one menu bar: every menu, item, caption and shortcut, built once and shared by
// the application and every window with a menu bar. Options are the check marks of its items.

#include "platform/Menus.h"

// Every item Name, in building order (titles, submenus and separators included). Used to give
// windows one accessor per item.
// clang-format off
#define VELMORA_MENU_ITEMS(X)                                                                     \
    X(FileMenu) X(FileSaveAsImage) X(UntitledSeparator1) X(FileClose) X(FileQuit)                 \
    X(EditMenu) X(EditUndo) X(UntitledMenu0) X(EditClearAll)                                      \
    X(ToolsMenu) X(ToolsAllSpectra) X(ToolsNoSpectra) X(UntitledSeparator)                        \
    X(ToolsNoElementLines) X(ToolsStandardElementLines) X(ToolsAllElementLines)                   \
    X(ToolsPeriodicTable) X(UntitledSeparator2) X(ToolsShowFullXRange)                            \
    X(ToolsShowPreferredXRange) X(ToolsSetPreferredRange) X(UntitledSeparator0)                   \
    X(ToolsAddSelectedSpectra) X(ToolsAverageSelectedSpectra) X(ToolsExportSpectra)               \
    X(OptionsMenu) X(OptionsDoubleBuffering) X(OptionsSavitzkyGolay) X(menuSGused)                \
    X(menuSGmanual) X(menuSGpreferred) X(UntitledSeparator4) X(ToolsSG7Smooth)                    \
    X(ToolsAlwaysShowLine) X(UntitledSeparator5) X(OptionsHighlightLineWidth)                     \
    X(HighlightLineWidth1) X(HighlightLineWidth2) X(HighlightLineWidth3) X(UntitledSeparator6)    \
    X(OptionsSingleSpectrum)                                                                      \
    X(WindowMenu) X(WindowAnalysisAreas) X(WindowResults) X(UntitledSeparator3) X(WindowMinSize)  \
    X(WindowStdSize)                                                                              \
    X(HelpMenu) X(HelpAboutVelmora) X(UntitledItem)
// clang-format on

class MenuBar1 {
public:
    // The menu bar, built with every menu on first use.
    static platform::MenuBar* instance();
    // Releases the menu bar (program end, tests); the next use builds a new one.
    static void destroyInstance();
    // The item of that Name; nullptr when none.
    static platform::MenuItem* Item(const QString& name);
    // Gives a window the shared menu bar and its one menu handler: File > Close hides it (it is
    // not destroyed and keeps its state).
    static void InstallHidingOnClose(QMainWindow* window);
};
