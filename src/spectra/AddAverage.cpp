#include "spectra/AddAverage.h"

#include <cmath>

#include "platform/Numbers.h"

OfferedNames OfferedSpectrumNames(bool average, int counter, const QString& base) {
    const QString shortWord = average ? QStringLiteral("Avg") : QStringLiteral("Sum");
    const QString longWord =
        average ? QStringLiteral("Average Spectrum") : QStringLiteral("Summed Spectrum");
    const QString number = platform::Format(counter, QStringLiteral("000"));
    return {shortWord + QLatin1Char(' ') + number, longWord + QLatin1Char(' ') + number,
            base + QLatin1Char(' ') + shortWord, base};
}

namespace {

// Counts near the largest number a Double holds (sums of sums of huge values) overflow to an
// infinity, which would blank the plots and could not be exported: no spectrum is made.
AddAverageResult tooLarge(AddAverageResult result, bool average, int energy) {
    result.messages << (average ? QStringLiteral("The spectra were not averaged: at ")
                                : QStringLiteral("The spectra were not added: at ")) +
                           platform::Str(energy) +
                           QStringLiteral(" eV the result is too large for a number.");
    result.spectrum.reset();
    return result;
}

}  // namespace

AddAverageResult AddOrAverageSpectra(std::span<const classPlotData* const> checked, bool average,
                                     SgVariant variant) {
    AddAverageResult result;
    result.spectrum = std::make_shared<classPlotData>();
    classPlotData& s = *result.spectrum;
    s.ShowItem = true;

    for (size_t e = 0; e < static_cast<size_t>(kEnergyCount); ++e) {
        double sum = 0.0;
        int n = 0;
        for (const classPlotData* spectrum : checked) {
            if (spectrum == nullptr || !spectrum->ValueUsed[e]) continue;
            sum += spectrum->y[kRawRow][e];
            ++n;
        }
        if (n > 0) {
            s.ValueUsed[e] = true;
            s.y[kRawRow][e] = average ? sum / n : sum;
            if (!std::isfinite(s.y[kRawRow][e]))
                return tooLarge(std::move(result), average, static_cast<int>(e));
        }
    }

    // Runs of energies with values, each smoothed and differentiated on its own. A run ends at
    // the last energy with a value; a value at the axis' last energy alone starts no run.
    const auto has = [&](int e) { return s.ValueUsed[static_cast<size_t>(e)]; };
    int start = 0;
    while (start < kMaxEnergy) {
        while (!has(start) && start < kMaxEnergy) ++start;
        if (start == kMaxEnergy) break;
        int end = start;
        while (has(end) && end < kMaxEnergy) ++end;
        if (!has(end)) --end;
        if (end < start + 10) result.messages << QLatin1String(kAddSpectraWarning);

        result.messages += SmoothAndDifferentiate(s, static_cast<size_t>(start),
                                                  static_cast<size_t>(end - start + 1), variant);
        for (int e = start; e <= end; ++e) {
            const auto k = static_cast<size_t>(e);
            if (!std::isfinite(s.y[kSmoothedRow][k]) || !std::isfinite(s.y[kDerivativeRow][k]))
                return tooLarge(std::move(result), average, e);
        }
        start = end + 1;
    }
    return result;
}
