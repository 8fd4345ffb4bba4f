/*
 * Holds the application object: a single App that installs the menu-enabling rule and the menu
 * handlers, follows the application becoming active or inactive, and turns file-open events into
 * spectrum loads. Event_Open must run before documents are loaded. Paths handed over earlier wait
 * in waitingDocuments_ until it sets opened_. Menu enabling reads the loaded spectra and the plot
 * window's lists each time the menu bar asks.
 */
#include "app/App.h"

#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QPointer>
#include <vector>

#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "spectra/FileTypes.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"

namespace {

QPointer<App>& Instance() {
    // A QPointer resets itself when the App is deleted, so instance() returns null after
    // destruction instead of a dangling pointer.
    static QPointer<App> app;
    return app;
}

// The 14 items that need at least one loaded spectrum.
const char* const kNeedSpectra[] = {
    "ToolsAddSelectedSpectra",   "ToolsAverageSelectedSpectra",
    "ToolsExportSpectra",        "ToolsAllElementLines",
    "ToolsStandardElementLines", "ToolsNoElementLines",
    "ToolsShowFullXRange",       "ToolsShowPreferredXRange",
    "ToolsSetPreferredRange",    "ToolsPeriodicTable",
    "ToolsAllSpectra",           "ToolsNoSpectra",
    "WindowAnalysisAreas",       "EditClearAll",
};

}  // namespace

App* App::instance() {
    return Instance();
}

App* App::_NewAppInstance() {
    // Creates the App only once; later calls return the existing object.
    if (!Instance()) Instance() = new App;
    return Instance();
}

void App::destroyInstance() {
    // Deleting through the pointer's data is harmless when no App exists.
    delete Instance().data();
    Instance() = nullptr;
}

App::App() {
    platform::MenuBar* bar = MenuBar1::instance();
    // The menu bar calls this rule to decide which items are enabled; the destructor removes it
    // again.
    bar->SetEnableMenuItems([this] { Event_EnableMenuItems(); });
    if (qGuiApp != nullptr) {
        // The filter on the application object is what catches FileOpen events in eventFilter.
        qGuiApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &App::applicationStateChanged);
        // Made while the application is already in front (not at start-up): it starts active.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive) Event_Activate();
    }
}

App::~App() {
    if (qGuiApp != nullptr) qGuiApp->removeEventFilter(this);
    // The rule reads this object; a menu bar that outlives it falls back to automatic enabling.
    MenuBar1::instance()->SetEnableMenuItems(nullptr);
}

platform::MenuBar* App::MenuBar() const {
    return MenuBar1::instance();
}

void App::_ApplicationAddMenuHandlers() {
    platform::MenuBar* bar = MenuBar();
// An X-macro: VELMORA_APP_HANDLERS applies this to every handler name, registering the name as
// text with a lambda that calls the matching _name_Action member.
#define VELMORA_REGISTER_HANDLER(name) \
    bar->AddAppHandler(QStringLiteral(#name), [this] { return _##name##_Action(); });
    VELMORA_APP_HANDLERS(VELMORA_REGISTER_HANDLER)
#undef VELMORA_REGISTER_HANDLER
}

void App::Event_Open() {
    PlotWindow* window = PlotWindow::instance();
    window->show();
    // Starts with the SG7 smoothing item and the SG-used item checked, and the highlight width at
    // 2 with its menu item checked, so menu state and window state agree.
    MenuBar1::Item(QStringLiteral("ToolsSG7Smooth"))->setChecked(true);
    MenuBar1::Item(QStringLiteral("menuSGused"))->setChecked(true);
    window->HighlightLineWidth = 2;
    MenuBar1::Item(QStringLiteral("HighlightLineWidth2"))->setChecked(true);
    GlobalUniversal::AppAuthor = QStringLiteral("Written by the Velmora developers.");
    GlobalUniversal::AppName = QStringLiteral("Velmora");
    GlobalUniversal::AppDescription = QStringLiteral(
        "A program to read Auger electron energy spectra files from scanning Auger instruments.");
    // Set before updating the enabling and before draining the queue, so OpenDocuments now loads
    // paths instead of queueing them again.
    opened_ = true;
    MenuBar()->UpdateEnabling();

    // Documents handed over during start-up need the options above; they are loaded now.
    const QStringList waiting = waitingDocuments_;
    waitingDocuments_.clear();
    OpenDocuments(waiting);
}

void App::Event_EnableMenuItems() {
    // An upper bound of -1 means the data array holds no spectra.
    const bool hasSpectra = GlobalHere::DataArray.upperBound() != -1;
    for (const char* name : kNeedSpectra) {
        // Items not found by name are skipped.
        if (platform::MenuItem* item = MenuBar1::Item(QString::fromLatin1(name))) {
            item->setEnabled(hasSpectra);
        }
    }
    bool results = false;
    if (PlotWindow* window = PlotWindow::existing()) {
        // Results needs a plot window whose quantification list and spectrum list both have rows;
        // with no plot window it stays disabled.
        results = window->QuantLB->ListCount() > 0 && window->LB->ListCount() > 0;
    }
    if (platform::MenuItem* item = MenuBar1::Item(QStringLiteral("WindowResults"))) {
        item->setEnabled(results);
    }
}

void App::Event_OpenDocument(const QString& path) {
    OpenDocuments({path});
}

void App::OpenDocuments(const QStringList& paths) {
    if (!opened_) {
        // Before Event_Open, paths are only queued, and they are loaded in their original order
        // once it runs.
        waitingDocuments_ << paths;
        return;
    }
    std::vector<QStringList> batches;
    for (const QString& path : paths) {
        // Each Auger spectrum path becomes its own one-file batch; every other path is dropped
        // without a message.
        if (FileTypes2::pAugerSpectrum.matches(path)) batches.push_back({path});
    }
    if (batches.empty()) return;
    PlotWindow::instance()->LoadAugerSpectrumInTurn(batches);
}

void App::Event_Activate() {
    IsActive = true;
    // The first label of the plot window turns red while the application is active and back to
    // black when it is not.
    if (PlotWindow* window = PlotWindow::existing())
        window->ST[0]->setTextColor(QColor(0xFF, 0, 0));
}

void App::Event_Deactivate() {
    IsActive = false;
    if (PlotWindow* window = PlotWindow::existing()) window->ST[0]->setTextColor(QColor(0, 0, 0));
}

void App::applicationStateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    // Repeated reports of the same state are ignored, for example when the constructor has already
    // activated the App.
    if (active == IsActive) return;
    if (active) {
        Event_Activate();
    } else {
        Event_Deactivate();
    }
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        // The file-open event is consumed here; every other event passes on unchanged.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
