// Loading a batch of ".spe" files: the one road by which spectrum files enter the program.

#include <QApplication>
#include <QPointer>

#include "analysisareas/AnalysisAreas.h"
#include "app/LoadProgress.h"
#include "app/PlotWindow.h"
#include "platform/Numbers.h"
#include "platform/ScopedFlag.h"
#include "spectra/GlobalHere.h"
#include "spectra/SpeReader.h"

void PlotWindow::LoadAugerSpectrum(const QStringList& files) {
    LoadAugerSpectrumInTurn({files});
}

void PlotWindow::LoadAugerSpectrumInTurn(const std::vector<QStringList>& batches) {
    pendingBatches_.insert(pendingBatches_.end(), batches.begin(), batches.end());
    // A document handed over while a message box of the running batch is open waits for its own
    // turn.
    if (IsLoading()) return;
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    ++loading_;
    while (!pendingBatches_.empty()) {
        const QStringList next = pendingBatches_.front();
        pendingBatches_.pop_front();
        LoadOneBatch(next);
    }
    --loading_;
    // The window that was in front before the batch is in front again, without waiting for the
    // window system to pass the activation back.
    if (activeBefore && QApplication::activeWindow() != activeBefore)
        activeBefore->activateWindow();
}

void PlotWindow::LoadOneBatch(const QStringList& files) {
    LoadProgress* progress = LoadProgress::instance();
    progress->setPosition(platform::CInt(Left() + (Width() - LoadProgress::kWidth) / 2.0),
                          platform::CInt(Top() + (Height() - LoadProgress::kHeight) / 2.0));
    progress->show();
    const platform::ScopedFlag quiet(OKtoActOnLBchanges, false);

    if (OptionsSingleSpectrum()->Checked()) {
        GlobalHere::DataArray.clear();
        LB->DeleteAllRows();
    }

    platform::ProgressBar* bar = progress->Bar;
    const int n = static_cast<int>(files.size());
    if (n - 1 > 2) bar->setMaximum(n + 1);
    bar->Refresh();
    for (int i = 0; i < n; ++i) {
        bar->setValue(i + 1);
        bar->Refresh();
        Open1speFile(files.at(i));
    }
    bar->setValue(n + 1);
    bar->Refresh();

    // While more batches wait, their pictures in between would never be seen: the last batch
    // rebuilds the plots once for all of them, before the program waits for the user again.
    SpectraSetChanged(/*rebuildPlots=*/pendingBatches_.empty());

    AnalysisAreas* areas = AnalysisAreas::instance();
    if (areas->Visible()) areas->UpdateAnalysisAreas(CurrentSpatialData());

    progress->hide();
    bar->setMaximum(0);
}
