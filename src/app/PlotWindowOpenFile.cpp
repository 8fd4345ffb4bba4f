// Reading one ".spe" file into the store and the spectra list.

#include "app/PlotWindow.h"
#include "platform/Messages.h"
#include "spectra/GlobalHere.h"
#include "spectra/SpeReader.h"

// Checks the menu items in the order Used, Manual, Preferred, so the first checked one wins; with
// none checked the result is None.
SgVariant PlotWindow::ChosenSgVariant() const {
    if (menuSGused()->Checked()) return SgVariant::Used;
    if (menuSGmanual()->Checked()) return SgVariant::Manual;
    if (menuSGpreferred()->Checked()) return SgVariant::Preferred;
    return SgVariant::None;
}

SpatialData PlotWindow::CurrentSpatialData() const {
    SpatialData data;
    data.SpatialCount = SpatialCount;
    data.SpatialArea = SpatialArea;
    data.SpatialName = SpatialName;
    data.SpatialFOV = SpatialFOV;
    data.SpatialMag = SpatialMag;
    return data;
}

// Writes back the same five fields that CurrentSpatialData packs, so the reader's result replaces
// the window's spatial state.
void PlotWindow::SetSpatialData(const SpatialData& data) {
    SpatialCount = data.SpatialCount;
    SpatialArea = data.SpatialArea;
    SpatialName = data.SpatialName;
    SpatialFOV = data.SpatialFOV;
    SpatialMag = data.SpatialMag;
}

void PlotWindow::Open1speFile(const QString& path) {
    const SpeReadResult result = ReadSpeFileAt(path, ChosenSgVariant(), CurrentSpatialData());

    // The spatial data is stored back and the messages are shown before the refusal check, so a
    // refused file still updates both.
    if (result.nameAccepted) LastSpeFileOpened = path;
    SetSpatialData(result.spatial);

    platform::MsgBoxes(result.messages);
    if (result.refused) return;

    // Only pairs that have both a spectrum and a name are added; for example, 3 spectra with 2
    // names add 2 rows, so store index i stays matched to list row i.
    const int count =
        std::min(static_cast<int>(result.spectra.size()), static_cast<int>(result.rowNames.size()));
    for (int i = 0; i < count; ++i) {
        GlobalHere::DataArray.append(result.spectra[static_cast<size_t>(i)]);
        LB->AddRow(result.rowNames.at(i));
        // Each new row starts checked.
        LB->setCellCheck(LB->ListCount() - 1, 0, true);
    }
}
