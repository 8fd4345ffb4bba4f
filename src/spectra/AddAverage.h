#pragma once
// Adding and averaging checked spectra into a new one, and the names the naming dialog offers.
// The main window's AddOrAverageSelectedSpectra gathers the checked spectra, advances its
// counter, fills the dialog from OfferedSpectrumNames, and after OK shows the messages of
// AddOrAverageSpectra and appends the spectrum it made with a checked row of the chosen name.

#include <QString>
#include <QStringList>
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

struct AddAverageResult {
    // Null when a value of any row would be too large for a Double; the last message then names
    // the energy. Otherwise every row of the spectrum is a finite number.
    std::shared_ptr<classPlotData> spectrum;
    QStringList messages;  // the texts of the message boxes, in order
};

// The new spectrum: at every energy the sum (or the mean) of row 0 of those spectra that have a
// value there, the mean dividing by their number; energies where none has a value keep no
// value. Rows 1 and 2 are computed per run of energies with values, SG7 then Diff7 under
// variant; every run under 11 energies is announced by the message "warning from addspectra"
// ahead of the filters' own messages for that run. A value at 3501 eV alone (none at 3500)
// starts no run and keeps 0 in rows 1 and 2. ShowItem is true. checked: the checked spectra in
// list order. Nothing is shown here; the caller shows the messages.
AddAverageResult AddOrAverageSpectra(std::span<const classPlotData* const> checked, bool average,
                                     SgVariant variant);

inline constexpr char kAddSpectraWarning[] = "warning from addspectra";
