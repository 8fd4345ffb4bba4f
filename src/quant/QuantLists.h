#pragma once
// The two lists of the main window as the results table and its file read them: the spectra list
// (a row per loaded spectrum, its name and check box) and the quantification list (a row per
// line to measure). The main window hands them over as values whenever the results window asks,
// so the results never depend on the main window's controls.

#include <QString>
#include <vector>

// A row of the spectra list; row s is spectrum s and row s of the result matrices.
struct QuantSpectrumRow {
    QString name;
    bool checked = false;
};

// A row of the quantification list; row q is column q of the result matrices.
struct QuantLineRow {
    QString designation;  // "Fe 2": element, a blank, line number
    QString lower;        // the window's bounds in whole eV, as the row shows them
    QString upper;
    int line = -1;  // index of the row's line in the Auger line table, -1 while it names none
    bool checked = false;
};

struct QuantLists {
    std::vector<QuantSpectrumRow> spectra;
    std::vector<QuantLineRow> lines;
    // Path of the ".spe" file opened last; empty while none has been opened.
    QString lastSpeFileOpened;

    int CheckedSpectra() const;
    int CheckedLines() const;
};
