#pragma once
// The peak-to-peak measurement: for every spectrum and every row of the quantification list, the
// minimum and the maximum of the spectrum's derivative inside the row's energy window, and their
// difference corrected by the line's factors. Values in, the five result matrices out; the main
// window's FindElementLoHi_and_DoQuantification reads the two lists and calls this on the
// matrices of GlobalHere.

#include <vector>

#include "spectra/GlobalHere.h"

// One row of the quantification list as the measurement reads it: the window's bounds in whole
// eV (the cells' numbers rounded; an empty cell gives 0) and the row's line, an index into the
// Auger line table, -1 while the row names none.
struct QuantRowWindow {
    int lower = 0;
    int upper = 0;
    int line = -1;
};

// The five result matrices, indexed (spectrum, quantification row), as GlobalHere keeps them.
struct ResultMatrixRefs {
    ResultMatrix<int>& ElementLoX;     // energy of the derivative's minimum, 0 when none was found
    ResultMatrix<int>& ElementHiX;     // energy of its maximum, 0 when none was found
    ResultMatrix<double>& ElementLoY;  // the minimum, 0.0 when none was found
    ResultMatrix<double>& ElementHiY;  // the maximum, 0.0 when none was found
    // (maximum - minimum) x CorrectionFactor / Sx10 of the row's line; 0.0 when no extremum was
    // found, when the row names no line, and when the quotient is not finite (a line without a
    // sensitivity factor), so that the row's other lines keep valid shares.
    ResultMatrix<double>& ElementQuant;
};

// GlobalHere's five matrices.
ResultMatrixRefs GlobalResultMatrices();

// Five matrices of one's own (tests, benchmarks).
struct PeakToPeakMatrices {
    ResultMatrix<int> ElementLoX;
    ResultMatrix<int> ElementHiX;
    ResultMatrix<double> ElementLoY;
    ResultMatrix<double> ElementHiY;
    ResultMatrix<double> ElementQuant;
    ResultMatrixRefs refs() {
        return {ElementLoX, ElementHiX, ElementLoY, ElementHiY, ElementQuant};
    }
};

// Measures spectra 0 to spectrumCount - 1 of the list (rows past its end count as spectra
// without values) in every row's window, and writes every element of the matrices. With no
// spectrum or no row every matrix is made empty (upper bounds -1, -1); otherwise each gets the
// upper bounds (spectrumCount - 1, rows - 1). The matrices keep their memory from one
// measurement to the next.
//
// Only energies of the axis (0 to 3501 eV) inside the window at which the spectrum has a value
// count; of equal extremes the one at the lowest energy wins. An extreme at 0 eV counts as none:
// energy 0 is the mark of "no extremum", which the plots and the results read.
void MeasurePeakToPeak(const SpectrumList& spectra, int spectrumCount,
                       const std::vector<QuantRowWindow>& rows,
                       const std::vector<classAugerEnergies>& table, ResultMatrixRefs into);

// Bound editing's test of the cursor's energy against a row's window: true when it lies strictly
// inside the window widened by its own width on each side. Always false for a window whose upper
// bound does not exceed its lower one.
bool WithinWidenedWindow(double lower, double upper, double energy);
