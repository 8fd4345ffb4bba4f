#pragma once
// The application object: the start state of the options, the program's identity texts, menu
// enabling by state, ".spe" documents handed over by the desktop shell, whether the application
// is the active one, and one handler per menu item Name.

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/Menus.h"

// The menu items the application handles, in registration order.
// clang-format off
#define VELMORA_APP_HANDLERS(X)                                                                    \
    X(EditClear) X(ToolsPeriodicTable) X(ToolsAllSpectra) X(ToolsNoSpectra) X(ToolsSG7Smooth)      \
    X(ToolsShowFullXRange) X(ToolsAllElementLines) X(ToolsStandardElementLines)                    \
    X(ToolsNoElementLines) X(FileSaveAsImage) X(ToolsSetPreferredRange)                            \
    X(ToolsShowPreferredXRange) X(WindowMinSize) X(WindowStdSize) X(EditClearAll)                  \
    X(ToolsAlwaysShowLine) X(WindowAnalysisAreas) X(OptionsDoubleBuffering) X(menuSGmanual)        \
    X(menuSGused) X(ToolsAddSelectedSpectra) X(ToolsAverageSelectedSpectra) X(HelpAboutVelmora)    \
    X(ToolsExportSpectra) X(HighlightLineWidth1) X(HighlightLineWidth2) X(HighlightLineWidth3)     \
    X(menuSGpreferred) X(WindowResults) X(OptionsSingleSpectrum)
// clang-format on

class App : public QObject {
    Q_OBJECT
public:
    // The application object; nullptr before _NewAppInstance.
    static App* instance();
    // Creates the application object with the shared menu bar and registers it.
    static App* _NewAppInstance();
    // Releases it (program end, tests).
    static void destroyInstance();

    ~App() override;

    // True while the application is the active one.
    bool IsActive = false;

    platform::MenuBar* MenuBar() const;

    // Registers one handler per menu item Name.
    void _ApplicationAddMenuHandlers();

    void Event_Open();
    void Event_EnableMenuItems();
    void Event_OpenDocument(const QString& path);
    // Documents handed over together (those named on the command line), as one Open Document
    // event each: every ".spe" one a batch of its own, in order, the plots rebuilt once after
    // the last.
    void OpenDocuments(const QStringList& paths);
    void Event_Activate();
    void Event_Deactivate();

#define VELMORA_DECLARE_HANDLER(name) bool _##name##_Action();
    VELMORA_APP_HANDLERS(VELMORA_DECLARE_HANDLER)
#undef VELMORA_DECLARE_HANDLER

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App();
    void applicationStateChanged(Qt::ApplicationState state);

    bool opened_ = false;
    QStringList waitingDocuments_;
};

// The start-up steps before the event loop: file types, application object, menu handlers and
// main window. Returns the application object. A QApplication must exist.
App* CreateApplication();

// Start-up: file types, application object, menu handlers, main window, event loop; then
// Event_Open and the ".spe" documents among the arguments, each as a batch of its own. Returns
// the event loop's exit code. A QApplication must exist.
int VelmoraMain(const QStringList& documents);

// Releases every window, the application object, the menu bar and the program-wide data: the
// end of the program, and a clean start for each test.
void ReleaseApplication();
