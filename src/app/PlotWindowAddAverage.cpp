// Adding and averaging checked spectra into a new one, named in the naming dialog.

#include <algorithm>
#include <vector>

#include "app/PlotWindow.h"
#include "platform/Messages.h"
#include "platform/ScopedFlag.h"
#include "spectra/AddAverage.h"
#include "spectra/AverageWindow.h"
#include "spectra/GlobalHere.h"

QString PlotWindow::GetNameOfFirstSelectedSpectrum() const {
    for (int row = 0; row < LB->ListCount(); ++row) {
        if (LB->CellCheck(row, 0)) return LB->List(row);
    }
    return QString();
}

void PlotWindow::AddOrAverageSelectedSpectra(bool average) {
    const QString base = GetNameOfFirstSelectedSpectrum();
    if (base.isEmpty()) return;

    // Every call that reaches the dialog uses up its number, also when it is cancelled.
    ++SumOutCounter;
    const OfferedNames offered = OfferedSpectrumNames(average, SumOutCounter, base);
    AverageWindow* dialog = AverageWindow::instance();
    dialog->Offer(offered.shortName, offered.longName, offered.baseName, offered.fieldText);
    dialog->ShowModal();
    const QString name = dialog->SelectedName;
    if (name.isEmpty()) return;

    // The check boxes decide which spectra take part, in list order; their records are held
    // until the new spectrum is in the list, whatever happens while a warning box is open.
    std::vector<SpectrumList::Record> held;
    std::vector<const classPlotData*> checked;
    const int rows = std::min(LB->ListCount(), GlobalHere::DataArray.size());
    for (int row = 0; row < rows; ++row) {
        if (!LB->CellCheck(row, 0)) continue;
        held.push_back(GlobalHere::DataArray.at(row));
        checked.push_back(held.back().get());
    }

    const platform::ScopedFlag quiet(OKtoActOnLBchanges, false);
    const AddAverageResult made = AddOrAverageSpectra(checked, average, ChosenSgVariant());
    platform::MsgBoxes(made.messages);
    if (!made.spectrum) return;  // too large for numbers; the last message said where
    GlobalHere::DataArray.append(made.spectrum);
    LB->AddRow(name);
    const int newRow = LB->ListCount() - 1;
    LB->setCellCheck(newRow, 0, true);
    LB->setListIndex(newRow);
    SpectraSetChanged();
}
