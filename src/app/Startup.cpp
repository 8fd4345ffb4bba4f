// Start-up: the fixed order of steps that ends in the event loop.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include "analysisareas/AnalysisAreas.h"
#include "analysisareas/WindowSelectColor.h"
#include "app/AboutBox.h"
#include "app/App.h"
#include "app/LoadProgress.h"
#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Messages.h"
#include "platform/WindowMenus.h"
#include "plots/fplotcv.h"
#include "quant/QuantWindow.h"
#include "spectra/AverageWindow.h"
#include "spectra/FileTypes.h"
#include "spectra/GlobalHere.h"

namespace {

// For the end-to-end test only: with VELMORA_TEST_SNAPSHOT naming a folder, the program writes a
// picture of its main window ("window.png") and the rows of its spectra list ("spectra.txt")
// there once it is up and has loaded its documents, then quits. Nothing of it is visible to a
// user; without the variable nothing happens.
void WriteTestSnapshotWhenShown(int attemptsLeft) {
    const QString folder = qEnvironmentVariable("VELMORA_TEST_SNAPSHOT");
    if (folder.isEmpty()) return;
    PlotWindow* window = PlotWindow::existing();
    const bool shown = window != nullptr && window->windowHandle() != nullptr &&
                       window->windowHandle()->isExposed();
    if (!shown && attemptsLeft > 0) {
        QTimer::singleShot(50, [attemptsLeft] { WriteTestSnapshotWhenShown(attemptsLeft - 1); });
        return;
    }
    if (window != nullptr) {
        window->grab().save(QDir(folder).filePath(QStringLiteral("window.png")));
        QFile list(QDir(folder).filePath(QStringLiteral("spectra.txt")));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text)) {
            for (int row = 0; row < window->LB->ListCount(); ++row) {
                list.write(window->LB->List(row).toUtf8() + '\n');
            }
        }
    }
    platform::Quit(0);
}

}  // namespace

void ReleaseApplication() {
    AboutBox::destroyInstance();
    AverageWindow::destroyInstance();
    LoadProgress::destroyInstance();
    AnalysisAreas::destroyInstance();
    WindowSelectColor::destroyInstance();
    PeriodicTable::destroyInstance();
    QuantWindow::destroyInstance();
    PlotWindow::destroyInstance();
    App::destroyInstance();
    MenuBar1::destroyInstance();
    platform::SetMenuBarInstaller(nullptr);
    PeriodicTable::SetSelectionListener(nullptr);
    QuantWindow::SetListsReader(nullptr);
    GlobalHere::reset();
}

App* CreateApplication() {
    FileTypes_Image::_Initialize();
    FileTypes2::_Initialize();
    // The windows of the other subsystems get the shared menu bar, File > Close hiding them.
    platform::SetMenuBarInstaller(&MenuBar1::InstallHidingOnClose);
    // The periodic table's selection: the plots mark its lines while an element is pressed.
    PeriodicTable::SetSelectionListener([](bool anyPressed) {
        PlotWindow* window = PlotWindow::instance();
        window->ShowElementLines = anyPressed;
        window->rawplot->Refresh();
        window->diffplot->Refresh();
    });
    // The results window reads the main window's two lists.
    QuantWindow::SetListsReader([] { return PlotWindow::instance()->QuantListsNow(); });
    App* app = App::_NewAppInstance();
    app->_ApplicationAddMenuHandlers();
    PlotWindow::instance();
    return app;
}

int VelmoraMain(const QStringList& documents) {
    platform::ClearQuitRequest();
    App* app = CreateApplication();
    // A condition the program cannot go on from, met while the main window opened (a broken
    // Auger line table), has shown its message: the program ends before any window is shown.
    int exitCode = 0;
    if (platform::QuitRequested(&exitCode)) {
        ReleaseApplication();
        return exitCode;
    }

    // The application's Open event comes once the event loop runs; the documents named at start
    // follow it, each as a batch of its own.
    QTimer::singleShot(0, app, [app, documents] {
        app->Event_Open();
        app->OpenDocuments(documents);
        WriteTestSnapshotWhenShown(100);
    });
    exitCode = QApplication::exec();
    ReleaseApplication();
    return exitCode;
}
