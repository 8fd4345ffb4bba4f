#pragma once
// Adding and averaging checked spectra into a new one, and the names the naming dialog offers.
// The main window's AddOrAverageSelectedSpectra gathers the checked spectra, advances its
// counter, fills the dialog from OfferedSpectrumNames, and after OK appends the spectrum made by
// AddOrAverageSpectra with a checked row of the chosen name.

#include <QString>
#include <memory>
#include <span>

#include "spectra/SavitzkyGolay.h"
#include "spectra/classPlotData.h"

// The four texts the naming dialog is filled with.
struct OfferedNames {
    QString shortName;  // RadioButton1: "Sum 001" / "Avg 001"
    QString longName;   // RadioButton2: "Summed Spectrum 001" / "Average Spectrum 001"
    QString baseName;   // RadioButton3: base + " Sum" / base + " Avg"
    QString fieldText;  // EF4: base
};

// counter: the counter after it was advanced for this call (1 for the first), written with at
// least three digits; base: the text of the topmost checked row.
OfferedNames OfferedSpectrumNames(bool average, int counter, const QString& base);

// The new spectrum: at every energy the sum (or the mean) of row 0 of those spectra that have a
// value there, the mean dividing by their number; energies where none has a value keep no
// value. Rows 1 and 2 are computed per run of energies with values, SG7 then Diff7 under
// variant; every run under 11 energies is announced with platform::MsgBox("warning from
// addspectra") before it is filtered. A value at 3501 eV alone (none at 3500) starts no run and
// keeps 0 in rows 1 and 2. ShowItem is true. checked: the checked spectra in list order.
// nullptr, after a message naming the energy, when a value of any row would be too large for a
// Double (every row of the result is a finite number).
std::shared_ptr<classPlotData> AddOrAverageSpectra(std::span<const classPlotData* const> checked,
                                                   bool average, SgVariant variant);

inline constexpr char kAddSpectraWarning[] = "warning from addspectra";
