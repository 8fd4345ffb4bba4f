#pragma once
// One spectrum on the program's fixed energy axis of whole electron volts.

#include <array>

// Column index = kinetic energy in eV.
inline constexpr int kMinEnergy = 0;
inline constexpr int kMaxEnergy = 3501;
inline constexpr int kEnergyCount = kMaxEnergy + 1;

// Rows of classPlotData::y.
inline constexpr int kRawRow = 0;
inline constexpr int kSmoothedRow = 1;
inline constexpr int kDerivativeRow = 2;
inline constexpr int kRowCount = 3;

// True for an energy that has a column on the axis.
constexpr bool IsOnEnergyAxis(long long energy) {
    return energy >= kMinEnergy && energy <= kMaxEnergy;
}

struct classPlotData {
    // Row 0 the counts, row 1 their seven-point smoothing, row 2 the derivative of row 1.
    std::array<std::array<double, kEnergyCount>, kRowCount> y{};
    // True where the spectrum has a value at that energy; only those columns carry meaning.
    std::array<bool, kEnergyCount> ValueUsed{};
    // The spectrum is checked in the spectra list and drawn in the plots.
    bool ShowItem = false;

    // The one way to ask about any energy, on the axis or not: energies outside 0..3501 have no
    // value, so loops over view ranges that reach past the axis never read outside the arrays.
    bool hasValue(long long energy) const {
        return IsOnEnergyAxis(energy) && ValueUsed[static_cast<size_t>(energy)];
    }
    // True where a curve draws a segment from this energy to the next: both carry a value.
    bool startsSegment(long long energy) const { return hasValue(energy) && hasValue(energy + 1); }
    // The value of a row at an energy, 0.0 where the energy is off the axis.
    double value(int row, long long energy) const {
        if (row < 0 || row >= kRowCount || !IsOnEnergyAxis(energy)) return 0.0;
        return y[static_cast<size_t>(row)][static_cast<size_t>(energy)];
    }
};
