/*
 * Measures peak-to-peak heights. For each spectrum and quantification row, FindExtremes scans the
 * derivative row over the window cut to the energy axis, skipping energies without a value.
 * CorrectedHeight then turns the extremes into the line's corrected height. MeasurePeakToPeak
 * sizes the five matrices first and writes only the cells where both extremes were found, so the
 * other cells stay as Redim left them.
 */
#include "quant/Measurement.h"

#include <algorithm>
#include <cmath>

#include "spectra/GlobalUniversal.h"

namespace {

// Energies of 0 mean "not found"; the values start at opposite infinities so that the first used
// energy sets both.
struct Extremes {
    int lowX = 0;
    int highX = 0;
    double low = GlobalUniversal::DoubleInfinity;
    double high = -GlobalUniversal::DoubleInfinity;
};

// The running extremes are local variables, so that they stay in registers through the loop.
Extremes FindExtremes(const classPlotData& spectrum, int lower, int upper) {
    const double* derivative = spectrum.y[kDerivativeRow].data();
    const bool* used = spectrum.ValueUsed.data();
    int lowX = 0;
    int highX = 0;
    double low = GlobalUniversal::DoubleInfinity;
    double high = -GlobalUniversal::DoubleInfinity;
    // A window reaching past the axis is cut to it; one whose upper bound is below its lower one
    // runs no iteration and returns the not-found extremes.
    const int first = std::max(lower, kMinEnergy);
    const int last = std::min(upper, kMaxEnergy);
    for (int e = first; e <= last; ++e) {
        if (!used[e]) continue;
        const double v = derivative[e];
        // Strict comparisons keep the lowest energy among equal values; a window with a single
        // used energy e sets both highX and lowX to e.
        if (v > high) {
            highX = e;
            high = v;
        }
        if (v < low) {
            lowX = e;
            low = v;
        }
    }
    return {lowX, highX, low, high};
}

double CorrectedHeight(const Extremes& x, int line, const std::vector<classAugerEnergies>& table) {
    if (line < 0 || static_cast<size_t>(line) >= table.size()) return 0.0;
    const classAugerEnergies& entry = table[static_cast<size_t>(line)];
    // E.g. high 0.8, low -0.4, factor 1.0 and Sx10 0.6 give 1.2 / 0.6 = 2.0; an Sx10 of 0 gives an
    // infinite or NaN quotient, which becomes 0.0.
    const double height = ((x.high - x.low) * entry.CorrectionFactor) / entry.Sx10;
    return std::isfinite(height) ? height : 0.0;
}

void Redim(const ResultMatrixRefs& m, int upper1, int upper2) {
    m.ElementLoX.redim(upper1, upper2);
    m.ElementHiX.redim(upper1, upper2);
    m.ElementLoY.redim(upper1, upper2);
    m.ElementHiY.redim(upper1, upper2);
    m.ElementQuant.redim(upper1, upper2);
}

}  // namespace

ResultMatrixRefs GlobalResultMatrices() {
    return {GlobalHere::ElementLoX, GlobalHere::ElementHiX, GlobalHere::ElementLoY,
            GlobalHere::ElementHiY, GlobalHere::ElementQuant};
}

void MeasurePeakToPeak(const SpectrumList& spectra, int spectrumCount,
                       const std::vector<QuantRowWindow>& rows,
                       const std::vector<classAugerEnergies>& table, ResultMatrixRefs into) {
    const int rowCount = static_cast<int>(rows.size());
    if (spectrumCount <= 0 || rowCount == 0) {
        Redim(into, -1, -1);
        return;
    }
    // Every cell starts as "no extremum"; only found ones are written.
    Redim(into, spectrumCount - 1, rowCount - 1);
    // spectrumCount may exceed the list's size; the rows past its end are sized but never written.
    const int measured = std::min(spectrumCount, spectra.size());
    for (int s = 0; s < measured; ++s) {
        const classPlotData& spectrum = spectra[s];
        for (int q = 0; q < rowCount; ++q) {
            const QuantRowWindow& row = rows[static_cast<size_t>(q)];
            const Extremes x = FindExtremes(spectrum, row.lower, row.upper);
            // An extreme found at energy 0 cannot be told from none, so the cell is left
            // unwritten.
            if (x.lowX == 0 || x.highX == 0) continue;
            into.ElementLoX.set(s, q, x.lowX);
            into.ElementHiX.set(s, q, x.highX);
            into.ElementLoY.set(s, q, x.low);
            into.ElementHiY.set(s, q, x.high);
            into.ElementQuant.set(s, q, CorrectedHeight(x, row.line, table));
        }
    }
}

// E.g. window 100 to 120 widens to 80 to 140: energy 85 is inside, 140 is not. With lower >=
// upper, the left end is at least the right end, so nothing passes.
bool WithinWidenedWindow(double lower, double upper, double energy) {
    return 2.0 * lower - upper < energy && energy < 2.0 * upper - lower;
}
